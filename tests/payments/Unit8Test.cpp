// The instalment archive: its grid, the due-date view, the surname search, the lock and deleting.
#include "PaymentsTestSupport.h"
#include "platform/forms/Dialogs.h"

#include <QDir>
#include <QTest>

namespace {

// The surnames the grid shows, top to bottom.
QStringList GridSurnames() {
    // Reads column 0 for each row up to VisibleRowCount, so the list follows whatever order and
    // filter the grid has at that moment.
    QStringList surnames;
    for (int row = 0; row < Form8->DBGrid1->VisibleRowCount(); ++row)
        surnames << Form8->DBGrid1->CellText(row, 0);
    return surnames;
}

// Replaces the mask edit's text with the given date and clicks Button1. A valid date switches the
// grid to the due-date view; a date that does not exist brings up a message box instead.
void ShowDueUpTo(const QString &typed) {
    Retype(Form8->MaskEdit1, typed);
    Click(Form8->Button1);
}

// Taken once at static initialisation. Every fixture due date and every expected date text is an
// offset from it, so the expected orders hold on any day the suite runs.
const QDate Today = QDate::currentDate();

} // namespace

// The base SetUp builds the instalments table from Instalments(), then the archive window is
// opened over it. Each test therefore starts on Form8 with all five records shown and the lock
// shut.
class Archive : public PaymentsFixture {
protected:
    // Stored order is Verdi, Antichi, Rossi, Bianchi, Neri, with due dates today+30, 31/12/1984,
    // today+20, today and today+1. Only Verdi is given amounts, a first name and an article; the
    // others take the helper's defaults.
    QList<tablemaker::Record> Instalments() const override {
        return {Instalment("Verdi", Today.addDays(30), 120, 360, "Luca", "Chitarra"),
                Instalment("Antichi", QDate(1984, 12, 31)), Instalment("Rossi", Today.addDays(20)),
                Instalment("Bianchi", Today), Instalment("Neri", Today.addDays(1))};
    }
    // The base SetUp runs first so the table files exist before OpenArchive reads them.
    void SetUp() override {
        PaymentsFixture::SetUp();
        OpenArchive();
    }
};

TEST_F(Archive, GridShowsTheFieldsWithTheirTitlesDatesAndNumbers) {
    const QStringList titles = {"Cognome",
                                "Nome",
                                "Importo Dovuto",
                                "Articolo",
                                "Importo Totale Acquisto",
                                "Inizio Debito",
                                "Fine Debito",
                                "Dati Anagrafici (INDIRIZZO TELEFONO N.CARTA IDENTITA')",
                                "Residuo"};
    // ASSERT stops the test before ColumnTitle is asked for columns the grid does not have.
    ASSERT_EQ(Form8->DBGrid1->ColumnCount(), titles.size());
    for (int column = 0; column < titles.size(); ++column)
        EXPECT_EQ(Form8->DBGrid1->ColumnTitle(column), titles[column]);
    // Row 0 is Verdi, the first record as stored, because the window opens in file order. "1000",
    // "10/01/26" and "Via Roma 1" are not passed to Instalment, so they are the helper's defaults.
    const QStringList first = {
        "Verdi", "Luca", "120", "Chitarra", "1000", "10/01/26", DateToStr(Today.addDays(30)), "Via Roma 1", "360"};
    for (int column = 0; column < first.size(); ++column)
        EXPECT_EQ(Form8->DBGrid1->CellText(0, column), first[column]);
    EXPECT_GT(Form8->DBGrid1->ColumnWidth(0), Form8->DBGrid1->ColumnWidth(2));
    // The due-date field starts at today, which is why an empty typed value in a later test means
    // today.
    EXPECT_EQ(Form8->MaskEdit1->Text(), DateToStr(Today));
    EXPECT_FALSE(Form8->DBNavigator1->Enabled());
    // Together with the disabled navigator, bloccato being 1 shows the window opens with the lock
    // shut.
    EXPECT_EQ(bloccato, 1);
}

// With QV_DOCS_DIR set, the archive showing what is due within three weeks is written there as
// payments-archive.png.
TEST_F(Archive, SitsBelowTheToolbarAndShowsTheInstalmentsDue) {
    EXPECT_EQ(Form8->Left(), 0);
    EXPECT_EQ(Form8->Top(), 50);
    EXPECT_EQ(Form8->Label1->Caption(), QStringLiteral("Gestione Verifica Pagamenti"));
    // With today+20 the view holds Bianchi (today), Neri (today+1) and Rossi (today+20). The bound
    // is inclusive, Verdi at today+30 is left out, and the rows run by due date.
    ShowDueUpTo(DateToStr(Today.addDays(20)));
    EXPECT_EQ(GridSurnames(), QStringList({"Bianchi", "Neri", "Rossi"}));
    // An unset variable yields an empty string, which skips the screenshot.
    const QString docs = qEnvironmentVariable("QV_DOCS_DIR");
    if (!docs.isEmpty()) {
        EXPECT_TRUE(Form8->grab().save(QDir(docs).filePath(QStringLiteral("payments-archive.png"))));
    }
}

TEST_F(Archive, DueDateViewShowsWhatIsDueUpToTheDateOldestFirst) {
    // Each case enters the view, checks the rows and the button swap, then clicks Button2 to
    // return to all five records. That way the next case starts from the same state.
    const struct {
        const char *name;
        QString typed; // empty: the date the window put there
        QStringList shown;
    } cases[] = {
        {"today", "", {"Bianchi"}},
        {"a due date itself", DateToStr(Today.addDays(20)), {"Bianchi", "Neri", "Rossi"}},
        {"before every instalment", DateToStr(Today.addDays(-1)), {}},
        // The year is taken in this century; nothing due before 1985 is ever shown.
        {"a year typed as 84", "31/12/84", {"Bianchi", "Neri", "Rossi", "Verdi"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Collects any message box shown while it is in scope; the count check below requires that
        // a valid date shows none.
        BoxAnswer none(QStringList{});
        // An empty value clicks Button1 on the untouched field, which still holds today, so only
        // Bianchi shows.
        if (c.typed.isEmpty())
            Click(Form8->Button1);
        else
            ShowDueUpTo(c.typed);
        EXPECT_EQ(GridSurnames(), c.shown);
        EXPECT_FALSE(Form8->Button1->Visible());
        EXPECT_TRUE(Form8->Button2->Visible());
        EXPECT_TRUE(Form8->DBNavigator1->Enabled());
        EXPECT_EQ(none.Count(), 0);

        // Button2 undoes the view: all five rows return, the buttons swap back and the navigator
        // is disabled again.
        Click(Form8->Button2);
        EXPECT_EQ(GridSurnames().size(), 5);
        EXPECT_TRUE(Form8->Button1->Visible());
        EXPECT_FALSE(Form8->Button2->Visible());
        EXPECT_FALSE(Form8->DBNavigator1->Enabled());
    }
}

TEST_F(Archive, ADateThatDoesNotExistChangesNothingButTheOrder) {
    BoxAnswer ok;
    ShowDueUpTo("31/02/27");
    // ASSERT so the text is not read from an empty list of boxes.
    ASSERT_TRUE(ok.WaitAnswered());
    EXPECT_EQ(ok.Last().text, QStringLiteral("'31/02/27' is not a valid date."));
    // The box leaves the archive unfiltered but in surname order, Antichi first, where opening
    // showed file order with Verdi first.
    EXPECT_EQ(GridSurnames(), QStringList({"Antichi", "Bianchi", "Neri", "Rossi", "Verdi"}));
    EXPECT_TRUE(Form8->Button1->Visible());
    EXPECT_FALSE(Form8->DBNavigator1->Enabled());
    EXPECT_EQ(Form8->Table1->State(), TDataSetState::dsBrowse);
}

TEST_F(Archive, SurnameSearchFindsTheFirstAtOrAfterTheText) {
    const struct {
        QString typed;
        QString found;
    } cases[] = {{"", "Antichi"}, {"Ro", "Rossi"}, {"Zorzi", "Verdi"}, {"Bianchi", "Bianchi"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Click(Form8->Edit1); // a click empties the field
        EXPECT_EQ(Form8->Edit1->Text(), QString());
        Type(Form8->Edit1, c.typed);
        Click(Form8->Button3);
        EXPECT_EQ(CurrentSurname(), c.found);
        // Both the table's current record and the grid's current row must show the found surname.
        EXPECT_EQ(Form8->DBGrid1->CellText(Form8->DBGrid1->CurrentRow(), 0), c.found);
    }
}

TEST_F(Archive, SearchInTheDueDateViewLooksThroughTheWholeArchive) {
    // The untouched date is today, so only Bianchi is in view and Verdi is outside it.
    Click(Form8->Button1);
    Click(Form8->Edit1);
    Type(Form8->Edit1, "Verdi");
    Click(Form8->Button3);
    EXPECT_EQ(CurrentSurname(), QStringLiteral("Verdi"));
    // After the search the table holds all five records again, yet Button2 stays visible.
    EXPECT_EQ(Form8->Table1->RecordCount(), 5);
    EXPECT_TRUE(Form8->Button2->Visible());
}

TEST_F(Archive, LockOpensAndShutsAgainWhenAnotherWindowOfTheProgramBecomesActive) {
    const struct {
        const char *name;
        QWidget *opener;
        TForm *window;
    } cases[] = {{"plan entry", Form8->Button4, Form15}, {"letter", Form8->Button5, Form16}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first click opens the lock: bloccato becomes 0, the navigator is enabled and the
        // grid takes the editing options.
        Click(Form8->SpeedButton1);
        EXPECT_EQ(bloccato, 0);
        EXPECT_TRUE(Form8->DBNavigator1->Enabled());
        EXPECT_EQ(Form8->DBGrid1->Options(), TForm8::EditingOptions);
        // Inside the modal window the lock is already shut and the grid read-only. Another window
        // of the program becoming active is enough to shut it.
        ShowModalFrom(c.opener, c.window, [&] {
            EXPECT_EQ(bloccato, 1);
            EXPECT_EQ(Form8->DBGrid1->Options(), TForm8::ReadOnlyOptions);
            c.window->Close();
        });
        // Waits for Form8 to become active again after the modal closes; the lock must stay shut.
        EXPECT_TRUE(WaitForActive(Form8));
        EXPECT_EQ(bloccato, 1);
        EXPECT_FALSE(Form8->DBNavigator1->Enabled());
    }
    // Shut by hand.
    Click(Form8->SpeedButton1);
    // The first of these two clicks opens the lock and the second shuts it, returning the grid to
    // read-only.
    Click(Form8->SpeedButton1);
    EXPECT_EQ(bloccato, 1);
    EXPECT_FALSE(Form8->DBNavigator1->Enabled());
    EXPECT_EQ(Form8->DBGrid1->Options(), TForm8::ReadOnlyOptions);
}

TEST_F(Archive, NavigatorDeletesInTheDueDateViewOnceThenNeedsTheViewOrTheLock) {
    ShowDueUpTo(DateToStr(Today.addDays(20)));
    ASSERT_EQ(GridSurnames(), QStringList({"Bianchi", "Neri", "Rossi"}));
    {
        // Scoped by the braces so it stops answering before the next box in this test.
        BoxAnswer cancel(QStringLiteral("Cancel"));
        // Cancel keeps all five records stored. The view is still left with the navigator disabled
        // and the date reset to today.
        Click(Form8->DBNavigator1->Button(nbDelete));
        ASSERT_EQ(cancel.Count(), 1);
        EXPECT_EQ(cancel.Last().text, QStringLiteral("Delete record?"));
    }
    EXPECT_EQ(Stored().size(), 5);
    EXPECT_FALSE(Form8->DBNavigator1->Enabled());
    EXPECT_EQ(Form8->MaskEdit1->Text(), DateToStr(Today));

    // Back into the view (the box put today's date back): the navigator works again.
    Click(Form8->Button2);
    ShowDueUpTo(DateToStr(Today.addDays(20)));
    BoxAnswer ok(QStringLiteral("OK"));
    Click(Form8->DBNavigator1->Button(nbDelete));
    ASSERT_EQ(ok.Count(), 1);
    // Bianchi, the current row in the view, is removed and the other records keep their stored
    // order.
    EXPECT_EQ(StoredSurnames(), QStringList({"Verdi", "Antichi", "Rossi", "Neri"}));
    // The grid stays filtered after the delete, but the navigator is disabled and the date reset,
    // so a second delete needs the view re-entered or the lock opened.
    EXPECT_EQ(GridSurnames(), QStringList({"Neri", "Rossi"}));
    EXPECT_FALSE(Form8->DBNavigator1->Enabled());
    EXPECT_EQ(Form8->MaskEdit1->Text(), DateToStr(Today));
}

TEST_F(Archive, CtrlDeleteInTheGridAsksAndDeletesWithTheLockShut) {
    const struct {
        QString answer;
        int left;
    } cases[] = {{"Cancel", 5}, {"OK", 4}};
    for (const auto &c : cases) {
        BoxAnswer answer(c.answer);
        PressKey(Form8->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().text, QStringLiteral("Delete record?"));
        EXPECT_EQ(Stored().size(), c.left);
    }
    // Antichi is now first stored, so the deleted record was Verdi, the current row since opening.
    EXPECT_EQ(StoredSurnames().first(), QStringLiteral("Antichi"));
}

// The table has been open since start-up: each view and each search reads the file as it is then, or
// says why it cannot and leaves the archive as it was.
TEST_F(Archive, EachViewAndSearchReadsTheFileAsItIsThenOrSaysWhyNot) {
    // For the changes expected to succeed, the view at today shows only Gialli, and the search
    // shows both in surname order.
    const QList<tablemaker::Record> mended = {Instalment("Zeta", Today.addDays(100)), Instalment("Gialli", Today)};
    const QList<FileChange> changes = FileChangesInTurn(*folder, Table::Instalments, mended);
    const struct {
        const char *name;
        QWidget *button;
        QStringList shown;
    } actions[] = {{"view", Form8->Button1, {"Gialli"}}, {"search", Form8->Button3, {"Gialli", "Zeta"}}};
    for (const auto &action : actions) {
        for (const auto &change : changes) {
            SCOPED_TRACE(std::string(action.name) + ", file " + change.name);
            // Saved so a failing change can be checked to leave the grid as it was.
            const QStringList shownBefore = GridSurnames();
            change.change();
            // The grid, reading a file damaged under it as the click takes the focus, may say so first.
            BoxAnswer ok(QStringList{QStringLiteral("OK"), QStringLiteral("OK")});
            Click(action.button);
            if (change.box.isEmpty()) {
                EXPECT_EQ(ok.Count(), 0);
                EXPECT_EQ(GridSurnames(), action.shown);
                // Back to the whole archive for the next view.
                if (Form8->Button2->Visible())
                    Click(Form8->Button2);
            } else {
                // At least one box must appear, none unexpected, and each must contain the
                // change's expected text.
                ASSERT_GE(ok.Count(), 1);
                EXPECT_EQ(ok.Unexpected(), 0);
                for (const SeenBox &box : ok.Seen())
                    EXPECT_TRUE(box.text.contains(change.box)) << box.text.toStdString();
                EXPECT_EQ(GridSurnames(), shownBefore);
                EXPECT_TRUE(Form8->Button1->Visible());
            }
        }
    }
}

// A view or a search that fails at its index leaves the archive as it was: grid, range, record and
// buttons.
TEST_F(Archive, AViewOrSearchThatFailsOnAMissingIndexLeavesTheArchiveAsItWas) {
    const auto search = [](const QString &surname) {
        Retype(Form8->Edit1, surname);
        Click(Form8->Button3);
    };
    const auto showDue = [] { ShowDueUpTo(DateToStr(Today.addDays(20))); };
    const struct {
        const char *name;
        std::function<void()> before;
        bool inView; // the due-date view shown before
        const char *dropped;
        std::function<void()> act;
        QString box;
    } cases[] = {
        {"search in the due-date view", showDue, true, "Cognome", [&] { search("Verdi"); },
         "No index for fields 'cognome'"},
        {"due-date view after a search", [&] { search("Neri"); }, false, "Fdata", showDue,
         "No index for fields 'fdata'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The table is rebuilt for each case because the previous case dropped one of its indexes.
        folder->Make(Table::Instalments, Instalments());
        if (Form8->Button2->Visible())
            Click(Form8->Button2);
        c.before();
        // Row 1 is made current so that the check on an unchanged current record is not met by the
        // first row by default.
        ClickAt(Form8->DBGrid1->viewport(), Form8->DBGrid1->CellRect(1, 0).center());
        const QStringList shown = GridSurnames();
        const QString current = CurrentSurname();
        const int count = Form8->Table1->RecordCount();
        // The index is dropped only after the state is captured, so the act below is the step that
        // meets the missing index.
        folder->DropIndex(Table::Instalments, c.dropped);

        BoxAnswer ok;
        c.act();
        ASSERT_EQ(ok.Count(), 1);
        EXPECT_EQ(ok.Last().text, c.box);
        EXPECT_EQ(GridSurnames(), shown);
        EXPECT_EQ(CurrentSurname(), current);
        EXPECT_EQ(Form8->Table1->RecordCount(), count);
        EXPECT_EQ(Form8->Button2->Visible(), c.inView);
        EXPECT_EQ(Form8->Button1->Visible(), !c.inView);
    }
}

// Reading the file afresh never drops what the clerk typed into the grid: the record is stored first.
TEST_F(Archive, ASearchStoresTheRecordBeingEditedInTheGridFirst) {
    Click(Form8->SpeedButton1);
    // Row 0, column 1 is Verdi's first name, Luca.
    ClickAt(Form8->DBGrid1->viewport(), Form8->DBGrid1->CellRect(0, 1).center());
    Type(Form8->DBGrid1, QStringLiteral("Marco"));
    PressEnter(Form8->DBGrid1);
    // The typed name is still in the record buffer and not yet posted.
    ASSERT_EQ(Form8->Table1->State(), TDataSetState::dsEdit);
    Click(Form8->Edit1);
    Type(Form8->Edit1, QStringLiteral("Verdi"));
    Click(Form8->Button3);
    // The search posted the edit before reading again: the table is back in browse state, and both
    // the file and the field hold Marco.
    EXPECT_EQ(Form8->Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored().first().value(QStringLiteral("Nome")).toString(), QStringLiteral("Marco"));
    EXPECT_EQ(Form8->Table1Nome->AsString(), QStringLiteral("Marco"));
}
