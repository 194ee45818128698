// TDBEdit: shows a field of the current record, follows the record, writes what the clerk types.
#include "fixtures/GuiTest.h"
#include "platform/forms/DBCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "tools/tablemaker/TableMaker.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class DBEditTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // Two instalments are made: Rossi, due 5 March 2027, 150.5, and Verdi, due 5 April 2027,
        // 200.
        tablemaker::makeInstalments(dir.path(), {{{"Cognome", "Rossi"}, {"Fdata", QDate(2027, 3, 5)}, {"Irata", 150.5}},
                                                 {{"Cognome", "Verdi"}, {"Fdata", QDate(2027, 4, 5)}, {"Irata", 200}}});

        form = std::make_unique<TForm>(QStringLiteral("Form16"));
        form->SetClientSize(400, 200);
        table = new TTable(form.get(), QStringLiteral("Table1"));
        table->SetTableName(QStringLiteral("paga1.db"));
        // A size of 50 is what the surname edit must take as its maximum length.
        new TStringField(table, QStringLiteral("Cognome"), 50);
        new TDateField(table, QStringLiteral("Fdata"));
        new TFloatField(table, QStringLiteral("Irata"));
        source = new TDataSource(form.get(), QStringLiteral("DataSource1"));
        source->SetDataSet(table);
        // The field names differ in case from the table's fields (cognome, FDATA, irata), so
        // binding must ignore case.
        surname = Edit("DBEdit1", "cognome", 10);
        due = Edit("DBEdit4", "FDATA", 40);
        amount = Edit("DBEdit6", "irata", 70);
        // The edits are bound before the table opens, and opening must fill them with the first
        // record.
        table->Open();
        form->Show();
        ASSERT_TRUE(WaitForActive(form.get()));
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(previous);
        GuiTest::TearDown();
    }
    TDBEdit *Edit(const char *name, const char *field, int top) {
        auto *edit = new TDBEdit(form.get(), QString::fromLatin1(name));
        edit->SetBounds(10, top, 200, 21);
        edit->SetDataSource(source);
        edit->SetDataField(QString::fromLatin1(field));
        return edit;
    }
    QStringList Shown() const { return {surname->Text(), due->Text(), amount->Text()}; }
    // Ctrl+A selects the whole text, so the typing replaces it instead of adding to it.
    void Retype(TDBEdit *edit, const QString &text) {
        edit->SetFocus();
        ASSERT_TRUE(WaitForFocus(edit));
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, text);
    }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<TForm> form;
    TTable *table = nullptr;
    TDataSource *source = nullptr;
    TDBEdit *surname = nullptr, *due = nullptr, *amount = nullptr;
};

TEST_F(DBEditTest, ShowsTheCurrentRecordAndFollowsIt) {
    // Dates show as dd/MM/yy and amounts with a decimal comma. 200 shows with no decimals.
    EXPECT_EQ(Shown(), QStringList({"Rossi", "05/03/27", "150,5"}));
    EXPECT_EQ(surname->maxLength(), 50);
    table->Next();
    EXPECT_EQ(Shown(), QStringList({"Verdi", "05/04/27", "200"}));
    // Deleting Verdi leaves Rossi current. Deleting Rossi empties the table, so all three edits go
    // blank.
    table->Delete();
    EXPECT_EQ(Shown(), QStringList({"Rossi", "05/03/27", "150,5"}));
    table->Delete();
    EXPECT_EQ(Shown(), QStringList({"", "", ""}));
    table->Close();
    // A closed table leaves the edits read-only.
    EXPECT_TRUE(surname->isReadOnly());
}

TEST_F(DBEditTest, UnboundOrUnknownFieldShowsNothingAndTakesNoTyping) {
    // An unknown field name and a missing data source both leave an edit with nothing shown, no
    // field, and no typing taken.
    auto *unknown = Edit("DBEdit9", "nofield", 100);
    auto *unbound = new TDBEdit(form.get(), QStringLiteral("DBEdit8"));
    for (TDBEdit *edit : {unknown, unbound}) {
        EXPECT_EQ(edit->Text(), QString());
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->Field(), nullptr);
    }
}

TEST_F(DBEditTest, TypedTextsReachTheRecordAndArePostedWithIt) {
    // Given no answers, this counts the message boxes. None may appear while valid texts are
    // posted.
    BoxAnswer none(QStringList{});
    Retype(surname, "Bianchi");
    // The first typed character already puts the table into edit state.
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    Retype(due, "06/03/27");
    Retype(amount, "99,5");
    surname->SetFocus(); // leaving the amount writes it
    table->Next();       // what a grid does when it moves: the edit is posted
    // Back on the first record, the edited Rossi row must show all three typed values.
    table->First();
    EXPECT_EQ(Shown(), QStringList({"Bianchi", "06/03/27", "99,5"}));
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(DBEditTest, LeavingWithATextThatIsNoDateShowsTheErrorAndKeepsTheFocus) {
    BoxAnswer ok(QStringLiteral("OK"));
    // 31/02/27 has no such day, so leaving the edit must fail.
    Retype(due, "31/02/27");
    surname->SetFocus();
    ASSERT_TRUE(ok.WaitAnswered());
    EXPECT_EQ(ok.Last().text, QStringLiteral("'31/02/27' is not a valid date."));
    // The focus returns to the date edit after the box is answered.
    EXPECT_TRUE(WaitForFocus(due));
    // Cancelling the record brings back the stored date.
    table->Cancel();
    EXPECT_EQ(due->Text(), QStringLiteral("05/03/27"));
}

// Escape takes back what was typed since the edit last showed its field and is used up by it; with nothing
// typed it goes on to the window's cancel button.
TEST_F(DBEditTest, EscapeAbandonsTheTypingThenGoesOnToTheCancelButton) {
    auto *cancel = new TButton(form.get(), QStringLiteral("Button1"));
    cancel->SetBounds(250, 10, 75, 25);
    // As the cancel button, it is what Escape reaches once the edit no longer uses the key.
    cancel->SetCancel(true);
    int cancelled = 0;
    cancel->OnClick = [&cancelled](QObject *) { ++cancelled; };
    cancel->show();

    Retype(surname, "Bianchi");
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    // The first Escape restores Rossi, selects it, returns the table to browse state, and does not
    // reach the button.
    PressEscape(surname);
    EXPECT_EQ(surname->Text(), QStringLiteral("Rossi"));
    EXPECT_EQ(surname->selectedText(), QStringLiteral("Rossi"));
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(cancelled, 0);
    // With nothing typed since, Escape goes on and clicks the cancel button.
    PressEscape(surname);
    EXPECT_EQ(cancelled, 1);
}

// A change the record already holds from another edit stays: only the field of the edit goes back.
TEST_F(DBEditTest, EscapeKeepsWhatOtherEditsChangedInTheRecord) {
    Retype(due, "06/03/27");
    Retype(surname, "Rossix");
    // The typed surname is already in the record while the edit still has the focus.
    EXPECT_EQ(table->FieldByName(QStringLiteral("Cognome"))->AsString(), QStringLiteral("Rossix"));
    PressEscape(surname);
    EXPECT_EQ(Shown(), QStringList({"Rossi", "06/03/27", "150,5"}));
    // The date typed earlier keeps the record modified after the surname is taken back.
    EXPECT_TRUE(table->Modified());
    table->Post();
    // Reading back after the post shows that the file holds the restored surname with the new
    // date.
    table->Refresh();
    EXPECT_EQ(Shown(), QStringList({"Rossi", "06/03/27", "150,5"}));
}

} // namespace
