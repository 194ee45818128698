// The books, instruments and accessories entry windows as the clerk uses them, opened from their browse
// windows: the code check across the three tables, the save, the refusal, the conversion error, the
// number inputs' clicks, "Cancella Tutto", "ESCI DALL' ARCHIVIO" and the main window's "Esci".
#include "catalogue/Unit11.h"
#include "catalogue/Unit12.h"
#include "catalogue/Unit2.h"
#include "catalogue/Unit3.h"
#include "catalogue/Unit6.h"
#include "catalogue/Unit7.h"
#include "fixtures/Articles.h"
#include "fixtures/ProgramFixture.h"
#include "shell/Unit1.h"

#include <QApplication>
#include <functional>
#include <tuple>

using tablemaker::Table;

namespace {

struct Input {
    QString name;
    QString field;
    int size; // text inputs: the field's size
    QString caption;
};

// One entry window as the tests drive it.
struct Entry {
    const char *name;
    Table table;
    QString tableComponent; // the window's own table component
    std::function<TForm *()> form;
    std::function<TForm *()> browse;
    std::function<TSpeedButton *()> toggle;
    QString title;
    QList<Input> texts;   // in the order of the save, the code first
    QList<Input> numbers; // in the order of the save
    QStringList tabOrder;
    QStringList zeroOnClick; // number inputs that a click sets to "0"
};

const Entry Books{"Books",
                  Table::Books,
                  "Table1",
                  [] { return Form3; },
                  [] { return Form2; },
                  [] { return Form1->SpeedButton1; },
                  "Procedura di inserimento Libri",
                  {{"Edit1", "CODICE", 20, "CODICE"},
                   {"Edit6", "CEDIZIONE", 15, "CODICE EDIZIONE"},
                   {"Edit7", "CORDINE", 15, "CODICE ORDINAZIONI"},
                   {"Edit9", "SETTORE", 3, "SETTORE"},
                   {"Edit2", "TITOLO", 50, "TITOLO"},
                   {"Edit3", "AUTORE", 40, "AUTORE"},
                   {"Edit4", "GENERE", 30, "GENERE"},
                   {"Edit5", "EDIZIONE", 20, "EDIZIONI"},
                   {"Edit8", "VARIE", 50, "VARIE"}},
                  {{"MaskEdit1", "CPREZZO", 0, "PREZZO CLIENTE"}, {"MaskEdit2", "QUANTITA", 0, "QUANTITA`"}},
                  {"Edit1", "Edit6", "Edit7", "Edit9", "Edit2", "Edit3", "Edit4", "Edit5", "Edit8", "MaskEdit1",
                   "MaskEdit2", "Button1", "Button2", "Button3", "CheckBox1"},
                  {}};

const Entry Instruments{"Instruments",
                        Table::Instruments,
                        "Table2",
                        [] { return Form11; },
                        [] { return Form6; },
                        [] { return Form1->SpeedButton2; },
                        "Procedura di inserimento Strumenti Musicali",
                        {{"Edit1", "Codice", 20, "CODICE"},
                         {"Edit3", "Strumento", 50, "TIPO DELLO STRUMENTO"},
                         {"Edit2", "Marca", 50, "MARCA"},
                         {"Edit8", "Rivenditore", 50, "NOME RIVENDITORE"},
                         {"Edit4", "Modello", 50, "MODELLO"},
                         {"Edit5", "Varie", 50, "VARIE"}},
                        {{"MaskEdit1", "Cprezzo", 0, "PREZZO CLIENTE"},
                         {"MaskEdit3", "Fprezzo", 0, "PREZZO FORNITORE"},
                         {"MaskEdit4", "Lprezzo", 0, "PREZZO LISTINO"},
                         {"MaskEdit2", "Quantita", 0, "QUANTITA`"}},
                        {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit8", "Button1", "Button2", "MaskEdit1",
                         "MaskEdit2", "Button3", "MaskEdit3", "MaskEdit4"},
                        {"MaskEdit3", "MaskEdit4"}};

const Entry Accessories{"Accessories",
                        Table::Accessories,
                        "Table3",
                        [] { return Form12; },
                        [] { return Form7; },
                        [] { return Form1->SpeedButton3; },
                        "Procedura di inserimento Accessori",
                        {{"Edit1", "Codice", 20, "CODICE"},
                         {"Edit4", "Marca", 50, "MARCA"},
                         {"Edit3", "Articolo", 50, "ARTICOLO"},
                         {"Edit2", "Rivenditore", 50, "RIVENDITORE"},
                         {"Edit5", "Varie1", 50, "VARIE 1"},
                         {"Edit8", "Varie2", 50, "VARIE2"},
                         {"Edit6", "Varie3", 50, "VARIE 3"}},
                        {{"MaskEdit1", "Cprezzo", 0, "PREZZO CLIENTE"},
                         {"MaskEdit2", "Quantita", 0, "QUANTITA`"},
                         {"MaskEdit3", "Fprezzo", 0, "PREZZO FORNITORE"}},
                        {"Edit1", "Edit4", "Edit3", "Edit2", "Edit5", "Edit8", "Edit6", "MaskEdit3", "MaskEdit1",
                         "MaskEdit2", "Button1", "Button2", "Button3"},
                        {}};

void PrintTo(const Entry &entry, std::ostream *os) {
    *os << entry.name;
}

const QString ZeroShown = "0" + QString(9, QLatin1Char(' '));
const QString Saved = QStringLiteral("Inserito in magazzino");

QString Refused(const QString &code) {
    return "Codice: " + code + " gia` inserito in magazzino";
}

// An article of the table holding just this code.
tablemaker::Record WithCode(Table table, const QString &code) {
    return {{table == Table::Books ? QStringLiteral("CODICE") : QStringLiteral("Codice"), code}};
}

// The clerk's handling of one entry window.
class EntryDriver {
public:
    explicit EntryDriver(const Entry &entry) : entry(entry) {}

    TForm *Form() const { return entry.form(); }
    TEdit *Text(const QString &name) const { return Find<TEdit>(Form(), name); }
    TEdit *Code() const { return Text(QStringLiteral("Edit1")); }
    TMaskEdit *Number(const QString &name) const { return Find<TMaskEdit>(Form(), name); }
    TLabel *Status() const { return Find<TLabel>(Form(), QStringLiteral("Label13")); }
    TCheckBox *Novelty() const { return Form()->findChild<TCheckBox *>(QStringLiteral("CheckBox1")); }
    TTable *Table(int step) const { return Find<TTable>(Form(), QStringLiteral("Table%1").arg(step + 1)); }

    void TypeText(const QString &name, const QString &text) const {
        TEdit *edit = Text(name);
        Click(edit);
        edit->selectAll();
        PressKey(edit, Qt::Key_Delete);
        Type(edit, text);
    }
    void TypeNumber(const QString &name, const QString &digits) const {
        Click(Number(name));
        Type(Number(name), digits);
    }
    void EmptyNumber(const QString &name) const {
        Click(Number(name));
        PressKey(Number(name), Qt::Key_Delete);
    }
    void Press(const char *button) const { Click(Find<TButton>(Form(), QString::fromLatin1(button))); }
    void Insert() const { Press("Button1"); }
    void Exit() const { Press("Button2"); }

private:
    const Entry &entry;
};

class EntryWindow : public ProgramFixture, public ::testing::WithParamInterface<Entry> {
protected:
    const Entry &entry() const { return GetParam(); }
    EntryDriver driver() const { return EntryDriver(GetParam()); }
    // Opens the section's browse window with its toggle once, then the entry window from its "Nuovo"
    // button; the actions run while it is shown.
    void WithEntryShown(const std::function<void()> &actions) {
        if (!entry().browse()->isVisible())
            Click(entry().toggle());
        ShowModalFrom(Find<TButton>(entry().browse(), QStringLiteral("Button2")), entry().form(), actions);
    }
};

TEST_P(EntryWindow, SavesEveryFieldOfANewCodeOnceAndEmptiesTheInputs) {
    const Entry &e = entry();
    const EntryDriver d = driver();
    const QString code25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // The first text after the code stays empty, the second holds blanks, the others are too long.
    const auto typedText = [&](int i) {
        return i == 2 ? QStringLiteral("   ") : QStringLiteral("T%1").arg(i).leftJustified(e.texts[i].size + 5, 'x');
    };
    const QList<std::pair<QString, double>> numbers = {{"007", 7}, {"9999999999", 9999999999.0}, {"12", 12}, {"3", 3}};

    WithEntryShown([&] {
        d.TypeText("Edit1", code25);
        for (int i = 2; i < e.texts.size(); ++i)
            d.TypeText(e.texts[i].name, typedText(i));
        for (int i = 0; i < e.numbers.size(); ++i)
            d.TypeNumber(e.numbers[i].name, numbers[i].first);
        if (d.Novelty())
            Click(d.Novelty());
        d.Insert();

        EXPECT_EQ(d.Status()->Caption(), Saved);
        for (const Input &text : e.texts)
            EXPECT_EQ(d.Text(text.name)->Text(), QString()) << text.name.toStdString();
        for (const Input &number : e.numbers)
            EXPECT_EQ(d.Number(number.name)->EditText(), ZeroShown) << number.name.toStdString();
        if (d.Novelty()) {
            EXPECT_FALSE(d.Novelty()->Checked());
        }
        EXPECT_TRUE(WaitForFocus(d.Code()));
        for (int step = 0; step < 3; ++step)
            EXPECT_FALSE(d.Table(step)->Active()) << "step " << step;

        // The same code again is found in the window's own table.
        d.TypeText("Edit1", code25);
        d.Insert();
        EXPECT_EQ(d.Status()->Caption(), Refused(code25));
        EXPECT_TRUE(d.Table(int(e.table))->Active());
        d.Exit();
    });

    const QList<QVariantMap> records = folder->Records(e.table);
    ASSERT_EQ(records.size(), 1);
    const QVariantMap &record = records[0];
    EXPECT_EQ(record.value(e.texts[0].field), code25.left(20));
    EXPECT_FALSE(record.value(e.texts[1].field).isValid()) << "an empty input leaves its field blank";
    for (int i = 2; i < e.texts.size(); ++i)
        EXPECT_EQ(record.value(e.texts[i].field).toString(), typedText(i).left(e.texts[i].size))
            << e.texts[i].field.toStdString();
    for (int i = 0; i < e.numbers.size(); ++i)
        EXPECT_EQ(record.value(e.numbers[i].field).toDouble(), numbers[i].second) << e.numbers[i].field.toStdString();
    if (e.table == Table::Books) {
        EXPECT_EQ(record.value("NOVITA").toDouble(), 1.0);
    }
}

TEST_P(EntryWindow, AnEmptyCodeIsLookedUpAndStoredLikeAnyOther) {
    const EntryDriver d = driver();
    WithEntryShown([&] {
        d.Insert();
        EXPECT_EQ(d.Status()->Caption(), Saved);
        d.Exit();
    });
    const QList<QVariantMap> records = folder->Records(entry().table);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].value(entry().texts[0].field).toString(), QString());
    if (entry().table == Table::Books) {
        EXPECT_EQ(records[0].value("NOVITA").toDouble(), 0.0);
    }
}

TEST_P(EntryWindow, AnEmptiedNumberInputEndsThePressWithTheConversionErrorAndStoresNothing) {
    const Entry &e = entry();
    const EntryDriver d = driver();
    const struct {
        const char *input;
        QString readBack;
        const char *code;
    } cases[] = {
        {"MaskEdit2", QString(10, QLatin1Char(' ')), "N1"}, // "QUANTITA`", read back with its blanks
        {"MaskEdit1", QString(), "N2"},                     // "PREZZO CLIENTE", read back without them
    };
    int stored = 0;
    WithEntryShown([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.input);
            d.TypeText("Edit1", c.code);
            d.TypeText(e.texts[1].name, "kept");
            d.EmptyNumber(c.input);
            const QString statusBefore = d.Status()->Caption();
            {
                BoxAnswer answer;
                d.Insert();
                ASSERT_TRUE(answer.WaitAnswered());
                EXPECT_EQ(answer.Last().text, "'" + c.readBack + "' is not a valid floating point value.");
            }
            EXPECT_EQ(d.Status()->Caption(), statusBefore);
            EXPECT_EQ(d.Code()->Text(), c.code);
            EXPECT_EQ(d.Text(e.texts[1].name)->Text(), "kept");
            EXPECT_EQ(d.Number(c.input)->Text(), c.readBack);
            for (int step = 0; step < 3; ++step)
                EXPECT_EQ(d.Table(step)->State(),
                          step == int(e.table) ? TDataSetState::dsInsert : TDataSetState::dsInactive);
            EXPECT_EQ(folder->Records(e.table).size(), stored);

            // Corrected, the next press checks the code anew and stores the article once.
            d.TypeNumber(c.input, "3");
            d.Insert();
            EXPECT_EQ(d.Status()->Caption(), Saved);
            ++stored;
        }
        d.Exit();
    });
    const QList<QVariantMap> records = folder->Records(e.table);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].value(e.texts[0].field), "N1");
    EXPECT_EQ(records[0].value(e.table == Table::Books ? "QUANTITA" : "Quantita").toDouble(), 3.0);
    EXPECT_EQ(records[1].value(e.texts[0].field), "N2");
    EXPECT_EQ(records[1].value(e.table == Table::Books ? "CPREZZO" : "Cprezzo").toDouble(), 3.0);
}

TEST_P(EntryWindow, AClickOnANumberInputSelectsItsTextOrStartsItAgainFromZero) {
    const Entry &e = entry();
    const EntryDriver d = driver();
    WithEntryShown([&] {
        for (const Input &number : e.numbers) {
            SCOPED_TRACE(number.name.toStdString());
            TMaskEdit *input = d.Number(number.name);
            d.TypeNumber(number.name, "123");
            EXPECT_TRUE(input->EditText().startsWith("123"));
            Click(input);
            if (e.zeroOnClick.contains(number.name)) {
                EXPECT_EQ(input->EditText(), ZeroShown);
            } else {
                EXPECT_EQ(input->selectedText(), input->EditText());
            }
        }
        d.Exit();
    });
}

TEST_P(EntryWindow, CancellaTuttoEmptiesTheInputsAndKeepsTheStatusAndTheTables) {
    const Entry &e = entry();
    const EntryDriver d = driver();
    folder->Make(Table::Books, {WithCode(Table::Books, "K1")});
    WithEntryShown([&] {
        d.TypeText("Edit1", "K1");
        d.Insert();
        for (const Input &text : e.texts)
            d.TypeText(text.name, "testo");
        for (const Input &number : e.numbers)
            d.TypeNumber(number.name, "45");
        if (d.Novelty())
            Click(d.Novelty());

        d.Press("Button3");
        for (const Input &text : e.texts)
            EXPECT_EQ(d.Text(text.name)->Text(), QString()) << text.name.toStdString();
        for (const Input &number : e.numbers)
            EXPECT_EQ(d.Number(number.name)->EditText(), ZeroShown) << number.name.toStdString();
        if (d.Novelty()) {
            EXPECT_FALSE(d.Novelty()->Checked());
        }
        EXPECT_TRUE(WaitForFocus(d.Code()));
        EXPECT_EQ(d.Status()->Caption(), Refused("K1"));
        EXPECT_TRUE(d.Table(0)->Active());
        d.Exit();
    });
}

TEST_P(EntryWindow, WhileShownTheMainWindowsEsciIsDisabledAndReopeningKeepsTheInputsButNotTheStatus) {
    const Entry &e = entry();
    const EntryDriver d = driver();
    folder->Make(Table::Accessories, {WithCode(Table::Accessories, "K1")});
    bool esciEnabledWhileShown = true;
    WithEntryShown([&] {
        esciEnabledWhileShown = Form1->SpeedButton7->isEnabled();
        d.TypeText("Edit1", "K1");
        d.Insert();
        EXPECT_EQ(d.Status()->Caption(), Refused("K1"));
        d.TypeText(e.texts[1].name, "kept");
        d.TypeText("Edit1", "NEW");
        d.Exit();
    });
    EXPECT_FALSE(esciEnabledWhileShown);
    EXPECT_TRUE(Form1->SpeedButton7->isEnabled());
    EXPECT_FALSE(e.form()->isVisible());
    EXPECT_TRUE(folder->Records(e.table).size() == (e.table == Table::Accessories ? 1 : 0));

    WithEntryShown([&] {
        EXPECT_FALSE(Form1->SpeedButton7->isEnabled());
        EXPECT_EQ(d.Status()->Caption(), QString());
        EXPECT_EQ(d.Code()->Text(), "NEW");
        EXPECT_EQ(d.Text(e.texts[1].name)->Text(), "kept");
        EXPECT_TRUE(WaitForFocus(d.Code()));
        d.Exit();
    });
    EXPECT_TRUE(Form1->SpeedButton7->isEnabled());
}

TEST_P(EntryWindow, TabFollowsTheLayoutsOrderFromTheCode) {
    const EntryDriver d = driver();
    QStringList visited;
    WithEntryShown([&] {
        EXPECT_TRUE(WaitForFocus(d.Code()));
        for (int i = 0; i < entry().tabOrder.size(); ++i) {
            visited << QApplication::focusWidget()->objectName();
            PressTab();
        }
        visited << QApplication::focusWidget()->objectName();
        d.Exit();
    });
    EXPECT_EQ(visited, entry().tabOrder + QStringList{"Edit1"});
}

TEST_P(EntryWindow, EveryInputHasItsCaptionDirectlyAbove) {
    const Entry &e = entry();
    const QList<TLabel *> labels = e.form()->findChildren<TLabel *>();
    for (const Input &input : e.texts + e.numbers) {
        SCOPED_TRACE(input.name.toStdString());
        const QWidget *control = Find<QWidget>(e.form(), input.name);
        const auto caption = std::find_if(labels.begin(), labels.end(),
                                          [&](const TLabel *label) { return label->Caption() == input.caption; });
        ASSERT_NE(caption, labels.end());
        EXPECT_EQ((*caption)->x(), control->x());
        EXPECT_LE((*caption)->geometry().bottom(), control->y());
        EXPECT_LT(control->y() - (*caption)->y(), 30);
    }
    EXPECT_EQ(Find<TLabel>(e.form(), "Label11")->Caption(), e.title);
    EXPECT_EQ(Find<TLabel>(e.form(), "Label14")->Caption(), "Stato inserimento:");
}

INSTANTIATE_TEST_SUITE_P(Windows, EntryWindow, ::testing::Values(Books, Instruments, Accessories),
                         [](const auto &info) { return std::string(info.param.name); });

std::string RefusalName(const Entry &entry, Table holder) {
    static const char *tables[] = {"InBooks", "InInstruments", "InAccessories"};
    return std::string(entry.name) + tables[int(holder)];
}

// A code that one of the three tables holds, typed with five more characters than the field keeps.
class EntryRefusal : public ProgramFixture, public ::testing::WithParamInterface<std::tuple<Entry, Table>> {};

TEST_P(EntryRefusal, RefusesACodeAnyTableHoldsAndKeepsTheOtherInputs) {
    const Entry &e = std::get<0>(GetParam());
    const Table holder = std::get<1>(GetParam());
    const int holderStep = int(holder);
    const EntryDriver d(e);
    const QString stored = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const QString typed = stored + "UVWXY";
    for (Table table : {Table::Books, Table::Instruments, Table::Accessories})
        folder->Make(table, {WithCode(table, table == holder ? stored : "OTHER")});

    Click(e.toggle());
    ShowModalFrom(Find<TButton>(e.browse(), QStringLiteral("Button2")), e.form(), [&] {
        d.TypeText(e.texts[1].name, "kept");
        d.TypeNumber(e.numbers[0].name, "5");
        if (d.Novelty())
            Click(d.Novelty());
        d.TypeText("Edit1", typed);
        d.Insert();

        EXPECT_EQ(d.Status()->Caption(), Refused(typed));
        EXPECT_EQ(d.Code()->Text(), QString());
        EXPECT_TRUE(WaitForFocus(d.Code()));
        EXPECT_EQ(d.Text(e.texts[1].name)->Text(), "kept");
        EXPECT_TRUE(d.Number(e.numbers[0].name)->EditText().startsWith("5"));
        if (d.Novelty()) {
            EXPECT_TRUE(d.Novelty()->Checked());
        }
        // The step that found the code leaves its table open on the record; the steps before it closed
        // theirs, and the steps after it never ran.
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(d.Table(step)->Active(), step == holderStep) << "step " << step;
        EXPECT_EQ(d.Table(holderStep)->Fields().first()->AsString(), stored);
        d.Exit();
    });
    EXPECT_EQ(folder->Records(e.table).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(WindowsAndTables, EntryRefusal,
                         ::testing::Combine(::testing::Values(Books, Instruments, Accessories),
                                            ::testing::Values(Table::Books, Table::Instruments, Table::Accessories)),
                         [](const auto &info) {
                             return RefusalName(std::get<0>(info.param), std::get<1>(info.param));
                         });

} // namespace
