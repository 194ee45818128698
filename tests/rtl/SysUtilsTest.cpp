/*
 * Tests the text conversions of numbers and dates, which all read one process-wide
 * TFormatSettings: decimal separator, short date format and date separator. Plain TEST cases run
 * with the defaults, comma and dd/MM/yy. Any case that changes them derives from SettingsTest,
 * which copies them in SetUp and assigns them back in TearDown, so the next case starts from the
 * defaults. Numbers are written in a 15-digit general format and read back in extended precision,
 * and IncMonth moves a date by whole months.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Changes the process-wide settings for one test and puts the pinned Italian ones back afterwards.
class SettingsTest : public ::testing::Test {
protected:
    // The copy is taken before the test body runs, so even after a fatal assertion TearDown has
    // the settings to restore.
    void SetUp() override { saved = FormatSettings(); }
    void TearDown() override { FormatSettings() = saved; }
    static void useDecimalSeparator(char c) { FormatSettings().DecimalSeparator = QLatin1Char(c); }

private:
    TFormatSettings saved;
};

std::string str(const QString &s) {
    return s.toStdString();
}

int century() {
    // Rounds the current year down to its century, so 2026 gives 2000. Two-digit years are read
    // into this century.
    return Date().year() / 100 * 100;
}

} // namespace

// ---- General number format

TEST(FloatToStr, GeneralFormatUnderComma) {
    struct Case {
        Extended value;
        const char *text;
    };
    // Fifteen significant digits: 1/3 prints fifteen threes and -2/3 rounds its last digit up.
    // Fixed notation runs from 0.0001 up to below 1E15. Outside that range the exponent form has
    // no plus sign and no leading zeros. Negative zero prints without a sign.
    const Case cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {12000.0L, "12000"},
        {12.5L, "12,5"},
        {-12.5L, "-12,5"},
        {9.36, "9,36"}, // the double nearest 9.36 lies just below it
        {0.36, "0,36"},
        {0.1 + 0.2, "0,3"},
        {1.0L / 3, "0,333333333333333"},
        {-2.0L / 3, "-0,666666666666667"},
        {1234567.125L, "1234567,125"},
        {123456789012345.0L, "123456789012345"},
        {999999999999999.0L, "999999999999999"},
        {999999999999999.7L, "1E15"}, // rounds up to 16 digits before the separator
        {1e15L, "1E15"},
        {1234567890123456.0L, "1,23456789012346E15"},
        {123456789012345678.0L, "1,23456789012346E17"},
        {-2.5e20L, "-2,5E20"},
        {1e100L, "1E100"},
        {0.0001L, "0,0001"},
        {0.00015L, "0,00015"},
        {-0.000123456L, "-0,000123456"},
        {0.00001L, "1E-5"},
        {0.000015L, "1,5E-5"},
        {0.00009999999999999999L, "0,0001"}, // rounded first, then the notation chosen
        {0.00009999L, "9,999E-5"},
        {1.23e-300L, "1,23E-300"},
        {1e-4000L, "1E-4000"},
        {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
        {std::numeric_limits<Extended>::infinity(), "INF"},
        {-std::numeric_limits<Extended>::infinity(), "-INF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(FloatToStr(c.value)), c.text) << "expected " << c.text;
}

TEST_F(SettingsTest, FloatToStrUsesTheLocaleSeparator) {
    // Only the decimal separator changes. The exponent form and the absence of thousands grouping
    // stay the same.
    useDecimalSeparator('.');
    EXPECT_EQ(str(FloatToStr(12.5L)), "12.5");
    EXPECT_EQ(str(FloatToStr(0.000015L)), "1.5E-5");
    EXPECT_EQ(str(FloatToStr(12000.0L)), "12000");
}

// The worked invoice figures: totals read back from their texts and subtracted in extended precision.
TEST(FloatToStr, InvoiceFiguresInExtendedArithmetic) {
    // 189.36 and 159.0 go through their texts first, so the subtraction works on 189,36 and 159
    // read back as extended values. The difference prints as 30,36 at 15 digits.
    const Extended vat = StrToFloat(FloatToStr(189.36)) - StrToFloat(FloatToStr(159.0));
    EXPECT_EQ(str(FloatToStr(vat)), "30,36");
    // 4.0L/100 is stored as a double, so 9 * fraction multiplies an extended 9 by the double
    // nearest 0.04. Rounding to 15 digits still gives 0,36.
    const double fraction = 4.0L / 100;
    EXPECT_EQ(str(FloatToStr(9.0L * fraction)), "0,36");
    const Extended total = 9.0L / 100 * 4 + 9;
    // 9/100*4 + 9 is evaluated in extended and narrowed to double before formatting.
    EXPECT_EQ(str(FloatToStr(static_cast<double>(total))), "9,36");
}

TEST(IntToStr, PlainDecimalText) {
    EXPECT_EQ(str(IntToStr(0)), "0");
    EXPECT_EQ(str(IntToStr(-2147483648LL)), "-2147483648");
    // A 64-bit argument: 9999000000 is beyond the 32-bit range.
    EXPECT_EQ(str(IntToStr(9999000000LL)), "9999000000");
}

// ---- Text to whole number

TEST(StrToInt, AcceptsAndRejects) {
    struct Case {
        const char *text;
        std::optional<int> value;
    };
    // Leading blanks are skipped, but trailing blanks, tabs and inner blanks are not. A sign may
    // precede a hexadecimal prefix ($, 0x, 0X, x or X) but not follow it. Decimal and hexadecimal
    // results alike must fit a signed 32-bit int: $7FFFFFFF is accepted, $80000000 is rejected and
    // -$80000000 gives the minimum.
    const Case cases[] = {
        {"0", 0},
        {"12", 12},
        {"  12", 12},
        {"+12", 12},
        {"-12", -12},
        {" -7", -7},
        {"007", 7},
        {"000000000000000000000012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$1F", 31},
        {"$1f", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"X10", 16},
        {"x10", 16},
        {"-$10", -16},
        {" +0x10", 16},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$80000000", std::nullopt},
        {"$FFFFFFFF", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"\t12", std::nullopt},
        {"12a", std::nullopt},
        {"abc", std::nullopt},
        {"12,5", std::nullopt},
        {"12.5", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$-10", std::nullopt},
        {"$G", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
    EXPECT_EQ(TryStrToInt(QString::fromUtf8("١٢")), std::nullopt) << "digits of other scripts";
}

TEST(StrToInt, FailsWithTheOriginalTextInTheMessage) {
    // A leading blank before the $ prefix is accepted. The failure cases keep every blank of the
    // input in the quoted message, trailing ones included.
    EXPECT_EQ(StrToInt(QStringLiteral(" $1F")), 31);
    for (const QString &text : {QStringLiteral(""), QStringLiteral("  12 "), QStringLiteral("w%1")}) {
        try {
            StrToInt(text);
            FAIL() << str(text);
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message, QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
        }
    }
}

// ---- Text to floating-point number

TEST(StrToFloat, AcceptsAndRejectsUnderComma) {
    struct Case {
        const char *text;
        std::optional<Extended> value;
    };
    // Blanks may surround the number but not split it. The only separator taken is the configured
    // comma, so "12.5" and "1.000" fail, while a leading or trailing separator is allowed next to
    // a digit. An exponent needs digits after E. Underflow reads as 0, while 1E5000 overflows and
    // fails. INF, NAN and hexadecimal forms are refused.
    const Case cases[] = {
        {"12,5", 12.5L},
        {"  12,5  ", 12.5L},
        {"7", 7.0L},
        {"   7", 7.0L},
        {"7       ", 7.0L},
        {"007", 7.0L},
        {"0000000000", 0.0L},
        {"-3", -3.0L},
        {"+3", 3.0L},
        {",5", 0.5L},
        {"5,", 5.0L},
        {"1E3", 1000.0L},
        {"1e-3", 1e-3L},
        {"1,5E+2", 150.0L},
        {"-2,5e20", -2.5e20L},
        {"0,1", 0.1L}, // extended, not the double 0.1
        {"1E-5000", 0.0L},
        {"12.5", std::nullopt},
        {"1.000", std::nullopt},
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
        {"    ", std::nullopt},
        {"1 2", std::nullopt},
        {"  12  3 ", std::nullopt},
        {",", std::nullopt},
        {"-", std::nullopt},
        {"- 1", std::nullopt},
        {"1E", std::nullopt},
        {"1E+", std::nullopt},
        {"E3", std::nullopt},
        {"1 E3", std::nullopt},
        {"\t1", std::nullopt},
        {"INF", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"1E5000", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto value = TryStrToFloat(QString::fromLatin1(c.text));
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    // "0,1" is parsed to extended precision, so it differs from 0.1 rounded to double first and
    // then widened.
    EXPECT_NE(StrToFloat(QStringLiteral("0,1")), static_cast<Extended>(0.1));
}

TEST_F(SettingsTest, StrToFloatUnderFullStop) {
    useDecimalSeparator('.');
    EXPECT_EQ(TryStrToFloat(QStringLiteral("12.5")), 12.5L);
    // Under a full stop the comma is no longer a separator, so "12,5" fails.
    EXPECT_EQ(TryStrToFloat(QStringLiteral("12,5")), std::nullopt);
    EXPECT_EQ(TryStrToFloat(QStringLiteral(" 1.5E-5 ")), 1.5e-5L);
}

TEST(StrToFloat, FailsWithTheOriginalTextInTheMessage) {
    for (const QString &text : {QStringLiteral(""), QStringLiteral("  12  3 "), QStringLiteral("12.5")}) {
        try {
            StrToFloat(text);
            FAIL() << str(text);
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message, QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value"));
        }
    }
}

TEST(StrToFloat, RoundTripsGeneralFormat) {
    const Extended values[] = {1.0L / 3, 123456789012345678.0L, 0.00001L, -2.5e20L, 189.36L};
    // Writing, reading and writing again must give the same text, so the 15 printed digits must
    // read back to a value that prints identically. -2.5e20 covers the exponent form.
    for (const Extended v : values) {
        const QString text = FloatToStr(v);
        EXPECT_EQ(FloatToStr(StrToFloat(text)), text);
    }
}

// ---- Dates

TEST(DateToStr, WritesTheShortDateFormat) {
    // The default short format is dd/MM/yy: day and month zero-padded and the year cut to two
    // digits.
    EXPECT_EQ(str(DateToStr(QDate(2027, 1, 31))), "31/01/27");
    EXPECT_EQ(str(DateToStr(QDate(1999, 12, 5))), "05/12/99");
}

TEST(StrToDate, ReadsDayMonthYear) {
    const int c = century();
    struct Case {
        const char *text;
        QDate date;
    };
    // Fields may carry blanks and omit leading zeros. A two-digit year lands in century(), while a
    // four-digit year is taken as is; 0000 and five digits fail. Exactly three fields with the
    // configured separator are needed, and they must form a real date: with c = 2000, 29/02/28
    // passes because 2028 is a leap year, while 29/02/27 fails.
    const Case cases[] = {
        {"31/01/27", QDate(c + 27, 1, 31)},
        {" 1/ 2/27", QDate(c + 27, 2, 1)},
        {" 01 / 02 / 27 ", QDate(c + 27, 2, 1)},
        {"1/2/0", QDate(c, 2, 1)},
        {"29/02/28", QDate(c + 28, 2, 29)},
        {"01/02/2027", QDate(2027, 2, 1)},
        {"01/02/1999", QDate(1999, 2, 1)},
        {"29/02/27", QDate()},
        {"31/02/27", QDate()},
        {"31/04/27", QDate()},
        {"00/01/27", QDate()},
        {"01/13/27", QDate()},
        {"  /  /27", QDate()},
        {"__/__/27", QDate()},
        {"01/02", QDate()},
        {"01/02/", QDate()},
        {"01/02/27/", QDate()},
        {"01/02/27x", QDate()},
        {"aa/02/27", QDate()},
        {"01-02-27", QDate()},
        {"01/02/0000", QDate()},
        {"01/02/99999", QDate()},
        {"", QDate()},
    };
    for (const Case &k : cases) {
        const auto date = TryStrToDate(QString::fromLatin1(k.text));
        // A rejected text is compared as the null QDate.
        EXPECT_EQ(date.value_or(QDate()), k.date) << '"' << k.text << '"';
    }
}

TEST(StrToDate, FailsWithTheOriginalTextInTheMessage) {
    try {
        StrToDate(QStringLiteral("31/02/27"));
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("'31/02/27' is not a valid date"));
    }
}

TEST(StrToDate, RoundTripsTodayAndTheFixedStart) {
    // Today's text must read back to the same date, and Date() must match QDate::currentDate.
    EXPECT_EQ(StrToDate(DateToStr(Date())), Date());
    EXPECT_EQ(Date(), QDate::currentDate());
    EXPECT_EQ(StrToDate(QStringLiteral("01/01/1985")), QDate(1985, 1, 1));
}

TEST_F(SettingsTest, OtherLocaleFormatsGiveTheirOrderAndSeparator) {
    // The US format M/d/yy puts the month first, so "1/2/27" is the second of January. It is
    // written back without zero padding.
    FormatSettings() = FormatSettingsFromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(StrToDate(QStringLiteral("1/2/27")), QDate(century() + 27, 1, 2));
    EXPECT_EQ(str(DateToStr(QDate(2027, 1, 2))), "1/2/27");
    EXPECT_EQ(str(FloatToStr(12.5L)), "12.5");

    FormatSettings() = FormatSettingsFromLocale(QLocale(QLocale::German, QLocale::Germany));
    // The German format separates with full stops, so slashes fail.
    EXPECT_EQ(StrToDate(QStringLiteral("02.01.27")), QDate(century() + 27, 1, 2));
    EXPECT_FALSE(TryStrToDate(QStringLiteral("02/01/27")));

    // Format and separator are separate settings, and both change here so reading and writing
    // agree on '-'.
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    FormatSettings().DateSeparator = QLatin1Char('-');
    EXPECT_EQ(StrToDate(QStringLiteral("2027-01-02")), QDate(2027, 1, 2));
    EXPECT_EQ(str(DateToStr(QDate(2027, 1, 2))), "2027-01-02");
}

class LocaleSettings : public SettingsTest {};

TEST_F(LocaleSettings, ReadsSeparatorsAndShortFormatAndReadsBackTheDatesItWrites) {
    struct Case {
        QLocale locale;
        char decimal;
        const char *format;
        char dateSeparator;
    };
    // Each locale's settings must also read back the date they write, 16 December 2026.
    const Case cases[] = {
        {QLocale(QLocale::Italian, QLocale::Italy), ',', "dd/MM/yy", '/'},
        {QLocale(QLocale::German, QLocale::Germany), ',', "dd.MM.yy", '.'},
        {QLocale(QLocale::English, QLocale::UnitedStates), '.', "M/d/yy", '/'},
        {QLocale::c(), ',', "dd/MM/yy", '/'}, // no locale named: the Italian settings
    };
    for (const Case &c : cases) {
        const TFormatSettings s = FormatSettingsFromLocale(c.locale);
        EXPECT_EQ(s.DecimalSeparator, QLatin1Char(c.decimal)) << str(c.locale.name());
        EXPECT_EQ(str(s.ShortDateFormat), c.format);
        EXPECT_EQ(s.DateSeparator, QLatin1Char(c.dateSeparator)) << str(c.locale.name());
        // Installs the settings so DateToStr and StrToDate use them. The fixture restores the
        // defaults afterwards.
        FormatSettings() = s;
        EXPECT_EQ(StrToDate(DateToStr(QDate(2026, 12, 16))), QDate(2026, 12, 16)) << str(c.locale.name());
    }
}

// ---- The month step

TEST(IncMonth, ChainedStepsKeepAShortenedDay) {
    struct Case {
        QDate start;
        std::vector<QDate> next;
    };
    // Each step starts from the previous result, so once February cuts the day to 28 it stays 28:
    // 31 January, then 28 February, then 28 March rather than 31 March.
    const Case cases[] = {
        {QDate(1999, 1, 31), {QDate(1999, 2, 28), QDate(1999, 3, 28), QDate(1999, 4, 28)}},
        {QDate(2000, 1, 30), {QDate(2000, 2, 29), QDate(2000, 3, 29)}},
        {QDate(1900, 1, 31), {QDate(1900, 2, 28)}}, // not a leap year
        {QDate(2027, 3, 31), {QDate(2027, 4, 30)}},
        {QDate(2027, 12, 15), {QDate(2028, 1, 15)}},
        {QDate(2027, 12, 31), {QDate(2028, 1, 31), QDate(2028, 2, 29)}},
    };
    for (const Case &c : cases) {
        QDate d = c.start;
        for (const QDate &expected : c.next) {
            d = IncMonth(d);
            EXPECT_EQ(d, expected) << str(c.start.toString(Qt::ISODate));
        }
    }
}

TEST(IncMonth, TwentyFourInstalmentsFromTheLastOfJanuary) {
    // Twenty-three steps, numbered 2 to 24 as instalments. The first cuts 31 to 28 in February
    // 2027, and every later step keeps 28, ending in December 2028.
    QDate d(2027, 1, 31);
    for (int k = 2; k <= 24; ++k) {
        d = IncMonth(d);
        EXPECT_EQ(d.day(), 28) << k;
    }
    EXPECT_EQ(d, QDate(2028, 12, 28));
}

TEST(IncMonth, SeveralMonthsAndBackwards) {
    // Thirteen months at once from 31 January 2027 reach February 2028, a leap month, so the day
    // clamps to 29. Chained steps would have given 28.
    EXPECT_EQ(IncMonth(QDate(2027, 1, 31), 13), QDate(2028, 2, 29));
    // Going back one month from 31 March clamps the day to 28 February.
    EXPECT_EQ(IncMonth(QDate(2027, 3, 31), -1), QDate(2027, 2, 28));
    EXPECT_EQ(IncMonth(QDate(2027, 1, 15), -1), QDate(2026, 12, 15));
    EXPECT_EQ(IncMonth(QDate(2027, 5, 10), 0), QDate(2027, 5, 10));
    // A zero count returns the date unchanged, and a null date stays invalid.
    EXPECT_FALSE(IncMonth(QDate()).isValid());
}
