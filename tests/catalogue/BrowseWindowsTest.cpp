// The books, instruments and accessories browse windows as the clerk uses them: the search, the
// criteria emptied by a click, the edit lock, the entry window, closing, and their failures.
#include "catalogue/Unit11.h"
#include "catalogue/Unit12.h"
#include "catalogue/Unit2.h"
#include "catalogue/Unit3.h"
#include "catalogue/Unit6.h"
#include "catalogue/Unit7.h"
#include "db/OtherProgram.h"
#include "fixtures/ProgramFixture.h"
#include "platform/forms/Dialogs.h"
#include "shell/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>
#include <functional>
#include <optional>

using tablemaker::Table;

namespace {
// One browse window as the tests drive it.
struct Browse {
    // Used only to name the test instances and for gtest's printout of the parameter.
    const char *name;
    Table table;
    // Read through a lambda so the global window pointer is taken when a test runs, not during
    // static initialisation before main.
    std::function<TBrowseForm *()> form;
    std::function<TSpeedButton *()> toggle;
    std::function<TForm *()> entry;
    QStringList keyFields; // the key field of each criterion, Edit1 first; the code is last
    // Status caption Label6 shows after a hit; notFound is the one shown after a miss.
    QString found;
    QString notFound;
};

// Books have five criteria with the code in Edit5; accessories have six, so their code edit is
// Edit6.
const Browse Books{"Books",
                   Table::Books,
                   [] { return Form2; },
                   [] { return Form1->SpeedButton1; },
                   [] { return Form3; },
                   {"TITOLO", "AUTORE", "GENERE", "EDIZIONE", "CODICE"},
                   "Libro/i in carico",
                   "Libro non trovato"};
const Browse Instruments{"Instruments",           Table::Instruments,
                         [] { return Form6; },    [] { return Form1->SpeedButton2; },
                         [] { return Form11; },   {"Marca", "Strumento", "Modello", "Varie", "Codice"},
                         "Strumento/i in carico", "Strumento non trovato"};
const Browse Accessories{"Accessories",         Table::Accessories,
                         [] { return Form7; },  [] { return Form1->SpeedButton3; },
                         [] { return Form12; }, {"Marca", "Articolo", "Varie1", "Varie2", "Varie3", "Codice"},
                         "Oggetto/i in carico", "Oggetto non trovato"};

// Lets gtest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Browse &browse, std::ostream *os) {
    *os << browse.name;
}

// An article holding these texts in the criteria's key fields, in their order.
tablemaker::Record Article(const Browse &browse, const QStringList &keys) {
    tablemaker::Record record;
    // Extra keys are dropped and missing ones leave fields unset: Books given six "A"s fills its
    // five fields and ignores the sixth, so one key list serves every table.
    for (int i = 0; i < keys.size() && i < browse.keyFields.size(); ++i)
        record.insert(browse.keyFields[i], keys[i]);
    return record;
}

TEdit *Criterion(const Browse &browse, int number) {
    // Criteria are numbered from 1, as the edits are named: number 5 finds Edit5.
    return Find<TEdit>(browse.form(), QStringLiteral("Edit%1").arg(number));
}

QStringList CriterionTexts(const Browse &browse) {
    QStringList texts;
    // One text per criterion in edit order, so the result compares directly with a list of key
    // values.
    for (int i = 1; i <= browse.keyFields.size(); ++i)
        texts.append(Criterion(browse, i)->Text());
    return texts;
}

// Types into the given criteria (by edit number) and presses Enter in the last one.
void Search(const Browse &browse, const QMap<int, QString> &typed) {
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        // The clerk moves there as Tab does: a click into a criterion would empty them all.
        Criterion(browse, it.key())->SetFocus();
        Type(Criterion(browse, it.key()), it.value());
    }
    // QMap iterates by ascending key, so Enter goes to the highest-numbered edit typed: {1 Aida, 5
    // L2} types into Edit1, then Edit5, and presses Enter in Edit5. With nothing typed, Enter goes
    // to Edit1.
    PressEnter(Criterion(browse, typed.isEmpty() ? 1 : typed.lastKey()));
}

// The text of a field of the grid's current record, as the grid shows it.
QString CurrentCell(const TBrowseForm *form, const QString &fieldName) {
    const QList<TField *> &fields = form->Table1->Fields();
    // Assumes the grid's columns follow the table's field order and matches names ignoring case,
    // so "Codice" finds CODICE; a missing field fails the test and yields an empty string.
    for (int column = 0; column < fields.size(); ++column)
        if (fields[column]->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return form->DBGrid1->CellText(form->DBGrid1->CurrentRow(), column);
    ADD_FAILURE() << "no column " << fieldName.toStdString();
    return {};
}

QStringList Codes(const WorkingFolder &folder, Table table, const QString &codeField) {
    QStringList codes;
    // Codes come in the order the working folder returns the records, which the grid tests treat
    // as stored order: the books table starts as L3, L1, L2.
    for (const QVariantMap &record : folder.Records(table))
        codes.append(record.value(codeField).toString());
    return codes;
}

QImage GlyphFile(const QString &fileName) {
    // Loads the glyph from the current directory through TBitmap, giving the image a lock button
    // is expected to show.
    TBitmap bitmap;
    bitmap.LoadFromFile(fileName);
    return bitmap.Image();
}

void PutGlyphBack(const QString &fileName) {
    const QDir glyphs(QStringLiteral(QV_SOURCE_DIR "/resources/glyphs"));
    // QFile::copy refuses to overwrite, so this succeeds only after the test has removed the
    // glyph; the copy lands under the bare file name in the current directory.
    ASSERT_TRUE(QFile::copy(glyphs.filePath(fileName), fileName));
}

// Locked means all three together: the navigator off, the shut-lock glyph and read-only grid
// options. The missing-glyph tests show these can come apart.
void ExpectLocked(const TBrowseForm *form) {
    EXPECT_FALSE(form->DBNavigator1->isEnabled());
    EXPECT_EQ(form->SpeedButton1->Glyph().Image(), GlyphFile("LOCKSHUT.BMP"));
    EXPECT_EQ(form->DBGrid1->Options(), ReadOnlyGridOptions);
}

void ExpectOpen(const TBrowseForm *form) {
    EXPECT_TRUE(form->DBNavigator1->isEnabled());
    EXPECT_EQ(form->SpeedButton1->Glyph().Image(), GlyphFile("LOCKOPEN.BMP"));
    EXPECT_EQ(form->DBGrid1->Options(), EditingGridOptions);
}
} // namespace

class BrowseWindow : public ProgramFixture {
protected:
    // Opens the window with its toolbar toggle, as the clerk does.
    static void Open(const Browse &browse) {
        // On failure these ASSERTs end only this helper, not the calling test; together they check
        // that the toggle's click showed the window and made it active.
        Click(browse.toggle());
        ASSERT_TRUE(browse.form()->isVisible());
        ASSERT_EQ(Application->ActiveWindow(), browse.form());
        ASSERT_TRUE(WaitForActive(browse.form()));
    }
};

class EachBrowseWindow : public BrowseWindow, public ::testing::WithParamInterface<Browse> {};

INSTANTIATE_TEST_SUITE_P(Catalogue, EachBrowseWindow, ::testing::Values(Books, Instruments, Accessories),
                         [](const ::testing::TestParamInfo<Browse> &info) { return std::string(info.param.name); });

// --- layout ---

struct LayoutCase {
    const Browse *browse;
    // titleName is the object name of the heading label, which differs between windows: Label5 in
    // books and Label1 in the others.
    QString caption, titleName, title;
    QRect grid;
    // status is Label6's position; lockButton is the top-left corner of the 33 by 33 lock button.
    QPoint status, lockButton;
    QRect panel;
    // Shared width of Ricerca and the new-article button, both placed at x 496.
    int buttonWidth;
    QStringList captions; // of the criterion rows, top to bottom
    QString warning, newButton;
    // Top of the navigator; the warning label sits 4 pixels lower, at x 32.
    int navigatorTop;
    QStringList tabOrder; // inside the panel, as Tab runs through it
    QStringList columns;
    QList<int> widths; // in characters
};

void PrintTo(const LayoutCase &c, std::ostream *os) {
    *os << c.browse->name;
}

class BrowseLayoutOf : public BrowseWindow, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BrowseLayoutOf, PlacesItsControlsAndRunsTabInItsOrder) {
    const LayoutCase &c = GetParam();
    TBrowseForm *form = c.browse->form();
    EXPECT_EQ(form->Caption(), c.caption);
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->Top(), 50);
    EXPECT_EQ(Find<TLabel>(form, c.titleName)->Caption(), c.title);
    EXPECT_EQ(form->DBGrid1->geometry(), c.grid);
    // The grid stays hidden, the status empty and the table closed until the first search.
    EXPECT_TRUE(form->DBGrid1->isHidden());
    EXPECT_EQ(form->DBGrid1->DataSource(), form->DataSource1);
    EXPECT_EQ(form->Label6->pos(), c.status);
    EXPECT_EQ(form->Label6->Caption(), "");
    EXPECT_EQ(form->SpeedButton1->geometry(), QRect(c.lockButton, QSize(33, 33)));
    EXPECT_FALSE(form->SpeedButton1->Flat());
    EXPECT_EQ(form->SpeedButton1->Hint(), "ABILITA/DISABILITA LA MODIFICA DEI CAMPI");
    EXPECT_EQ(form->Panel2->geometry(), c.panel);
    EXPECT_EQ(form->Button1->Caption(), "Ricerca");
    EXPECT_EQ(form->Button1->geometry(), QRect(496, 32, c.buttonWidth, 49));
    EXPECT_EQ(form->Button1->Hint(), "Avvia la ricerca dell`articolo nel magazzino");
    EXPECT_EQ(form->Button2->Caption(), c.newButton);
    EXPECT_EQ(form->Button2->geometry(), QRect(496, 120, c.buttonWidth, 49));
    EXPECT_EQ(form->Label8->Caption(), c.warning);
    EXPECT_EQ(form->Label8->pos(), QPoint(32, c.navigatorTop + 4));
    EXPECT_EQ(form->DBNavigator1->geometry(), QRect(499, c.navigatorTop, 102, 25));
    // The navigator offers only its delete button.
    EXPECT_EQ(form->DBNavigator1->VisibleButtons(), TButtonSet(nbDelete));
    ExpectLocked(form);
    EXPECT_FALSE(form->Table1->Active());
    QStringList columns;
    for (int i = 0; i < form->DBGrid1->ColumnCount(); ++i)
        columns.append(form->DBGrid1->ColumnTitle(i));
    EXPECT_EQ(columns, c.columns);
    QList<int> widths;
    for (const TField *field : form->Table1->Fields())
        widths.append(field->DisplayWidth());
    EXPECT_EQ(widths, c.widths);

    const QList<TLabel *> labels = form->Panel2->findChildren<TLabel *>(Qt::FindDirectChildrenOnly);
    QStringList captions;
    for (int row = 0; row < c.captions.size(); ++row) {
        // Rows sit 38 pixels apart starting at 19 (19, 57, 95, 133, 171); the sixth row, present
        // only in accessories, is at 203. Each edit sits 3 pixels above its label, at x 152.
        const int top = row < 5 ? 19 + 38 * row : 203;
        for (TLabel *label : labels)
            if (label->pos() == QPoint(32, top))
                captions.append(label->Caption());
        TEdit *edit = Find<TEdit>(form, QStringLiteral("Edit%1").arg(row + 1));
        EXPECT_EQ(edit->geometry(), QRect(152, top - 3, 313, 21));
        // Max lengths by row; the books code edit in the fifth row takes 30 characters, more than
        // the 20 its key holds.
        EXPECT_EQ(edit->MaxLength(), (QList<int>{50, 40, 20, 30, 30, 30})[row]);
    }
    EXPECT_EQ(captions, c.captions);

    Open(*c.browse);
    // Clicking Edit1 also empties every criterion; it is how focus enters the panel.
    Click(Find<TEdit>(form, "Edit1"));
    QStringList order;
    // One press more than the list holds, so the last Tab must wrap back to Edit1, which the
    // expected list appends.
    for (int i = 0; i <= c.tabOrder.size(); ++i) {
        order.append(QApplication::focusWidget()->objectName());
        PressTab();
    }
    EXPECT_EQ(order, c.tabOrder + QStringList{"Edit1"});
}

// Columns follow each table's field order, not the criteria order: instruments list Strumento
// before Marca, and their Tab order reaches Edit3 last, after Edit5.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, BrowseLayoutOf,
    ::testing::Values(LayoutCase{&Books,
                                 "libri",
                                 "Label5",
                                 "Gestione Libri",
                                 {8, 24, 785, 209},
                                 {288, 240},
                                 {40, 280},
                                 {121, 272, 625, 241},
                                 105,
                                 {"TITOLO", "AUTORE", "GENERE", "EDIZIONE", "CODICE"},
                                 "Elimina dal magazzino il Libro selezionato   --->",
                                 "Nuovo Libro",
                                 199,
                                 {"Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Button2", "Edit5"},
                                 {"TITOLO", "AUTORE", "GENERE", "EDIZIONE", "CODICE", "CEDIZIONE", "CORDINE", "VARIE",
                                  "SETTORE", "CPREZZO", "QUANTITA", "NOVITA"},
                                 {40, 30, 30, 22, 20, 15, 15, 50, 3, 10, 10, 10}},
                      LayoutCase{&Instruments,
                                 "GESTIONE STUMENTI MUSICALI",
                                 "Label1",
                                 "Gestione Strumenti Musicali",
                                 {7, 32, 785, 209},
                                 {264, 248},
                                 {48, 296},
                                 {114, 289, 625, 241},
                                 113,
                                 {"MARCA", "STRUMENTO", "MODELLO", "VARIE", "CODICE"},
                                 "Elimina dal magazzino l' Oggetto selezionato --->",
                                 "Nuovo Oggetto",
                                 199,
                                 {"Edit1", "Edit2", "Edit4", "Button1", "Button2", "Edit5", "Edit3"},
                                 {"Strumento", "Modello", "Marca", "Varie", "Codice", "Fprezzo", "Cprezzo",
                                  "Rivenditore", "Quantita", "Lprezzo"},
                                 {40, 30, 30, 22, 20, 10, 10, 50, 10, 10}},
                      LayoutCase{&Accessories,
                                 "Gestione Accessori",
                                 "Label1",
                                 "Gestione Accessori",
                                 {7, 32, 785, 201},
                                 {280, 232},
                                 {48, 272},
                                 {111, 267, 625, 270},
                                 113,
                                 {"MARCA", "ARTICOLO", "VARIE 1", "VARIE 2", "VARIE 3", "CODICE"},
                                 "Elimina dal magazzino l' Oggetto selezionato --->",
                                 "Nuovo Oggetto",
                                 231,
                                 {"Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Button2", "Edit5", "Edit6"},
                                 {"Articolo", "Varie1", "Varie2", "Varie3", "Marca", "Codice", "Cprezzo", "Fprezzo",
                                  "Rivenditore", "Quantita"},
                                 {29, 25, 25, 20, 22, 20, 10, 10, 50, 10}}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.browse->name); });

// --- the search ---

TEST_P(EachBrowseWindow, CodeSearchFindsTheArticleCutToTheCodeSizeAndRefillsEveryEdit) {
    const Browse &b = GetParam();
    // The number of criteria, which is also the code edit's number: 5 for books and instruments, 6
    // for accessories.
    const int code = int(b.keyFields.size());
    const QString code20 = "ABCDEFGHIJKLMNOPQRST";
    QStringList wanted;
    // Every other criterion gets its own text, K1 to K4 (up to K5 for accessories), so the
    // refilled edits prove the record came from this article.
    for (int i = 1; i < code; ++i)
        wanted.append(QStringLiteral("K%1").arg(i));
    wanted.append(code20);
    // Articles of all A and all Z bracket the wanted one, so only an exact landing gives the
    // middle record.
    folder->Make(b.table, {Article(b, {"A", "A", "A", "A", "A", "A"}), Article(b, wanted),
                           Article(b, {"Z", "Z", "Z", "Z", "Z", "Z"})});
    Open(b);

    // The code edit takes 30 characters; the key keeps the field's 20.
    Search(b, {{code, code20 + "UVWXY"}});

    EXPECT_EQ(b.form()->Label6->Caption(), b.found);
    EXPECT_TRUE(b.form()->DBGrid1->Visible());
    EXPECT_TRUE(b.form()->Table1->Active());
    // A code search leaves the table indexed on CODICE, in capitals.
    EXPECT_EQ(b.form()->Table1->IndexFieldNames(), "CODICE");
    EXPECT_EQ(CriterionTexts(b), wanted);
    EXPECT_EQ(CurrentCell(b.form(), "Codice"), code20);
}

TEST_F(BrowseWindow, AccessoriesSearchNamesItsFileInCapitalsAndReachesTheSameTable) {
    folder->Make(Table::Accessories, {Article(Accessories, {"Yamaha", "Leggio", "", "", "", "A1"})});
    // The table file is made under its lower-case name before the window opens.
    ASSERT_TRUE(QFile::exists(folder->FilePath("artic.db")));
    Open(Accessories);
    EXPECT_EQ(Form7->Table1->TableName(), "artic.db");

    Search(Accessories, {{1, "Yamaha"}});

    // The search sets the name in capitals; the status and the refilled edits show it still read
    // the article written to artic.db.
    EXPECT_EQ(Form7->Table1->TableName(), "ARTIC.db");
    EXPECT_EQ(Form7->Label6->Caption(), "Oggetto/i in carico");
    EXPECT_EQ(CriterionTexts(Accessories), (QStringList{"Yamaha", "Leggio", "", "", "", "A1"}));
}

struct SearchCase {
    const char *name;
    QList<QStringList> books; // title, author, genre, edition, code
    // Texts to type, keyed by edit number and entered in ascending order.
    QMap<int, QString> typed;
    QString status;
    // The index the table is left on: TITOLO and CODICE in capitals, the other criteria's fields
    // in lower case.
    QString index;
    QStringList edits;
};

void PrintTo(const SearchCase &c, std::ostream *os) {
    *os << c.name;
}

class BooksSearch : public BrowseWindow, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(BooksSearch, EndsOnTheDecidingCriterionsRecord) {
    const SearchCase &c = GetParam();
    QList<tablemaker::Record> records;
    for (const QStringList &book : c.books)
        records.append(Article(Books, book));
    folder->Make(Table::Books, records);
    Open(Books);

    Search(Books, c.typed);

    EXPECT_EQ(Form2->Label6->Caption(), c.status);
    EXPECT_EQ(Form2->Table1->IndexFieldNames(), c.index);
    EXPECT_EQ(CriterionTexts(Books), c.edits);
    EXPECT_TRUE(Form2->DBGrid1->Visible());
    // The grid's current record is the one the edits were refilled from.
    EXPECT_EQ(CurrentCell(Form2, "TITOLO"), c.edits[0]);
}

// Stored as L3, L1, L2, so the code order differs from the stored order.
const QList<QStringList> Opera = {{"Tosca", "Puccini", "Opera", "Ricordi", "L3"},
                                  {"Aida", "Verdi", "Opera", "Ricordi", "L1"},
                                  {"Norma", "Bellini", "Opera", "Carisch", "L2"}};

// A miss still moves the record. Author "Pu" matches no author exactly, yet the search ends on
// Puccini's Tosca, the next author after it. Zanibon and Operetta sort past every edition and
// genre and leave the last record of that order: Aida for edition, Norma for genre. With two
// criteria the later one decides both record and status, so L2 overrides Aida with Norma.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, BooksSearch,
    ::testing::Values(
        SearchCase{"ExactTitle", Opera, {{1, "Aida"}}, "Libro/i in carico", "TITOLO", Opera[1]},
        SearchCase{"AuthorPrefix", Opera, {{2, "Pu"}}, "Libro non trovato", "autore", Opera[0]},
        SearchCase{"BeyondTheLastKey", Opera, {{4, "Zanibon"}}, "Libro non trovato", "edizione", Opera[1]},
        SearchCase{"EmptyTable", {}, {{5, "L1"}}, "Libro non trovato", "CODICE", {"", "", "", "", ""}},
        SearchCase{
            "TitleAndCodeTheCodeDecides", Opera, {{1, "Aida"}, {5, "L2"}}, "Libro/i in carico", "CODICE", Opera[2]},
        SearchCase{"TitleFoundThenGenreNotFound",
                   Opera,
                   {{1, "Tosca"}, {3, "Operetta"}},
                   "Libro non trovato",
                   "genere",
                   Opera[2]}),
    [](const ::testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

TEST_F(BrowseWindow, SearchWithEveryCriterionEmptiedByAClickClosesTheTableAndKeepsTheStatus) {
    folder->Make(Table::Books, {Article(Books, Opera[1])});
    Open(Books);
    Search(Books, {{1, "Aida"}});
    ASSERT_EQ(Form2->Label6->Caption(), "Libro/i in carico");

    Click(Form2->Edit4);
    EXPECT_EQ(CriterionTexts(Books), QStringList(5, ""));
    EXPECT_TRUE(Form2->Table1->Active()); // a click touches only the edits
    PressEnter(Form2->Edit4);

    // Enter with every criterion empty closes the table and leaves the grid shown with no rows,
    // while the status keeps the earlier search's text.
    EXPECT_FALSE(Form2->Table1->Active());
    EXPECT_TRUE(Form2->DBGrid1->Visible());
    EXPECT_EQ(Form2->DBGrid1->VisibleRowCount(), 0);
    EXPECT_EQ(Form2->Label6->Caption(), "Libro/i in carico");
    EXPECT_EQ(CriterionTexts(Books), QStringList(5, ""));
}

TEST_F(BrowseWindow, AClickIntoACriterionEmptiesThemAllButTabKeepsWhatWasTyped) {
    Open(Books);
    Click(Form2->Edit1);
    Type(Form2->Edit1, "Aida");
    PressTab();
    Type(Form2->Edit2, "Verdi");
    PressTab();
    // Tab moves between criteria without emptying them.
    EXPECT_EQ(QApplication::focusWidget(), Form2->Edit3);
    EXPECT_EQ(CriterionTexts(Books), (QStringList{"Aida", "Verdi", "", "", ""}));

    Click(Form2->Edit3);

    // A click into any criterion, even one holding text, empties all five; the grid stays hidden
    // because no search ran.
    EXPECT_EQ(CriterionTexts(Books), QStringList(5, ""));
    EXPECT_FALSE(Form2->DBGrid1->Visible());
}

// --- search failures ---

struct SearchFailureCase {
    const char *name;
    // Damages the working folder before the window opens.
    std::function<void(WorkingFolder &)> spoil;
    QMap<int, QString> typed;
    QString message;
    bool tableOpen; // left open on the earlier criterion's record
    QString index;  // of the table when it is left open
    QString status; // what the earlier criterion wrote, or the earlier search's text
};

void PrintTo(const SearchFailureCase &c, std::ostream *os) {
    *os << c.name;
}

class BooksSearchFailure : public BrowseWindow, public ::testing::WithParamInterface<SearchFailureCase> {};

TEST_P(BooksSearchFailure, EndsTheSearchWhereItFailsKeepingWhatWasTyped) {
    const SearchFailureCase &c = GetParam();
    folder->Make(Table::Books, {Article(Books, Opera[0]), Article(Books, Opera[1])});
    c.spoil(*folder);
    Open(Books);
    BoxAnswer ok;

    Search(Books, c.typed);

    // Exactly one error box: the search stops at the first failing criterion instead of going on
    // to later ones.
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().objectName, TMessageBox::ErrorBoxName);
    EXPECT_EQ(ok.Last().text, c.message);
    EXPECT_TRUE(Form2->DBGrid1->Visible());
    EXPECT_EQ(Form2->Table1->Active(), c.tableOpen);
    if (c.tableOpen) {
        EXPECT_EQ(Form2->Table1->IndexFieldNames(), c.index);
        // The earlier title criterion left the table on Aida.
        EXPECT_EQ(Form2->Table1TITOLO->AsString(), "Aida");
    }
    EXPECT_EQ(Form2->Label6->Caption(), c.status);
    // Every typed text stays in its edit after the failure.
    for (auto it = c.typed.begin(); it != c.typed.end(); ++it)
        EXPECT_EQ(Criterion(Books, it.key())->Text(), it.value());
}

// With the author index missing, the first criterion fails and the code criterion never runs, so
// the table stays closed and the status empty. With the genre index missing, the title criterion
// has already opened the table on Aida with its TITOLO index and written its status, and both
// survive the failure.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, BooksSearchFailure,
    ::testing::Values(SearchFailureCase{"MissingTableFile",
                                        [](WorkingFolder &f) { f.Remove("LIBRI.db"); },
                                        {{1, "Aida"}},
                                        "Table does not exist: LIBRI.db.",
                                        false,
                                        "",
                                        ""},
                      SearchFailureCase{"MissingIndexOnTheFirstCriterion",
                                        [](WorkingFolder &f) { f.DropIndex(Table::Books, "AUTORE"); },
                                        {{2, "Verdi"}, {5, "L1"}},
                                        "No index for fields 'autore'",
                                        false,
                                        "",
                                        ""},
                      SearchFailureCase{"MissingIndexOnALaterCriterion",
                                        [](WorkingFolder &f) { f.DropIndex(Table::Books, "GENERE"); },
                                        {{1, "Aida"}, {3, "Opera"}},
                                        "No index for fields 'genere'",
                                        true,
                                        "TITOLO",
                                        "Libro/i in carico"}),
    [](const ::testing::TestParamInfo<SearchFailureCase> &info) { return std::string(info.param.name); });

// --- the edit lock ---

TEST_F(BrowseWindow, LockButtonPressedTwiceOpensThenShutsTheLock) {
    Open(Books);
    // A freshly opened window starts locked.
    ExpectLocked(Form2);

    Click(Form2->SpeedButton1);
    ExpectOpen(Form2);

    Click(Form2->SpeedButton1);
    ExpectLocked(Form2);
}

TEST_F(BrowseWindow, ClickingTheMainWindowShutsTheLockAndComingBackLeavesItShut) {
    Open(Instruments);
    Click(Form6->SpeedButton1);
    ExpectOpen(Form6);

    // Clicking the main window's image takes activation from the browse window, and that shuts the
    // lock.
    Click(Form1->Image1);
    EXPECT_EQ(Application->ActiveWindow(), Form1);
    ExpectLocked(Form6);

    // Reactivating does not reopen the lock; only the lock button does.
    Click(Form6->Panel2);
    EXPECT_EQ(Application->ActiveWindow(), Form6);
    ExpectLocked(Form6);
}

TEST_P(EachBrowseWindow, NewArticleButtonShowsItsEntryWindowModallyAndTheLockIsShutOnReturn) {
    const Browse &b = GetParam();
    Open(b);
    Click(b.form()->SpeedButton1);
    ExpectOpen(b.form());

    bool lockedWhileShown = false;
    // The callback runs while the entry window is shown modally and closes it, which lets
    // ShowModalFrom return.
    ShowModalFrom(b.form()->Button2, b.entry(), [&] {
        // Records whether the lock was already shut while the entry window was up.
        lockedWhileShown = !b.form()->DBNavigator1->isEnabled();
        b.entry()->Close();
    });

    EXPECT_TRUE(lockedWhileShown);
    EXPECT_FALSE(b.entry()->isVisible());
    EXPECT_TRUE(b.form()->isVisible());
    ExpectLocked(b.form());
}

TEST_F(BrowseWindow, MissingOpenLockGlyphLeavesTheNavigatorEnabledAndTheLockStillShut) {
    Open(Books);
    // The glyph is removed after the window opened, so only the press's load fails.
    folder->Remove("LOCKOPEN.BMP");
    {
        BoxAnswer ok;
        Click(Form2->SpeedButton1);
        ASSERT_EQ(ok.Count(), 1);
        EXPECT_EQ(ok.Last().text, "Cannot open file LOCKOPEN.BMP.");
    }
    // The navigator was enabled before the load failed, but the glyph and grid options were not
    // changed, so the press stopped at the failing load.
    EXPECT_TRUE(Form2->DBNavigator1->isEnabled());
    EXPECT_EQ(Form2->SpeedButton1->Glyph().Image(), GlyphFile("LOCKSHUT.BMP"));
    EXPECT_EQ(Form2->DBGrid1->Options(), ReadOnlyGridOptions);

    // The flag still says locked, so the next press opens.
    PutGlyphBack("LOCKOPEN.BMP");
    Click(Form2->SpeedButton1);
    ExpectOpen(Form2);
}

TEST_F(BrowseWindow, MissingShutLockGlyphOnLosingActivationDisablesOnlyTheNavigator) {
    Open(Books);
    Click(Form2->SpeedButton1);
    folder->Remove("LOCKSHUT.BMP");
    {
        BoxAnswer ok;
        // Activating the main window runs the lock-shutting path while LOCKSHUT.BMP is gone.
        Click(Form1->Image1);
        ASSERT_EQ(ok.Count(), 1);
        EXPECT_EQ(ok.Last().text, "Cannot open file LOCKSHUT.BMP.");
    }
    // Only the navigator was disabled before the load failed; the open glyph and the editing grid
    // options stay as they were.
    EXPECT_FALSE(Form2->DBNavigator1->isEnabled());
    EXPECT_EQ(Form2->SpeedButton1->Glyph().Image(), GlyphFile("LOCKOPEN.BMP"));
    EXPECT_EQ(Form2->DBGrid1->Options(), EditingGridOptions);
}

class StartWithoutShutLockGlyph : public BrowseWindow {
protected:
    // Removes the shut-lock glyph from the working folder the program starts in.
    void PrepareFolder(WorkingFolder &folder) override { folder.Remove("LOCKSHUT.BMP"); }
    // Answers up to six boxes; as a member it is constructed before gtest calls SetUp, so boxes
    // shown during setup are answered.
    BoxAnswer ok{QStringList(6, "OK")};
};

TEST_F(StartWithoutShutLockGlyph, EachBrowseWindowShowsTheErrorAndStartsLockedWithoutAGlyph) {
    int lockErrors = 0;
    for (const SeenBox &box : ok.Seen())
        lockErrors += box.text == "Cannot open file LOCKSHUT.BMP." ? 1 : 0;
    // At least one such error per browse window; further boxes for the same file are allowed.
    EXPECT_GE(lockErrors, 3);
    // No box went beyond the six answers given.
    EXPECT_EQ(ok.Unexpected(), 0);
    for (TBrowseForm *form :
         {static_cast<TBrowseForm *>(Form2), static_cast<TBrowseForm *>(Form6), static_cast<TBrowseForm *>(Form7)}) {
        EXPECT_EQ(form->Left(), 0);
        EXPECT_EQ(form->Top(), 50);
        // The windows are still placed as usual, just without a lock picture.
        EXPECT_TRUE(form->SpeedButton1->Glyph().Empty());
    }

    Open(Accessories);
    // The open glyph is present, so the lock still opens normally.
    Click(Form7->SpeedButton1);
    ExpectOpen(Form7);
}

// --- changing and deleting through the grid and the navigator ---

class BrowseGrid : public BrowseWindow {
protected:
    void SetUp() override {
        BrowseWindow::SetUp();
        // Books stored as L3 Tosca, L1 Aida, L2 Norma, plus one instrument whose code S1 a grid
        // test writes into a book.
        folder->Make(Table::Books, {Article(Books, Opera[0]), Article(Books, Opera[1]), Article(Books, Opera[2])});
        folder->Make(Table::Instruments, {Article(Instruments, {"Yamaha", "Flauto", "YFL", "", "S1"})});
        Open(Books);
        Search(Books, {{5, "L1"}}); // the grid in code order: L1 Aida, L2 Norma, L3 Tosca
    }
    static void ClickCell(int row, const QString &fieldName) {
        int column = 0;
        // The column is the field's position, matched by exact name, so callers pass the field
        // name in its stored case.
        while (Form2->Table1->Fields()[column]->FieldName() != fieldName)
            ++column;
        ClickAt(Form2->DBGrid1->viewport(), Form2->DBGrid1->CellRect(row, column).center());
    }
    // Book codes in stored order, read from the file and not from the grid.
    QStringList BookCodes() const { return Codes(*folder, Table::Books, "CODICE"); }
};

TEST_F(BrowseGrid, ChangeIsPostedOnMovingAndACodeOfAnotherTableIsStoredUnchecked) {
    Click(Form2->SpeedButton1);
    ClickCell(0, "CODICE");
    // Replaces the code of the grid's first row, L1 Aida, with the instrument code S1.
    Type(Form2->DBGrid1, "S1");
    // Moving down posts the change; S1 takes L1's place in stored order.
    PressKey(Form2->DBGrid1, Qt::Key_Down);

    EXPECT_EQ(BookCodes(), (QStringList{"L3", "S1", "L2"}));
    // The edits keep what the search put there.
    EXPECT_EQ(CriterionTexts(Books), Opera[1]);
}

TEST_F(BrowseGrid, ChangeNotYetPostedIsLostOnRicercaAndOnClosing) {
    const struct {
        const char *what;
        std::function<void()> act;
    } cases[] = {{"Ricerca", [] { Click(Form2->Button1); }}, {"closing", [] { Click(Form1->SpeedButton1); }}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // After the closing case the window is reopened and searched again.
        if (!Form2->isVisible()) {
            Open(Books);
            Search(Books, {{5, "L1"}});
        }
        if (!Form2->DBNavigator1->isEnabled()) // a search leaves the lock as it was
            Click(Form2->SpeedButton1);
        ClickCell(0, "TITOLO");
        Type(Form2->DBGrid1, "Nabucco");
        PressEnter(Form2->DBGrid1); // the cell is done, the record not yet posted
        ASSERT_EQ(Form2->Table1->State(), TDataSetState::dsEdit);

        c.act();

        // The pending title was thrown away, so the file still holds Aida under L1.
        EXPECT_EQ(folder->Value(Table::Books, "CODICE", "L1", "TITOLO").toString(), "Aida");
    }
}

TEST_F(BrowseGrid, DeleteButtonAsksShutsTheLockAndDeletesOnlyOnOK) {
    const struct {
        const char *answer;
        QStringList left;
    } cases[] = {{"Cancel", {"L3", "L1", "L2"}}, {"OK", {"L3", "L2"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        Click(Form2->SpeedButton1);
        ExpectOpen(Form2);
        // Answers the confirmation box with this case's button.
        BoxAnswer answer(c.answer);
        Click(Form2->DBNavigator1->Button(nbDelete));
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().text, "Delete record?");
        EXPECT_EQ(BookCodes(), c.left);
        ExpectLocked(Form2);

        // The next deletion needs the lock opened again.
        Click(Form2->DBNavigator1->Button(nbDelete));
        // No second confirmation comes, because the navigator is disabled again with the lock
        // shut.
        EXPECT_EQ(answer.Count(), 1);
    }
}

TEST_F(BrowseGrid, CtrlDeleteInTheGridAsksAndDeletesWithTheLockShut) {
    // Row 1 in code order is L2 Norma; the lock stays shut.
    ClickCell(1, "TITOLO");
    BoxAnswer ok;
    PressKey(Form2->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);

    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, "Delete record?");
    // Ctrl+Delete asks and deletes even with the lock shut, and leaves it shut.
    EXPECT_EQ(BookCodes(), (QStringList{"L3", "L1"}));
    ExpectLocked(Form2);
}

// Another program puts a file in the books table's place while the window shows it: copied over it in
// place (the same file, with the same change counter and page count in its header), moved over it, or
// the file made read-only. The clerk's next change lands in the file as it is now, or a box says why;
// the file stays sound and nothing copied in is lost.
TEST_F(BrowseGrid, AChangeAfterAnotherProgramReplacedTheFileLandsInItAsItIsNowOrSaysWhy) {
    const QList<tablemaker::Record> copied = {Article(Books, {"Tasca", "Puccina", "Opera", "Ricordi", "M3"}),
                                              Article(Books, {"Aira", "Verde", "Opera", "Ricordi", "M1"}),
                                              Article(Books, {"Nerma", "Bellina", "Opera", "Carisch", "M2"})};
    const QString file = folder->FilePath("LIBRI.db");
    std::optional<AsOrdinaryUser> user;
    // Each change has a name, a function that replaces or protects LIBRI.db, and a flag saying
    // whether it makes the file read-only; replacement files are built from copied.
    const QList<ChangeByAnotherProgram> changes = ChangesByAnotherProgram(
        folder->Path(), "LIBRI.db", [&](const QString &other) { tablemaker::makeBooks(other, copied); }, user);
    // Each action on the grid's first row, L1 Aida, which the copied file holds as M1 Aira.
    const struct {
        const char *name;
        std::function<void()> act;
        QStringList stored; // code and title of each record in a replaced file after it
    } actions[] = {
        {"grid post",
         [] {
             Click(Form2->SpeedButton1);
             ClickCell(0, "TITOLO");
             Type(Form2->DBGrid1, "Carmen");
             PressKey(Form2->DBGrid1, Qt::Key_Down);
         },
         {"M3 Tasca", "M1 Carmen", "M2 Nerma"}},
        {"navigator delete",
         [] {
             Click(Form2->SpeedButton1);
             Click(Form2->DBNavigator1->Button(nbDelete));
         },
         {"M3 Tasca", "M2 Nerma"}},
        {"new book",
         [] {
             // The entry window adds code N1 with no title, so it is stored as "N1 " after the
             // three copied books.
             ShowModalFrom(Form2->Button2, Form3, [] {
                 Click(Form3->Edit1);
                 Type(Form3->Edit1, "N1");
                 Click(Form3->Button1);
                 Click(Form3->Button2);
             });
         },
         {"M3 Tasca", "M1 Aira", "M2 Nerma", "N1 "}},
    };
    const auto stored = [&] {
        QStringList rows;
        for (const QVariantMap &record : folder->Records(Table::Books))
            rows << record.value("CODICE").toString() + " " + record.value("TITOLO").toString();
        return rows;
    };
    for (const auto &change : changes) {
        for (const auto &action : actions) {
            SCOPED_TRACE(std::string(change.name) + ", " + action.name);
            // Each round rebuilds the original three books, so every change and action pair starts
            // from the same file.
            folder->Make(Table::Books, {Article(Books, Opera[0]), Article(Books, Opera[1]), Article(Books, Opera[2])});
            Click(Criterion(Books, 1)); // empties the criteria
            // Puts the grid back on L1 Aida before the other program acts.
            Search(Books, {{5, "L1"}});
            ASSERT_EQ(CurrentCell(Form2, "TITOLO"), "Aida");
            change.change();
            // Two OKs cover the delete confirmation and at most one error box.
            BoxAnswer answers(QStringList{"OK", "OK"});
            action.act();
            user.reset();
            EXPECT_EQ(folder->Records(Table::Books).size(), stored().size());
            EXPECT_EQ(answers.Unexpected(), 0);
            // Error texts only; the delete confirmation is filtered out.
            const QStringList boxes = [&] {
                QStringList texts;
                for (const SeenBox &box : answers.Seen())
                    if (box.text != "Delete record?")
                        texts << box.text;
                return texts;
            }();
            // A read-only file gives one write error and keeps the original books.
            if (change.readOnly) {
                EXPECT_EQ(boxes, QStringList{"attempt to write a readonly database."});
                EXPECT_EQ(stored(), (QStringList{"L3 Tosca", "L1 Aida", "L2 Norma"}));
            } else {
                // Otherwise no box appears and the action lands in the copied records by position:
                // the grid's L1 row is now M1 in the file.
                EXPECT_EQ(boxes, QStringList());
                EXPECT_EQ(stored(), action.stored);
            }
            // The file must pass its integrity check after every combination.
            EXPECT_EQ(folder->Integrity("LIBRI.db"), "ok");
            // Restores write access for the next round.
            AsOrdinaryUser::SetWritable(file, true);
            if (Form2->DBNavigator1->isEnabled()) // the lock left open by the grid's post
                Click(Form2->SpeedButton1);
        }
    }
}

// Capitals, function keys and Ctrl or Alt chords typed into a cell the clerk is changing: the window goes
// on, and what was typed is stored on moving down.
TEST_F(BrowseGrid, KeysTheCellEditorLeavesEndThereAndTheTypingIsStored) {
    Click(Form2->SpeedButton1);
    ClickCell(0, "AUTORE"); // L1 Aida
    // Typed into Aida's author cell; the keys that follow must neither end the edit nor drop what
    // was typed.
    Type(Form2->DBGrid1, "XY");
    for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F3, Qt::Key_F5, Qt::Key_F12, Qt::Key_Pause})
        PressKey(Form2->DBGrid1, key);
    PressKey(Form2->DBGrid1, Qt::Key_Q, Qt::ControlModifier);
    Type(Form2->DBGrid1, "Z");
    // Moving down posts the typing from both sides of the keys as one value.
    PressKey(Form2->DBGrid1, Qt::Key_Down);

    const QList<QVariantMap> records = folder->Records(Table::Books);
    ASSERT_EQ(records.size(), 3);
    // records[1] is L1 in stored order, and its author has become XYZ.
    EXPECT_EQ(records[1].value("AUTORE").toString(), "XYZ");
    // The table is back in browse state, so the change was posted and not left pending.
    EXPECT_EQ(Form2->Table1->State(), TDataSetState::dsBrowse);
}

// A search with every criterion emptied closes the table under the shown grid: its keys do nothing.
TEST_F(BrowseGrid, KeysInTheGridOverTheTableAnEmptySearchClosedDoNothing) {
    Click(Form2->Edit1); // empties every criterion
    // Ricerca with every criterion empty closes the table but keeps the grid shown.
    Click(Form2->Button1);
    ASSERT_FALSE(Form2->Table1->Active());
    ASSERT_TRUE(Form2->DBGrid1->isVisible());
    Click(Form2->SpeedButton1);
    ExpectOpen(Form2);
    // No answers are given, so any box at all would show in the count.
    BoxAnswer none(QStringList{});
    Click(Form2->DBGrid1->viewport());
    PressKey(Form2->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    PressKey(Form2->DBGrid1, Qt::Key_Insert);
    Type(Form2->DBGrid1, "X");
    PressKey(Form2->DBGrid1, Qt::Key_Down);
    // Lets queued events run before checking that nothing happened.
    QTest::qWait(30);

    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(Form2->Table1->Active());
    // The stored books are unchanged.
    EXPECT_EQ(BookCodes(), (QStringList{"L3", "L1", "L2"}));
}

// --- closing ---

TEST_P(EachBrowseWindow, ClosedByItsToggleAndShownAgainStartsWithEmptyEditsStatusAndGrid) {
    const Browse &b = GetParam();
    folder->Make(b.table, {Article(b, {"K", "K", "K", "K", "K", "K"})});
    Open(b);
    Search(b, {{1, "K"}});
    ASSERT_EQ(b.form()->Label6->Caption(), b.found);
    // Opens the lock so the reopened window can show it shut again.
    Click(b.form()->SpeedButton1);

    // The toggle hides the window and closes its table.
    Click(b.toggle());
    EXPECT_FALSE(b.form()->isVisible());
    EXPECT_FALSE(b.form()->Table1->Active());

    Open(b);
    // Reopening starts clean: empty criteria, empty status and a hidden grid.
    EXPECT_EQ(CriterionTexts(b), QStringList(b.keyFields.size(), ""));
    EXPECT_EQ(b.form()->Label6->Caption(), "");
    EXPECT_FALSE(b.form()->DBGrid1->Visible());
    ExpectLocked(b.form()); // the toolbar took the activation before closing
}
