// Field components: text, number and date conversions as the windows read and write them.
#include "DbTestSupport.h"

#include "platform/rtl/SysUtils.h"

namespace {

class TFieldTest : public WorkingFolder {
protected:
    // Every test gets a new instalments file and a table with three fields, opened and already in
    // insert state, so the fields can be written at once.
    void SetUp() override {
        WorkingFolder::SetUp();
        tablemaker::makeInstalments(path());
        t = std::make_unique<TTable>(nullptr, QStringLiteral("Table1"));
        t->SetTableName(QStringLiteral("paga1.DB"));
        Cognome = new TStringField(t.get(), QStringLiteral("Table1Cognome"), QStringLiteral("Cognome"), 50);
        Importo = new TFloatField(t.get(), QStringLiteral("Table1Importo"), QStringLiteral("Importo"));
        Fdata = new TDateField(t.get(), QStringLiteral("Table1Fdata"), QStringLiteral("Fdata"));
        t->Open();
        t->Append();
    }
    // Posts the pending record, then reads the named columns of the file's first row straight from
    // the file. Columns are joined by |, and <null> marks a blank, as the checks show.
    QString stored(const char *column) {
        t->Post();
        return fileRows(QStringLiteral("paga1.db"), QByteArray("SELECT ") + column + " FROM paga1").value(0);
    }

    std::unique_ptr<TTable> t;
    TStringField *Cognome = nullptr;
    TFloatField *Importo = nullptr;
    TDateField *Fdata = nullptr;
};

TEST_F(TFieldTest, NumbersReadAsTextInGeneralFormat) {
    struct Case {
        QVariant value;
        const char *text;
        double number;
    } cases[] = {{12000.0, "12000", 12000}, {12.5, "12,5", 12.5}, {-200.0, "-200", -200}, {QVariant(), "", 0}};
    // With the comma separator, 12.5 reads as 12,5, and a null value reads as empty text and 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Importo->SetValue(c.value);
        EXPECT_EQ(Importo->AsString(), QString::fromLatin1(c.text));
        EXPECT_EQ(Importo->AsFloat(), c.number);
        EXPECT_EQ(Importo->IsNull(), !c.value.isValid());
    }
    // FormatSettings is shared, so the separator is set back to the comma before the last check.
    // 0.25 still reads back because the value was kept as a number.
    TFormatSettings &settings = FormatSettings();
    settings.DecimalSeparator = QLatin1Char('.');
    Importo->SetAsFloat(12.5);
    EXPECT_EQ(Importo->AsString(), QStringLiteral("12.5"));
    Importo->SetAsString(QStringLiteral("0.25"));
    settings.DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(Importo->AsFloat(), 0.25);
}

TEST_F(TFieldTest, TextToNumber) {
    Importo->SetAsString(QStringLiteral("  1000 "));
    EXPECT_EQ(Importo->AsFloat(), 1000);
    // A number beyond what the field holds is no number either, whatever the wider parse holds.
    for (const char *bad : {"abc", "          ", "10 00", "1e400", "-1e400", "1e5000"}) {
        SCOPED_TRACE(bad);
        try {
            Importo->SetAsString(QString::fromLatin1(bad));
            ADD_FAILURE() << "taken as a number";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message, QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(bad)));
        }
        EXPECT_EQ(Importo->AsFloat(), 1000); // the buffer keeps the last good value
    }
    // Only the last good value, 1000, reaches the file.
    EXPECT_EQ(stored("Importo"), QStringLiteral("1000.0"));
}

TEST_F(TFieldTest, EmptyTextWritesABlank) {
    Importo->SetAsFloat(5);
    Importo->SetAsString(QString());
    Cognome->SetAsString(QStringLiteral("Rossi"));
    Cognome->SetAsString(QString());
    Fdata->SetAsString(QString());
    // An empty string makes each of the three field types blank, not 0 or empty text.
    EXPECT_EQ(stored("Cognome, Importo, Fdata"), QStringLiteral("<null>|<null>|<null>"));
}

TEST_F(TFieldTest, TextIsCutToTheFieldSizeAndKeepsBlanks) {
    // Sixty characters are cut to the field's fifty. A single blank is kept as typed, not trimmed.
    Cognome->SetAsString(QString(60, QLatin1Char('x')));
    EXPECT_EQ(Cognome->AsString().size(), 50);
    Cognome->SetAsString(QStringLiteral(" "));
    EXPECT_EQ(stored("Cognome"), QStringLiteral(" "));
}

TEST_F(TFieldTest, SizeCountsCharactersAndNeverCutsInsideOne) {
    const QString guitar = QStringLiteral("\U0001F3B8"); // two UTF-16 units, one character
    const QString e49(49, QLatin1Char('E'));
    struct Case {
        const char *name;
        QString typed, kept;
    } cases[] = {
        {"the last of fifty", e49 + guitar, e49 + guitar},
        {"the fifty-first", e49 + QStringLiteral("E") + guitar, e49 + QStringLiteral("E")},
        {"fifty of them", guitar.repeated(51), guitar.repeated(50)},
        {"half of one, as an edit cut it", e49 + guitar.left(1), e49},
    };
    // In the cases, forty-nine E and one guitar fill fifty characters exactly, and a fifty-first
    // character is dropped whole. Fifty-one guitars (102 UTF-16 units) keep fifty, and a lone high
    // surrogate is dropped. Each case appends a new row and reads back the newest one by rowid.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t->Append();
        Cognome->SetAsString(c.typed);
        EXPECT_EQ(Cognome->AsString(), c.kept);
        t->Post();
        EXPECT_EQ(fileRows(QStringLiteral("paga1.db"), "SELECT Cognome FROM paga1 ORDER BY rowid DESC LIMIT 1"),
                  QStringList(c.kept));
    }
}

TEST_F(TFieldTest, DatesInTheShortDateFormat) {
    // The two-digit year 27 reads as 2027. 31/02 fails and leaves 31/01/27 in place, which is
    // stored in the file as an ISO date.
    Fdata->SetAsString(QStringLiteral("31/01/27"));
    EXPECT_EQ(Fdata->AsDate(), QDate(2027, 1, 31));
    EXPECT_EQ(Fdata->AsString(), QStringLiteral("31/01/27"));
    EXPECT_THROW(Fdata->SetAsString(QStringLiteral("31/02/27")), EConvertError);
    EXPECT_EQ(stored("Fdata"), QStringLiteral("2027-01-31"));
    EXPECT_EQ(Fdata->Value(), QVariant(QDate(2027, 1, 31)));
}

TEST_F(TFieldTest, DisplayWidthDefaultsToTheFieldsSize) {
    // The string field's width follows its size, 50, while the number and date fields show 10.
    EXPECT_EQ(Cognome->DisplayWidth(), 50);
    EXPECT_EQ(Importo->DisplayWidth(), 10);
    EXPECT_EQ(Fdata->DisplayWidth(), 10);
    Cognome->SetDisplayWidth(21);
    EXPECT_EQ(Cognome->DisplayWidth(), 21);
}

} // namespace
