/*
 * Converts numbers and dates to and from text under one process-wide set of format rules.
 * FormatSettings() holds those rules: the decimal separator, the short date format and the date
 * separator. LoadFormatSettingsFromSystemLocale replaces them, and FloatToStr, TryStrToFloat,
 * DateToStr and TryStrToDate all read them, so a change affects every later call. Each Try
 * function returns an empty optional on text it rejects, and the matching Str function throws
 * EConvertError quoting the text. Floats are checked against the locale's separator first, then
 * parsed by the C library under a private "C" locale.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

// Amounts are worked out in 80-bit extended precision; a build where long double is a plain
// double would change totals in the last digit without any warning.
static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the 80-bit extended type");
static_assert(std::numeric_limits<long double>::is_iec559, "long double must round to nearest even");

namespace {

// The number of significant digits FloatToStr writes, and also the decimal exponent at which it
// switches to E notation.
constexpr int GeneralPrecision = 15;

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Returns 0 to 15 for a hex digit of either case, or -1 for any other character, which callers
// treat as a rejection.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isX(QChar c) {
    return c == QLatin1Char('x') || c == QLatin1Char('X');
}

// Only the space counts as a blank, as in the edits' own texts; a tab is just another character.
bool isBlank(QChar c) {
    return c == QLatin1Char(' ');
}

// The process may run under any LC_NUMERIC (Qt sets the locale from the environment), so the
// C library's parser gets a locale of its own.
locale_t cLocale() {
    // Created on first use and kept for the life of the process.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

} // namespace

TFormatSettings &FormatSettings() {
    // Default-constructed until LoadFormatSettingsFromSystemLocale assigns over it.
    static TFormatSettings settings;
    return settings;
}

TFormatSettings FormatSettingsFromLocale(const QLocale &locale) {
    // A system that names no locale (C, POSIX) gets the shop's own Italian settings: its "d MMM yyyy"
    // could not even read back the dates it writes.
    if (locale.language() == QLocale::C)
        return TFormatSettings();
    TFormatSettings settings;
    const QString point = locale.decimalPoint();
    // Only the first character of the locale's decimal point is kept.
    settings.DecimalSeparator = point.isEmpty() ? QLatin1Char('.') : point.front();
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.isEmpty())
        settings.ShortDateFormat = format;
    // The separator is the first character of the format that is neither a letter nor a quote, so
    // "dd.MM.yy" gives '.'. A format with no such character keeps '/'.
    settings.DateSeparator = QLatin1Char('/');
    for (const QChar c : settings.ShortDateFormat) {
        if (!c.isLetter() && c != QLatin1Char('\'')) {
            settings.DateSeparator = c;
            break;
        }
    }
    return settings;
}

void LoadFormatSettingsFromSystemLocale() {
    // Replaces the whole structure, so any field set by hand before this call is lost.
    FormatSettings() = FormatSettingsFromLocale(QLocale::system());
}

QString FloatToStr(Extended value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0"); // -0 included

    // Correctly rounded to 15 significant digits: d.dddddddddddddde[+-]x, independent of the C locale.
    std::array<char, 64> buf{};
    // Precision 14 in scientific form gives one digit, a point and 14 more digits, so 15
    // significant digits in all. For example, 1234.5 becomes "1.23450000000000e+03".
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific,
                                   GeneralPrecision - 1);
    const std::string text(buf.data(), res.ptr);
    const auto ePos = text.find('e');
    // Index 1 is the point, so it is dropped. Continuing the example, digits becomes
    // "123450000000000" and the exponent is 3; the loop below trims the digits to "12345".
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QChar sep = FormatSettings().DecimalSeparator;
    QString out;
    if (value < 0)
        out += QLatin1Char('-');
    // Exponents from -4 to 14 print as plain decimals and all others use E notation, so 0.00001
    // (exponent -5) prints as "1E-5".
    if (exponent >= -4 && exponent < GeneralPrecision) {
        if (exponent >= 0) {
            const auto intLen = static_cast<std::size_t>(exponent) + 1;
            // All significant digits fall in the integer part and zeros fill the rest. For
            // example, 1500000 has digits "15" and exponent 6, so intLen is 7 and the result is
            // "1500000".
            if (digits.size() <= intLen) {
                out += QString::fromLatin1(digits) + QString(intLen - digits.size(), QLatin1Char('0'));
            } else {
                // From the example above, intLen 4 splits "12345" into "1234", the separator and
                // "5".
                out += QString::fromLatin1(digits.substr(0, intLen));
                out += sep;
                out += QString::fromLatin1(digits.substr(intLen));
            }
        } else {
            // For 0.00123 the digits are "123" and the exponent is -3, so the output is "0", the
            // separator, "00" and then "123".
            out += QLatin1Char('0');
            out += sep;
            out += QString(-exponent - 1, QLatin1Char('0'));
            out += QString::fromLatin1(digits);
        }
    } else {
        // The exponent has no plus sign and no padding, so 1e20 gives "1E20" and 1.5e-7 gives
        // "1.5E-7".
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) {
            out += sep;
            out += QString::fromLatin1(digits.substr(1));
        }
        out += QLatin1Char('E');
        if (exponent < 0)
            out += QLatin1Char('-');
        out += QString::number(std::abs(exponent));
    }
    return out;
}

QString IntToStr(long long value) {
    return QString::number(value);
}

// Accepts leading spaces, an optional sign, then an optional hex prefix "$", "x", "X" or "0x". The
// sign comes before the prefix, so "-$1F" gives -31. Trailing spaces are rejected because a space
// is not a digit.
std::optional<int> TryStrToInt(const QString &text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && (text[i] == QLatin1Char('$') || isX(text[i]))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') && isX(text[i + 1])) {
        base = 16;
        i += 2;
    }
    // Rejects empty input, as well as a bare sign or prefix such as "-" or "$".
    if (i == n)
        return std::nullopt;
    constexpr std::uint64_t limit = std::uint64_t(1) << 31; // magnitude of the most negative value
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int d = base == 16 ? hexValue(text[i]) : (isAsciiDigit(text[i]) ? text[i].unicode() - u'0' : -1);
        if (d < 0)
            return std::nullopt;
        magnitude = magnitude * base + d;
        // Checked after every digit, so the magnitude stays far below the 64-bit limit whatever
        // the length of the text.
        if (magnitude > limit)
            return std::nullopt;
    }
    // 2^31 is allowed only as a negative value: "-2147483648" gives the minimum int, while
    // "2147483648" is rejected.
    if (!negative && magnitude == limit)
        return std::nullopt;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

int StrToInt(const QString &text) {
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Spaces are trimmed at both ends. At least one mantissa digit is needed on either side of the
// separator, so "5." and ".5" pass but a lone separator does not.
std::optional<Extended> TryStrToFloat(const QString &text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    // Checked here against the locale's separator, then handed to the C parser in its own notation.
    std::string c;
    qsizetype i = begin;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        c += static_cast<char>(text[i++].unicode());
    int mantissaDigits = 0;
    for (; i < end && isAsciiDigit(text[i]); ++i, ++mantissaDigits)
        c += static_cast<char>(text[i].unicode());
    // Only the locale's separator is accepted. With ',' in use, "1,5" becomes "1.5" for the C
    // parser, while "1.5" stops here and fails the end check.
    if (i < end && text[i] == FormatSettings().DecimalSeparator) {
        c += '.';
        for (++i; i < end && isAsciiDigit(text[i]); ++i, ++mantissaDigits)
            c += static_cast<char>(text[i].unicode());
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            c += static_cast<char>(text[i++].unicode());
        int exponentDigits = 0;
        for (; i < end && isAsciiDigit(text[i]); ++i, ++exponentDigits)
            c += static_cast<char>(text[i].unicode());
        // An exponent marker without digits, as in "1e", is rejected.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;

    // No end pointer is needed because the string was fully checked above.
    const Extended value = strtold_l(c.c_str(), nullptr, cLocale());
    // Beyond the extended range is no number; a value too small to hold becomes 0.
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

Extended StrToFloat(const QString &text) {
    if (const auto value = TryStrToFloat(text))
        return *value;
    ThrowNotAFloat(text);
}

void ThrowNotAFloat(const QString &text) {
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

QDate Date() {
    return QDate::currentDate();
}

QString DateToStr(const QDate &date) {
    // QDate::toString writes ASCII digits and C-locale names whatever the system locale is.
    return date.toString(FormatSettings().ShortDateFormat);
}

namespace {

enum class DatePart { Day, Month, Year };

// The order of day, month and year as the short date format writes them.
std::array<DatePart, 3> dateOrder(const QString &format) {
    qsizetype dayAt = -1, monthAt = -1, yearAt = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('d') && dayAt < 0)
            dayAt = i;
        else if (c == QLatin1Char('M') && monthAt < 0)
            monthAt = i;
        else if (c == QLatin1Char('y') && yearAt < 0)
            yearAt = i;
    }
    if (dayAt < 0 || monthAt < 0 || yearAt < 0)
        return {DatePart::Day, DatePart::Month, DatePart::Year};
    std::array<std::pair<qsizetype, DatePart>, 3> parts{
        {{dayAt, DatePart::Day}, {monthAt, DatePart::Month}, {yearAt, DatePart::Year}}};
    std::sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return {parts[0].second, parts[1].second, parts[2].second};
}

struct DateNumber {
    int value = 0;
    int digits = 0;
};

// A number with the blanks around it, as a masked edit leaves them (" 1/ 2/27").
std::optional<DateNumber> scanDateNumber(const QString &text, qsizetype &i) {
    while (i < text.size() && isBlank(text[i]))
        ++i;
    DateNumber number;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i, ++number.digits) {
        number.value = number.value * 10 + (text[i].unicode() - u'0');
        // Capping the value at four digits keeps it from overflowing on long digit runs.
        if (number.value > 9999)
            return std::nullopt;
    }
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (number.digits == 0)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<QDate> TryStrToDate(const QString &text) {
    const TFormatSettings &settings = FormatSettings();
    const auto order = dateOrder(settings.ShortDateFormat);
    int day = 0, month = 0, year = 0, yearDigits = 0;
    qsizetype i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // The separator must come right after the blanks that the scan of the previous number
            // has consumed.
            if (i >= text.size() || text[i] != settings.DateSeparator)
                return std::nullopt;
            ++i;
        }
        const auto number = scanDateNumber(text, i);
        if (!number)
            return std::nullopt;
        switch (order[k]) {
        case DatePart::Day:
            day = number->value;
            break;
        case DatePart::Month:
            month = number->value;
            break;
        case DatePart::Year:
            year = number->value;
            yearDigits = number->digits;
            break;
        }
    }
    // Any text left after the third number makes the whole input invalid.
    if (i != text.size())
        return std::nullopt;
    // A short year belongs to the current century, whatever Qt's own default would be.
    if (yearDigits <= 2)
        year += Date().year() / 100 * 100;
    // Year 0 can get here only when written with three or more digits, such as "000".
    if (year < 1)
        return std::nullopt;
    const QDate date(year, month, day);
    // QDate checks the month range and the day against that month, so a date like 31 February is
    // rejected.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate StrToDate(const QString &text) {
    if (const auto date = TryStrToDate(text))
        return *date;
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
}

QDate IncMonth(const QDate &date, int months) {
    if (!date.isValid())
        return QDate();
    // Counts months from year 0. For example, 31 January 2024 plus one month gives index 24289,
    // which is year 2024 and month 2.
    const long long index = static_cast<long long>(date.year()) * 12 + (date.month() - 1) + months;
    // For a negative index this rounds down rather than toward zero, so the month always comes out
    // between 1 and 12.
    const long long year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = static_cast<int>(index - year * 12) + 1;
    // A result outside years 1 to 9999 gives a null QDate.
    if (year < 1 || year > 9999)
        return QDate();
    const QDate first(static_cast<int>(year), month, 1);
    // The day is clamped to the target month's length, so the example above gives 29 February
    // 2024.
    return QDate(first.year(), month, std::min(date.day(), first.daysInMonth()));
}
