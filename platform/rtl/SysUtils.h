#pragma once
// Conversions and formats as the program's handlers use them.
#include <QDate>
#include <QString>
#include <optional>

class QLocale;

// 80-bit extended precision on x86-64; values stored in fields are rounded to double.
using Extended = long double;

// Locale settings read once at start-up; every conversion uses them. Tests pin them. The values below
// are the Italian ones.
struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar DateSeparator = QLatin1Char('/');
    // Qt date-format pattern, e.g. "dd/MM/yy".
    QString ShortDateFormat = QStringLiteral("dd/MM/yy");
};
TFormatSettings &FormatSettings();
void LoadFormatSettingsFromSystemLocale();
// The settings a locale gives: its decimal separator, its short date format and that format's separator;
// the C locale (no locale named) gives the Italian settings.
TFormatSettings FormatSettingsFromLocale(const QLocale &locale);

// General number format: 15 significant digits, no trailing zeros, no thousands separator,
// the locale's decimal separator; exponent form outside [0.0001, 1e15).
QString FloatToStr(Extended value);
QString IntToStr(long long value);

// Text to whole number: leading blanks, optional sign, decimal digits or hex after "$", "X", "0X";
// nothing after; 32-bit range. Throws EConvertError "'%s' is not a valid integer value".
int StrToInt(const QString &text);
std::optional<int> TryStrToInt(const QString &text);

// Text to floating-point number: leading and trailing blanks ignored, the locale's separator.
// Throws EConvertError "'%s' is not a valid floating point value".
Extended StrToFloat(const QString &text);
// The error StrToFloat raises for a text that holds no number.
[[noreturn]] void ThrowNotAFloat(const QString &text);
std::optional<Extended> TryStrToFloat(const QString &text);

// Dates in the short date format; a two-digit year is taken in the current century.
// StrToDate throws EConvertError "'%s' is not a valid date".
QString DateToStr(const QDate &date);
QDate StrToDate(const QString &text);
std::optional<QDate> TryStrToDate(const QString &text);
QDate Date(); // today

// The month step: the same day of the next month, or that month's last day when it is shorter.
QDate IncMonth(const QDate &date, int months = 1);
