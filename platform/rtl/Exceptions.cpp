#include "platform/rtl/Exceptions.h"

void Abort() {
    throw EAbort(QString());
}

QString ErrorBoxText(const QString &message) {
    // Compared as a code unit, as the box always has: "!" or ")" end a message without a full stop.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}
