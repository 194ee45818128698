// The data-aware grid, driven as the clerk drives it: keys, clicks, the confirmation box.
#include "BooksFormTest.h"
#include "fixtures/LockedFile.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <chrono>

namespace {

// ReadOnlySet is what every grid starts with: without dgEditing, typing, F2, Insert and a
// double-click change nothing, while dgConfirmDelete makes Ctrl+Delete ask first, and Ctrl+Delete
// still deletes in this set.
const TDBGridOptions ReadOnlySet =
    dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
// EditingSet adds cell editing and dgAlwaysShowSelection, which keeps the current cell highlighted
// after the focus has gone to Edit1; moving between the two sets with SetOptions closes an open
// cell editor.
const TDBGridOptions EditingSet = ReadOnlySet | dgEditing | dgAlwaysShowSelection;

// Each test gets the BooksFormTest window with this grid bound to its data source, and a second
// control, other, whose only job is to take the focus away from the grid.
class DBGridTest : public BooksFormTest {
public:
    // Keys reach the grid through the window: the grid, or its cell editor, has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { PressKey(grid, key, modifiers); }
    void Keys(const QString &text) { Type(grid, text); }
    // CellRect is in viewport coordinates, so the click goes to the viewport; row -1 is the title
    // row here as in the other callers.
    void DoubleClickCell(int row, int column) { DoubleClickAt(grid->viewport(), grid->CellRect(row, column).center()); }

protected:
    // The grid is made read-only and bound to the data source before any table opens, so each
    // test's Open decides what it shows.
    void SetUp() override {
        BooksFormTest::SetUp();
        // The 800x300 client area holds the 785-wide grid (8..793) and, below the grid's bottom at
        // 24+209=233, Edit1 at y 250, so the two never overlap.
        form->SetClientSize(800, 300);
        grid = new TDBGrid(form.get(), QStringLiteral("DBGrid1"));
        grid->SetBounds(8, 24, 785, 209);
        grid->SetOptions(ReadOnlySet);
        grid->SetDataSource(source);
        other = new TEdit(form.get(), QStringLiteral("Edit1"));
        other->SetBounds(8, 250, 100, 21);
    }

    // The books table with these codes, open in code order, shown in the grid, which has the focus.
    void Open(const QStringList &codes, TDBGridOptions options = ReadOnlySet) {
        // Every record gets the code, 1, and "Titolo " plus the code; the tests read these back as
        // QUANTITA 1 and TITOLO "Titolo A".
        QList<Record> records;
        for (const QString &code : codes)
            records << book(code, 1, QStringLiteral("Titolo ") + code);
        // The table is ordered by CODICE, so the grid shows records sorted by code while the file
        // keeps them in insertion order, as NewRecordsFromInsertAndFromDownPastTheLast shows with
        // file B, D, C and grid B, C, D.
        OpenBooks(records, QStringLiteral("CODICE"));
        grid->SetOptions(options);
        grid->SetFocus();
        // A failed ASSERT here leaves only Open; the caller goes on, and its own checks then fail.
        ASSERT_TRUE(WaitForFocus(grid));
    }

    // Codes are zero-padded to three digits, for example Codes(3) gives C000, C001, C002, so text
    // order in CODICE equals numeric order and C010 follows C009.
    static QStringList Codes(int count) {
        QStringList codes;
        for (int i = 0; i < count; ++i)
            codes << QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
        return codes;
    }

    // The codes shown, top to bottom, and the current one.
    QStringList Shown() const {
        QStringList codes;
        for (int row = 0; row < grid->VisibleRowCount(); ++row)
            codes << grid->CellText(row, 0);
        return codes;
    }
    // CurrentRow is an index into the visible rows, not a record number, so the code is read from
    // that row.
    QString CurrentCode() const { return grid->CellText(grid->CurrentRow(), 0); }

    void ClickCell(int row, int column) { ClickAt(grid->viewport(), grid->CellRect(row, column).center()); }

    TDBGrid *grid = nullptr;
    TEdit *other = nullptr;
};

// Six columns follow the six fields in order, and a field's display label, not its name, becomes
// the title.
TEST_F(DBGridTest, ColumnsFollowTheFieldsWithTheirLabelsAndWidths) {
    Open({QStringLiteral("A")});
    books->AUTORE->SetDisplayLabel(QStringLiteral("Autore del libro"));
    // With display width 3, 3*zero+4 would be narrower than the title text, so the check below
    // only wants more than that.
    books->CODICE->SetDisplayWidth(3); // narrower than its title: the title decides
    // The font is set after the display widths, and zero is measured below with this font, so the
    // widths must be worked out again for it.
    grid->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11));
    const QStringList titles = {QStringLiteral("CODICE"),           QStringLiteral("TITOLO"),
                                QStringLiteral("Autore del libro"), QStringLiteral("QUANTITA"),
                                QStringLiteral("CPREZZO"),          QStringLiteral("NOVITA")};
    ASSERT_EQ(grid->ColumnCount(), titles.size());
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(grid->ColumnTitle(c), titles[c]);
    const int zero = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // A column's width is its display width times the width of '0' plus 4: TITOLO's 50 with a
    // 6-pixel zero gives 304.
    EXPECT_EQ(grid->ColumnWidth(1), 50 * zero + 4);
    EXPECT_EQ(grid->ColumnWidth(4), 10 * zero + 4);
    EXPECT_GT(grid->ColumnWidth(0), 3 * zero + 4);
}

// Two records: the first with a date and 125.5, the second with no Fdata and 1e20.
TEST_F(DBGridTest, DateAndNumberCellsUseTheShortDateAndGeneralNumberFormats) {
    tablemaker::makeInstalments(
        folder.path(), {{{QStringLiteral("Cognome"), QStringLiteral("Rossi")},
                         {QStringLiteral("Fdata"), QDate(2026, 3, 1)},
                         {QStringLiteral("Irata"), 125.5}},
                        {{QStringLiteral("Cognome"), QStringLiteral("Bianchi")}, {QStringLiteral("Irata"), 1e20}}});
    Instalments archive;
    // The label is set before Open, and the grid takes it up as the title of the Fdata column.
    archive.Fdata->SetDisplayLabel(QStringLiteral("Fine Debito"));
    archive->Open();
    source->SetDataSet(archive.table);
    form->Show();
    EXPECT_EQ(grid->ColumnTitle(1), QStringLiteral("Fine Debito"));
    const QStringList first = {grid->CellText(0, 0), grid->CellText(0, 1), grid->CellText(0, 2)};
    // Dates come out as dd/mm/yy and numbers with a comma for the decimal point: 1 March 2026
    // shows as 01/03/26 and 125.5 as 125,5.
    EXPECT_EQ(first, QStringList({QStringLiteral("Rossi"), QStringLiteral("01/03/26"), QStringLiteral("125,5")}));
    // A null date shows as an empty cell, and a very large number in exponent form.
    EXPECT_EQ(grid->CellText(1, 1), QString());
    EXPECT_EQ(grid->CellText(1, 2), QStringLiteral("1E20"));
    // archive is local to this test, so the grid's source is detached from it before it is
    // destroyed.
    source->SetDataSet(nullptr);
}

TEST_F(DBGridTest, ClosedTableShowsTitlesButNoRecords) {
    Open({QStringLiteral("A"), QStringLiteral("B")});
    // With the table closed, no row is current, but the title row still has its rectangle and its
    // text.
    books->table->Close();
    EXPECT_EQ(grid->VisibleRowCount(), 0);
    EXPECT_EQ(grid->CurrentRow(), -1);
    EXPECT_EQ(grid->ColumnTitle(0), QStringLiteral("CODICE"));
    EXPECT_FALSE(grid->CellRect(-1, 0).isEmpty());
    // grab() makes the grid paint, so painting with a closed table is exercised.
    grid->grab(); // paints without a table
    // Reopening shows the records again without touching the grid.
    books->table->Open();
    EXPECT_EQ(Shown(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(DBGridTest, KeysMoveThroughRecordsAndColumns) {
    // Forty records are more than fit, so paging and the jumps to the ends have to scroll.
    Open(Codes(40));
    const int fit = grid->VisibleRowCount();
    ASSERT_GT(fit, 3);
    ASSERT_LT(fit, 40);
    // Each step starts where the one before ended; code is the index in Codes(40) that should be
    // current after the key, column the selected column.
    struct Step {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;   // number of the current record
        int column; // selected column
    } steps[] = {
        {"Down", Qt::Key_Down, Qt::NoModifier, 1, 0},
        {"Right", Qt::Key_Right, Qt::NoModifier, 1, 1},
        {"End", Qt::Key_End, Qt::NoModifier, 1, 5},
        {"Home", Qt::Key_Home, Qt::NoModifier, 1, 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 1, 1},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 1, 0},
        {"Shift+Tab at the first column", Qt::Key_Backtab, Qt::ShiftModifier, 0, 5},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, fit, 5},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 0, 5},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 39, 5},
        {"Down at the last record", Qt::Key_Down, Qt::NoModifier, 39, 5},
        {"Up", Qt::Key_Up, Qt::NoModifier, 38, 5},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0, 5},
        {"Up at the first record", Qt::Key_Up, Qt::NoModifier, 0, 5},
    };
    // Shift+Tab at column 0 goes back to the last column of the record above; Page Down moves by
    // exactly fit records, from 0 to fit; Down at the last record stays there because this grid
    // cannot add records.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        Key(s.key, s.modifiers);
        EXPECT_EQ(CurrentCode(), Codes(40)[s.code]);
        // The table's current record moves with the grid, not only the highlight.
        EXPECT_EQ(books->CODICE->AsString(), Codes(40)[s.code]);
        EXPECT_EQ(grid->SelectedIndex(), s.column);
        // The number of rows that fit never changes while moving.
        EXPECT_EQ(grid->VisibleRowCount(), fit);
    }
    // Moving through the records never puts the table into edit.
    EXPECT_EQ(books->table->State(), TDataSetState::dsBrowse);
}

TEST_F(DBGridTest, RowsScrollAroundTheCurrentRecordAndTheScrollBarTellsWhereItIs) {
    // After fit Downs from C000 the current record is C(fit), one below what was shown, so the
    // rows move up by one: with fit 10, C001..C010 show and C010 is on the last row.
    Open(Codes(40));
    const int fit = grid->VisibleRowCount();
    QScrollBar *bar = grid->verticalScrollBar();
    EXPECT_EQ(Shown().first(), QStringLiteral("C000"));
    EXPECT_EQ(bar->value(), bar->minimum());
    for (int i = 0; i < fit; ++i)
        Key(Qt::Key_Down);
    // One step below the last row shown: the rows move up by one.
    EXPECT_EQ(grid->CurrentRow(), fit - 1);
    EXPECT_EQ(Shown().first(), QStringLiteral("C001"));
    // The vertical bar stands for the current record, so in the middle it is strictly between its
    // ends.
    EXPECT_GT(bar->value(), bar->minimum());
    EXPECT_LT(bar->value(), bar->maximum());
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Shown().last(), QStringLiteral("C039"));
    EXPECT_EQ(grid->CurrentRow(), fit - 1);
    // At the last record the bar is at its maximum and C039 is on the last row.
    EXPECT_EQ(bar->value(), bar->maximum());
    // The scroll bar's arrows and its ends move the record too.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(CurrentCode(), QStringLiteral("C038"));
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(CurrentCode(), QStringLiteral("C000"));
    EXPECT_EQ(grid->CurrentRow(), 0);
}

// Columns wider than the grid scroll sideways by whole columns, by the scroll bar, by keys moving the
// selected column past an edge and by Tab: the first column shown right of the fixed indicator column is
// always whole, title and cells, and the scroll bar stands at it; the selected column comes into view
// whole.
TEST_F(DBGridTest, ColumnsWiderThanTheGridScrollSidewaysByWholeColumns) {
    // The bar is clicked at half its height: 4 pixels from its right end for its arrow, 24 pixels
    // for its page area, as the case names say.
    QScrollBar *bar = grid->horizontalScrollBar();
    const auto arrow = [bar](int x) { ClickAt(bar, QPoint(x, bar->height() / 2)); };
    // key(k) gives a step that presses k through the fixture.
    const auto key = [](Qt::Key k) { return [k](DBGridTest &t) { t.Key(k); }; };
    // steps is how many times each way is used; each count brings the bar to its maximum, which
    // the checks after the inner loop require. Only the arrow promises one column a step, and only
    // keys that move the selected column promise to show it whole.
    const struct {
        const char *what;
        std::function<void(DBGridTest &)> step;
        int steps;
        bool oneColumnAStep, keepsSelectionInView;
    } ways[] = {
        {"the scroll bar's right arrow", [&](DBGridTest &) { arrow(bar->width() - 4); }, 6, true, false},
        {"the scroll bar's page area", [&](DBGridTest &) { arrow(bar->width() - 24); }, 3, false, false},
        {"Right", key(Qt::Key_Right), 6, false, true},
        {"Tab", key(Qt::Key_Tab), 5, false, true},
        {"End", key(Qt::Key_End), 1, false, true},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        // Each way starts from a fresh table and grid, and DropBooks clears both at the end of the
        // loop.
        Open({QStringLiteral("A")});
        // At 480 pixels the six columns no longer fit, so the horizontal bar has to appear.
        grid->SetWidth(480);
        ASSERT_TRUE(WaitFor([bar] { return bar->isVisible(); })) << "the columns fit";
        // dataLeft is where the first title starts before any scrolling, right of the indicator
        // column.
        const int dataLeft = grid->CellRect(-1, 0).left();
        const QColor face = grid->palette().color(QPalette::Button);
        for (int i = 0; i < way.steps; ++i) {
            SCOPED_TRACE(i);
            way.step(*this);
            // Columns scrolled off to the left have an empty title rectangle, so the first
            // non-empty one is the first column shown.
            int left = 0;
            while (left < grid->ColumnCount() && grid->CellRect(-1, left).isEmpty())
                ++left;
            // The horizontal bar's value is the index of the first column shown.
            EXPECT_EQ(bar->value(), left);
            if (way.oneColumnAStep) {
                // With the arrow, step i (from 0) shows column i+1 until the bar's maximum stops
                // it.
                EXPECT_EQ(left, std::min(i + 1, bar->maximum()));
            }
            // The title and the first data row both start at dataLeft with the full column width,
            // which is what a whole column means here.
            for (const int row : {-1, 0}) {
                const QRect cell = grid->CellRect(row, left);
                EXPECT_EQ(cell.left(), dataLeft);
                EXPECT_EQ(cell.width(), grid->ColumnWidth(left));
            }
            if (way.keepsSelectionInView) {
                EXPECT_EQ(grid->CellRect(0, grid->SelectedIndex()).width(), grid->ColumnWidth(grid->SelectedIndex()));
            }
            // Drawn as it says: the title's raised left edge, then its face, right of the indicator.
            const QImage drawn = grid->viewport()->grab().toImage();
            const int y = grid->CellRect(-1, left).center().y();
            EXPECT_EQ(drawn.pixelColor(dataLeft, y), QColor(Qt::white));
            EXPECT_EQ(drawn.pixelColor(dataLeft + 1, y), face);
        }
        // At the end the last column shows whole.
        const int last = grid->ColumnCount() - 1;
        // Whatever the way, the loop ends with the bar at its maximum and the last column shown
        // whole.
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_EQ(grid->CellRect(0, last).width(), grid->ColumnWidth(last));
        // Home selects column 0, which scrolls the grid back to column 0 at dataLeft.
        Key(Qt::Key_Home);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(grid->CellRect(-1, 0).left(), dataLeft);
        DropBooks();
    }
}

TEST_F(DBGridTest, CurrentCellIsMarkedWithoutTheFocusOnlyWithAlwaysShowSelection) {
    const struct {
        const char *what;
        TDBGridOptions options;
        bool focused, marked;
    } cases[] = {
        {"focused", ReadOnlySet, true, true},
        {"not focused", ReadOnlySet, false, false},
        {"not focused, always shown", EditingSet, false, true},
    };
    // Open gives the grid the focus, so only the unfocused cases move it to Edit1 before painting.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open({QStringLiteral("A"), QStringLiteral("B")}, c.options);
        if (!c.focused)
            other->SetFocus();
        const QImage drawn = grid->viewport()->grab().toImage();
        const QRect cell = grid->CellRect(grid->CurrentRow(), 0);
        const QColor highlight = grid->palette().color(QPalette::Highlight);
        // The pixel one inside the current cell's left edge shows the highlight colour exactly
        // when the case says the cell is marked.
        EXPECT_EQ(drawn.pixelColor(cell.left() + 1, cell.center().y()) == highlight, c.marked);
        DropBooks();
    }
}

TEST_F(DBGridTest, ShuttingEditingKeepsATypedCellInTheRecord) {
    Open({QStringLiteral("A")}, EditingSet);
    // Right selects TITOLO; typing there opens the cell editor with the text.
    Key(Qt::Key_Right);
    Type(grid, QStringLiteral("Nuovo"));
    // Closing editing closes the cell editor and puts its text into the field.
    grid->SetOptions(ReadOnlySet);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(books->TITOLO->AsString(), QStringLiteral("Nuovo"));
    Key(Qt::Key_Right);
    // Two more Rights pass AUTORE and stop on QUANTITA.
    Key(Qt::Key_Right); // QUANTITA
    grid->SetOptions(EditingSet);
    Type(grid, QStringLiteral("tre"));
    grid->SetOptions(ReadOnlySet); // a text the field cannot take goes, without an error
    EXPECT_FALSE(grid->EditorMode());
    // The text that is not a number is dropped, so QUANTITA keeps its 1 and no box is asked for.
    EXPECT_EQ(books->QUANTITA->AsString(), QStringLiteral("1"));
}

TEST_F(DBGridTest, FollowsTheTableWhoeverMovesIt) {
    Open(Codes(40));
    // GotoKey finds C025 by CODICE and the grid makes it current, although no key or click reached
    // the grid.
    books->table->SetKey();
    books->CODICE->SetAsString(QStringLiteral("C025"));
    ASSERT_TRUE(books->table->GotoKey());
    EXPECT_EQ(CurrentCode(), QStringLiteral("C025"));
    books->table->SetRangeStart();
    books->CODICE->SetAsString(QStringLiteral("C030"));
    books->table->SetRangeEnd();
    books->CODICE->SetAsString(QStringLiteral("C032"));
    // The range C030..C032 leaves three records; the grid shows just those, with the first
    // current.
    books->table->ApplyRange();
    EXPECT_EQ(Shown(), QStringList({QStringLiteral("C030"), QStringLiteral("C031"), QStringLiteral("C032")}));
    EXPECT_EQ(grid->CurrentRow(), 0);
}

TEST_F(DBGridTest, ClickSelectsTheCell) {
    // Five records all fit, so row 3 is C003.
    Open(Codes(5));
    ClickCell(3, 2);
    EXPECT_EQ(CurrentCode(), QStringLiteral("C003"));
    EXPECT_EQ(books->CODICE->AsString(), QStringLiteral("C003"));
    EXPECT_EQ(grid->SelectedIndex(), 2);
}

TEST_F(DBGridTest, ReadOnlyGridRefusesEditsAndNewRecords) {
    Open({QStringLiteral("A"), QStringLiteral("B")});
    // Each of these would start an edit, an insert or an editor in an editing grid; here every one
    // is refused, and the Downs past the last record add nothing.
    Type(grid, QStringLiteral("xyz"));
    Key(Qt::Key_F2);
    Key(Qt::Key_Insert);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    DoubleClickCell(0, 0);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(books->table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(FileCodes(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(DBGridTest, ChangeIsPostedWhenTheClerkMovesToAnotherRecord) {
    // Right selects TITOLO, and typing opens the editor and puts the table into dsEdit.
    Open({QStringLiteral("A"), QStringLiteral("B")}, EditingSet);
    Key(Qt::Key_Right);
    Type(grid, QStringLiteral("Nuovo"));
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(books->table->State(), TDataSetState::dsEdit);
    // Enter closes the editor and shows the new text in the cell, while the file still has the old
    // title.
    PressEnter(grid); // the cell is done, the record not yet posted
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->CellText(0, 1), QStringLiteral("Nuovo"));
    EXPECT_EQ(FileRows("SELECT TITOLO FROM LIBRI WHERE CODICE = 'A'"), QStringList(QStringLiteral("Titolo A")));
    // Leaving the record posts it: the file has "Nuovo" and B is current.
    Key(Qt::Key_Down);
    EXPECT_EQ(books->table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(FileRows("SELECT TITOLO FROM LIBRI WHERE CODICE = 'A'"), QStringList(QStringLiteral("Nuovo")));
    EXPECT_EQ(CurrentCode(), QStringLiteral("B"));

    // F2 edits the cell's text as it stands; a click on another record posts too.
    Key(Qt::Key_F2);
    Key(Qt::Key_End);
    Type(grid, QStringLiteral("2"));
    ClickCell(0, 0);
    EXPECT_EQ(FileRows("SELECT TITOLO FROM LIBRI WHERE CODICE = 'B'"), QStringList(QStringLiteral("Titolo B2")));
}

// Whatever key reaches the open cell editor through the window, the grid goes on and keeps what was typed:
// a key neither of them uses ends there, a key the grid uses does what it does without the editor.
TEST_F(DBGridTest, EveryKeyIntoTheOpenCellEditorEndsOnceAndTheTypingIsStored) {
    // AUTORE was never set for B and C, and FileRows gives their null as this text.
    const QString null = QStringLiteral("<null>");
    const QStringList untouched = {QStringLiteral("B|Titolo B|") + null, QStringLiteral("C|Titolo C|") + null};
    // typedInA is the result when both X and Y end up in A's AUTORE and the other records stay as
    // they were.
    const QStringList typedInA = QStringList{QStringLiteral("A|Titolo A|XY")} + untouched;
    // Each row gives a key pressed between the X typed by the opener and the Y typed after, and
    // the file rows after the final Down. Ctrl+A selects X so Y replaces it; Alt+X adds x;
    // Shift+Tab stores X and moves to TITOLO, which Y replaces; Alt+Down and Ctrl+End store X and
    // move to B or C, whose AUTORE gets Y.
    const struct {
        const char *what;
        Qt::Key key; // Key_unknown: no key between the letters
        Qt::KeyboardModifiers modifiers;
        QStringList stored; // CODICE|TITOLO|AUTORE, in file order
    } keys[] = {
        {"letters only", Qt::Key_unknown, Qt::NoModifier, typedInA},
        {"F1", Qt::Key_F1, Qt::NoModifier, typedInA},
        {"F3", Qt::Key_F3, Qt::NoModifier, typedInA},
        {"F5", Qt::Key_F5, Qt::NoModifier, typedInA},
        {"F6", Qt::Key_F6, Qt::NoModifier, typedInA},
        {"F10", Qt::Key_F10, Qt::NoModifier, typedInA},
        {"F12", Qt::Key_F12, Qt::NoModifier, typedInA},
        {"Pause", Qt::Key_Pause, Qt::NoModifier, typedInA},
        // The editor's own keys, as in every edit: Ctrl+A selects the text, Alt with a letter types it.
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QStringList{QStringLiteral("A|Titolo A|Y")} + untouched},
        {"Alt+X", Qt::Key_X, Qt::AltModifier, QStringList{QStringLiteral("A|Titolo A|XxY")} + untouched},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, typedInA},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, QStringList{QStringLiteral("A|Y|X")} + untouched},
        {"Alt+Down",
         Qt::Key_Down,
         Qt::AltModifier,
         {QStringLiteral("A|Titolo A|X"), QStringLiteral("B|Titolo B|Y"), QStringLiteral("C|Titolo C|") + null}},
        {"Ctrl+End",
         Qt::Key_End,
         Qt::ControlModifier,
         {QStringLiteral("A|Titolo A|X"), QStringLiteral("B|Titolo B|") + null, QStringLiteral("C|Titolo C|Y")}},
    };
    const struct {
        const char *how;
        // Every opener leaves "X" in the editor: typing opens it with the letter, F2 and a
        // double-click open it on the empty AUTORE and then type.
        std::function<void(DBGridTest &)> open; // leaves "X" in the editor of A's AUTORE
    } openers[] = {
        {"typing", [](DBGridTest &t) { t.Keys(QStringLiteral("X")); }},
        {"F2",
         [](DBGridTest &t) {
             t.Key(Qt::Key_F2);
             t.Keys(QStringLiteral("X"));
         }},
        {"double-click",
         [](DBGridTest &t) {
             t.DoubleClickCell(0, 2);
             t.Keys(QStringLiteral("X"));
         }},
    };
    for (const auto &opener : openers)
        for (const auto &k : keys) {
            SCOPED_TRACE(std::string(opener.how) + ", then " + k.what);
            // Each opener and key pair starts from a fresh three-record table, cleared by
            // DropBooks at the end of the loop.
            Open({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, EditingSet);
            // Clicking selects A's AUTORE before any opener, so every opener works on the same
            // cell.
            ClickCell(0, 2); // AUTORE
            opener.open(*this);
            ASSERT_TRUE(grid->EditorMode());
            if (k.key != Qt::Key_unknown)
                Key(k.key, k.modifiers);
            Type(grid, QStringLiteral("Y"));
            // The final Down posts what was typed, so the file shows the result.
            Key(Qt::Key_Down);
            EXPECT_EQ(FileRows("SELECT CODICE, TITOLO, AUTORE FROM LIBRI ORDER BY rowid"), k.stored);
            DropBooks();
        }
}

TEST_F(DBGridTest, EscapeDropsTheCellThenTheRecordEdit) {
    Open({QStringLiteral("A"), QStringLiteral("B")}, EditingSet);
    // TITOLO gets "Primo"; Tab stores it in the field and moves to AUTORE, leaving the record in
    // edit.
    Key(Qt::Key_Right);
    Type(grid, QStringLiteral("Primo"));
    Key(Qt::Key_Tab); // into the record, not yet posted
    Type(grid, QStringLiteral("Autore"));
    // The first Escape drops only the text in the open editor, so AUTORE is empty and TITOLO keeps
    // "Primo".
    PressEscape(grid);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->CellText(0, 2), QString());
    EXPECT_EQ(grid->CellText(0, 1), QStringLiteral("Primo"));
    // The second Escape cancels the record's edit, so the table is back in dsBrowse and TITOLO
    // shows "Titolo A".
    PressEscape(grid);
    EXPECT_EQ(books->table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(grid->CellText(0, 1), QStringLiteral("Titolo A"));
    // Nothing is posted by Down after that: both titles in the file are as they were.
    Key(Qt::Key_Down);
    EXPECT_EQ(FileRows("SELECT TITOLO FROM LIBRI ORDER BY rowid"),
              QStringList({QStringLiteral("Titolo A"), QStringLiteral("Titolo B")}));
}

TEST_F(DBGridTest, BadNumberShowsTheErrorAndKeepsTheRecordInEdit) {
    Open({QStringLiteral("A")}, EditingSet);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    // Three Rights go from CODICE past TITOLO and AUTORE to QUANTITA.
    Key(Qt::Key_Right); // QUANTITA
    Type(grid, QStringLiteral("tre"));
    // The box helper is set up before the key, so it answers the error box that Down shows when
    // the post fails.
    BoxAnswer answer;
    Key(Qt::Key_Down);
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().text, QStringLiteral("'tre' is not a valid floating point value."));
    EXPECT_EQ(answer.Last().objectName, QString::fromLatin1(TMessageBox::ErrorBoxName));
    // After the error the record stays in edit and the file keeps its 1.0, so the text can still
    // be corrected.
    EXPECT_EQ(books->table->State(), TDataSetState::dsEdit);
    EXPECT_EQ(FileRows("SELECT QUANTITA FROM LIBRI"), QStringList(QStringLiteral("1.0")));
}

TEST_F(DBGridTest, NewRecordsFromInsertAndFromDownPastTheLast) {
    const struct {
        const char *how;
        std::function<void(DBGridTest &)> start;
        QStringList shown; // while the new record is being filled
    } ways[] = {
        {"Insert", [](DBGridTest &t) { t.Key(Qt::Key_Insert); }, {QString(), QStringLiteral("B"), QStringLiteral("D")}},
        {"Down past the last record",
         [](DBGridTest &t) {
             t.Key(Qt::Key_End, Qt::ControlModifier);
             t.Key(Qt::Key_Down);
         },
         {QStringLiteral("B"), QStringLiteral("D"), QString()}},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        Open({QStringLiteral("B"), QStringLiteral("D")}, EditingSet);
        way.start(*this);
        EXPECT_EQ(books->table->State(), TDataSetState::dsInsert);
        EXPECT_EQ(Shown(), way.shown);
        // The new record is the current row in both ways.
        EXPECT_EQ(grid->CurrentRow(), way.shown.indexOf(QString()));
        // CODICE is the selected column, so the typed C becomes the new record's code.
        Type(grid, QStringLiteral("C"));
        Key(Qt::Key_Up); // leaving the filled record posts it
        EXPECT_EQ(books->table->State(), TDataSetState::dsBrowse);
        // Up posts it: the file has C last, while the grid, in code order, shows it between B and
        // D.
        EXPECT_EQ(FileCodes(), QStringList({QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("C")}));
        EXPECT_EQ(Shown(), QStringList({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));

        // Untouched, it goes when the focus leaves the grid; Esc drops it too.
        way.start(*this);
        ASSERT_EQ(books->table->State(), TDataSetState::dsInsert);
        other->SetFocus();
        EXPECT_EQ(books->table->State(), TDataSetState::dsBrowse);
        grid->SetFocus();
        way.start(*this);
        PressEscape(grid);
        EXPECT_EQ(books->table->State(), TDataSetState::dsBrowse);
        // Neither dropped record reaches the file or leaves a blank row in the grid.
        EXPECT_EQ(FileCodes().size(), 3);
        EXPECT_EQ(grid->VisibleRowCount(), 3);
        DropBooks();
    }
}

TEST_F(DBGridTest, TypedNewRecordIsKeptWhenTheFocusLeaves) {
    Open({}, EditingSet);
    // With no record to show, the first typed character starts a new record.
    Type(grid, QStringLiteral("Z9")); // an empty table starts a new record
    EXPECT_EQ(books->table->State(), TDataSetState::dsInsert);
    // Unlike an untouched new record, a typed one stays in dsInsert when the focus leaves, with
    // its code in the field.
    other->SetFocus();
    EXPECT_EQ(books->table->State(), TDataSetState::dsInsert);
    EXPECT_EQ(books->CODICE->AsString(), QStringLiteral("Z9"));
    grid->SetFocus();
    // Back in the grid, Up posts it and the file has it.
    Key(Qt::Key_Up);
    EXPECT_EQ(FileCodes(), QStringList(QStringLiteral("Z9")));
}

TEST_F(DBGridTest, CtrlDeleteAsksAndDeletesWhateverTheOptions) {
    const struct {
        const char *what;
        TDBGridOptions options;
        QString answer;
        QStringList left;
    } cases[] = {
        {"read-only, OK", ReadOnlySet, QStringLiteral("OK"), {QStringLiteral("A"), QStringLiteral("C")}},
        {"editing, OK", EditingSet, QStringLiteral("OK"), {QStringLiteral("A"), QStringLiteral("C")}},
        {"Cancel",
         ReadOnlySet,
         QStringLiteral("Cancel"),
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"box closed", ReadOnlySet, BoxAnswer::Escape, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, c.options);
        // Down makes B current, so B is the record to delete.
        Key(Qt::Key_Down);
        // The answer is set before the key so the confirmation box gets it; BoxAnswer::Escape
        // closes the box without a button.
        BoxAnswer answer(c.answer);
        Key(Qt::Key_Delete, Qt::ControlModifier);
        // The box shows once in every case, read-only set included, and only OK deletes B.
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().caption, QStringLiteral("Confirm"));
        EXPECT_EQ(answer.Last().text, QStringLiteral("Delete record?"));
        EXPECT_EQ(FileCodes(), c.left);
        EXPECT_EQ(Shown(), c.left);
        DropBooks();
    }
}

TEST_F(DBGridTest, CtrlDeleteWithoutConfirmationOrOnAnEmptyTable) {
    // Without dgConfirmDelete, the empty answer list expects no box at all.
    Open({QStringLiteral("A"), QStringLiteral("B")}, ReadOnlySet & ~dgConfirmDelete);
    BoxAnswer none(QStringList{});
    // The first Ctrl+Delete removes A and the next one B.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(FileCodes(), QStringList(QStringLiteral("B")));
    Key(Qt::Key_Delete, Qt::ControlModifier);
    Key(Qt::Key_Delete, Qt::ControlModifier); // empty now: nothing happens
    // The wait lets any box that might be queued show before the count is checked.
    QTest::qWait(30);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(FileCodes().isEmpty());
}

TEST_F(DBGridTest, CtrlDeleteOnATableClosedMeanwhileShowsTheTablesError) {
    Open({QStringLiteral("A")});
    // The box takes the activation: a window that closes its tables then leaves nothing to delete.
    form->OnDeactivate = [this](QObject *) { books->table->Close(); };
    BoxAnswer answers({QStringLiteral("OK"), QStringLiteral("OK")});
    Key(Qt::Key_Delete, Qt::ControlModifier);
    // Two boxes: the confirmation, then the table's own error, since a closed table cannot delete;
    // A stays in the file.
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_EQ(answers.Seen()[1].text, QStringLiteral("Table1: Cannot perform this operation on a closed dataset."));
    EXPECT_EQ(FileCodes(), QStringList(QStringLiteral("A")));
}

// A search with no criterion leaves the grid shown over its closed table: its keys do nothing there.
TEST_F(DBGridTest, KeysOnAClosedTableDoNothing) {
    const struct {
        const char *what;
        std::function<void(DBGridTest &)> press;
    } keys[] = {
        {"Ctrl+Delete", [](DBGridTest &t) { t.Key(Qt::Key_Delete, Qt::ControlModifier); }},
        {"Insert", [](DBGridTest &t) { t.Key(Qt::Key_Insert); }},
        {"Down", [](DBGridTest &t) { t.Key(Qt::Key_Down); }},
        {"F2", [](DBGridTest &t) { t.Key(Qt::Key_F2); }},
        {"typing", [](DBGridTest &t) { t.Keys(QStringLiteral("x")); }},
    };
    // Every key is tried with both option sets, each time on a freshly opened table that is then
    // closed.
    for (const TDBGridOptions options : {ReadOnlySet, EditingSet})
        for (const auto &k : keys) {
            SCOPED_TRACE(std::string(k.what) + (options == EditingSet ? " with editing" : " read-only"));
            Open({QStringLiteral("A")}, options);
            books->table->Close();
            BoxAnswer none(QStringList{});
            k.press(*this);
            // The wait lets any queued box or reaction happen before the checks.
            QTest::qWait(30);
            EXPECT_EQ(none.Count(), 0);
            EXPECT_FALSE(books->table->Active());
            EXPECT_FALSE(grid->EditorMode());
            EXPECT_EQ(grid->VisibleRowCount(), 0);
            EXPECT_EQ(FileCodes(), QStringList(QStringLiteral("A")));
            DropBooks();
        }
}

TEST_F(DBGridTest, ColumnsCanBeWidenedAndMovedWithTheMouse) {
    Open({QStringLiteral("A")});
    const QRect title = grid->CellRect(-1, 0);
    const int width = grid->ColumnWidth(0);
    // The drag starts one pixel right of the first title, on the line between columns, and moves
    // 30 pixels, so the column grows by 30.
    DragAt(grid->viewport(), QPoint(title.right() + 1, title.center().y()),
           QPoint(title.right() + 31, title.center().y()));
    EXPECT_EQ(grid->ColumnWidth(0), width + 30);

    // Dragging the first title onto the third moves CODICE there, and its data moves with it.
    DragAt(grid->viewport(), grid->CellRect(-1, 0).center(), grid->CellRect(-1, 2).center());
    EXPECT_EQ(grid->ColumnTitle(2), QStringLiteral("CODICE"));
    EXPECT_EQ(grid->CellText(0, 2), QStringLiteral("A"));
}

TEST_F(DBGridTest, ACharacterOutsideTheBasicPlaneTypedFirstOpensTheCellWithIt) {
    Open({QStringLiteral("A")}, EditingSet);
    // This character lies outside the basic plane, so in UTF-16 it is two units.
    const QString guitar = QStringLiteral("\U0001F3B8");
    // One key carrying both halves, as the window system delivers it; typing helpers send one unit a key.
    QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, guitar, Qt::NoModifier);
    // The first key opens the editor with both units, so the whole character is the text that
    // opens the cell.
    ASSERT_TRUE(grid->EditorMode());
    Type(grid, QStringLiteral("EE"));
    // Closing editing stores the text in CODICE; Post writes it to the file unchanged.
    grid->SetOptions(ReadOnlySet);
    EXPECT_EQ(books->CODICE->AsString(), guitar + QStringLiteral("EE"));
    books->table->Post();
    EXPECT_EQ(FileCodes(), QStringList(guitar + QStringLiteral("EE")));
}

// Another program holds the books file locked, as the sqlite3 tool does after "BEGIN EXCLUSIVE;". Each
// action of the clerk waits for it once and then says so once; no wait runs while a window paints; done
// again with the file free, the action does what it should have, so nothing is lost.
TEST_F(DBGridTest, ALockedFileMakesEachActionWaitOnceAndSaySoOnceAndNeverWhilePainting) {
    using namespace std::chrono;
    const QString locked = QStringLiteral("database is locked.");
    const QString confirm = QStringLiteral("Delete record?");
    // A navigator showing only its delete button gives a second way to delete, one that does not
    // go through the grid.
    auto *navigator = new TDBNavigator(form.get(), QStringLiteral("DBNavigator1"));
    navigator->SetBounds(120, 250, 102, 25);
    navigator->SetVisibleButtons(nbDelete);
    navigator->SetDataSource(source);
    navigator->show();
    const auto deleteButton = [navigator](DBGridTest &) { Click(navigator->Button(nbDelete)); };
    const auto down = [](DBGridTest &t) { t.Key(Qt::Key_Down); };
    const struct {
        const char *what;
        // typedFirst, when not empty, is typed into the first cell while the file is still free,
        // so the Down has a changed record to post.
        QString typedFirst; // into the first cell, before the file is locked
        std::function<void(DBGridTest &)> act;
        // answers are given to the boxes in order, and boxes is the text of each box expected
        // while the file is locked; Cancel on the confirmation stops before the file is touched,
        // so it has no wait.
        QStringList answers, boxes;
        int waits;
        QStringList stored; // once the action is done again with the file free
    } cases[] = {
        {"Down", {}, down, {"OK"}, {locked}, 1, {"A", "B"}},
        {"a typed cell posted by Down", QStringLiteral("Z"), down, {"OK"}, {locked}, 1, {"Z", "B"}},
        {"the navigator's delete, OK", {}, deleteButton, {"OK", "OK"}, {confirm, locked}, 1, {"B"}},
        {"the navigator's delete, Cancel", {}, deleteButton, {"Cancel"}, {confirm}, 0, {"A", "B"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open({QStringLiteral("A"), QStringLiteral("B")}, EditingSet);
        navigator->SetEnabled(true);
        if (!c.typedFirst.isEmpty())
            Keys(c.typedFirst);
        // From here until release the file is locked by another program.
        OtherProgramLocking other(folder.filePath(QStringLiteral("LIBRI.db")));
        {
            // The counters, answers and timing live in this block, so they are gone before the
            // file is freed and the action is done again.
            const LockWaits waits;
            BoxAnswer answers(c.answers);
            const auto start = steady_clock::now();
            c.act(*this);
            const auto took = steady_clock::now() - start;
            QStringList boxes;
            for (const SeenBox &box : answers.Seen())
                boxes << box.text;
            EXPECT_EQ(boxes, c.boxes);
            EXPECT_EQ(waits.started, c.waits);
            EXPECT_LT(took, seconds(9)); // two waits would take 10
            // The window paints again while the file is still locked, without waiting.
            form->grab();
            QTest::qWait(300);
            EXPECT_EQ(waits.started, c.waits);
            EXPECT_EQ(waits.insidePaint, 0);
        }
        other.release();
        // While the file was locked nothing changed in it.
        EXPECT_EQ(FileCodes(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        // Only the first answer is given again: OK or Cancel for the confirmation, or for no box
        // at all, and the action now stores what the case expects.
        BoxAnswer again(c.answers.first());
        c.act(*this);
        EXPECT_EQ(FileCodes(), c.stored);
        DropBooks();
    }
}

// Rows that could not be read while another program held the file: the grid shows what it has, without
// waiting or a box, and the rest by itself once the file is free.
TEST_F(DBGridTest, RowsThatCouldNotBeReadWhileTheFileWasLockedComeOnceItIsFree) {
    Open(Codes(40));
    const int shown = grid->VisibleRowCount();
    // pitch is the height from one row's top to the next, so beyond is where the first row that
    // does not yet fit will be drawn.
    const int pitch = grid->CellRect(1, 0).top() - grid->CellRect(0, 0).top();
    const QRect beyond = grid->CellRect(shown - 1, 0).translated(0, pitch); // the first row that does not fit yet
    const auto drawnBeyond = [this, beyond] {
        const QImage drawn = grid->viewport()->grab().toImage();
        for (int y = beyond.top(); y <= beyond.bottom(); ++y)
            for (int x = beyond.left(); x <= beyond.right(); ++x)
                if (drawn.pixelColor(x, y).lightness() < 100) // a stroke of the text
                    return true;
        return false;
    };
    OtherProgramLocking other(folder.filePath(QStringLiteral("LIBRI.db")));
    const LockWaits waits;
    const BoxAnswer none(QStringList{});
    // Three more rows now fit, but while the file is locked they cannot be read: after 600 ms none
    // is drawn, and no wait has started.
    grid->SetHeight(grid->height() + 3 * pitch);
    QTest::qWait(600);
    EXPECT_FALSE(drawnBeyond());
    EXPECT_EQ(waits.started, 0);
    other.release();
    // Once the file is free the rows come by themselves within 3 seconds, with no box shown at any
    // time.
    EXPECT_TRUE(WaitFor(drawnBeyond, 3000));
    EXPECT_EQ(none.Count(), 0);
    // The row that first did not fit shows the next code: with 10 rows shown it is C010.
    EXPECT_EQ(Shown().mid(shown, 1), QStringList(QStringLiteral("C%1").arg(shown, 3, 10, QLatin1Char('0'))));
}

} // namespace
