#pragma once
// The error classes that handlers throw and the application's error box shows.
#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : Message(std::move(message)), utf8(Message.toUtf8()) {}
    const char *what() const noexcept override { return utf8.constData(); }
    // The class name the fatal start-up box reports.
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    QString Message;

private:
    QByteArray utf8;
};

#define QV_EXCEPTION_CLASS(Name, Base)                                                                                 \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
        QString ClassName() const override { return QStringLiteral(#Name); }                                           \
    };

// Raised by Abort(): ends a handler without any message.
QV_EXCEPTION_CLASS(EAbort, Exception)
QV_EXCEPTION_CLASS(EConvertError, Exception)
QV_EXCEPTION_CLASS(EDatabaseError, Exception)
QV_EXCEPTION_CLASS(EDBEngineError, EDatabaseError)
QV_EXCEPTION_CLASS(EDBEditError, Exception)
QV_EXCEPTION_CLASS(EStreamError, Exception)
QV_EXCEPTION_CLASS(EFOpenError, EStreamError)
QV_EXCEPTION_CLASS(EPrinter, Exception)
QV_EXCEPTION_CLASS(EInvalidOperation, Exception)

#undef QV_EXCEPTION_CLASS

// Ends the running handler silently.
[[noreturn]] void Abort();

// The text the application's error box shows: the message, with a full stop added when its
// last character sorts after ".".
QString ErrorBoxText(const QString &message);
