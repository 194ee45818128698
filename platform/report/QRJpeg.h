#pragma once
// JPEG pictures of the report layouts, decoded with libjpeg.
#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QImage>

// A picture that libjpeg refuses: "JPEG error #%d" with libjpeg's message code.
class EJPEG : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EJPEG"); }
};

// Decodes JPEG data (colour or grey) into an RGB image.
QImage DecodeJpeg(const QByteArray &data);
