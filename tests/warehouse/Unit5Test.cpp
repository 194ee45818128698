// The stock-unload dialog, opened with "Scarica" on the main window.
#include "warehouse/Unit5.h"
#include "StockDialogs.h"
#include "fixtures/ProgramFixture.h"

using tablemaker::Table;

// The fixture adds a helper that reads the QUANTITA column of the book with the given code.
class UnloadDialog : public ProgramFixture {
protected:
    double BookPieces(const QString &code) const {
        return folder->Value(Table::Books, "CODICE", code, "QUANTITA").toDouble();
    }
};

// Unloading 8 from 5 leaves -3, with no box raised and with the label showing the negative count.
TEST_F(UnloadDialog, TakesThePiecesAwayBelowZeroWithoutAWord) {
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 1, 5)});
    TypeCode("B1");
    BoxAnswer none(QStringList{});
    ShowModalFrom(Form1->Button3, Form5, [] {
        TypeIntoSpin(Form5->SpinEdit1, "8");
        Click(Form5->BitBtn1);
    });
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(BookPieces("B1"), -3.0);
    EXPECT_EQ(Form1->Label9->Caption(), "-3");
    EXPECT_TRUE(EditHasFocusAgain());
    EXPECT_EQ(none.Count(), 0);
}

// The cases share one folder and run in order, each clicking OK without typing, so each found
// record loses the default single piece. X comes from the books (1 to 0), then S1 goes 4 to 3,
// then A1 goes 7 to 6, and Z changes nothing.
TEST_F(UnloadDialog, SearchesBooksThenInstrumentsThenAccessories) {
    const struct {
        const char *code;
        double books, instruments, accessories;
        const char *label9;
    } cases[] = {
        {"X", 0, 4, 7, "0"},  // books and accessories hold it: the books record
        {"S1", 0, 3, 7, "3"}, // instruments only
        {"A1", 0, 3, 6, "6"}, // accessories only
        {"Z", 0, 3, 6, ""},   // nowhere: nothing changes
    };
    folder->Make(Table::Books, {Book("X", "Tosca", "Puccini", 1, 1)});
    folder->Make(Table::Instruments, {Instrument("S1", "Yamaha", "Chitarra", "C40", 1, 4)});
    folder->Make(Table::Accessories, {Accessory("X", "Ernie Ball", "Corde", "", "", "", 8, 7),
                                      Accessory("A1", "Dunlop", "Plettri", "", "", "", 1, 7)});
    for (const auto &c : cases) {
        // Each failure is tagged with the code of the case that produced it.
        SCOPED_TRACE(c.code);
        TypeCode(c.code);
        ShowModalFrom(Form1->Button3, Form5, [] { Click(Form5->BitBtn1); });
        EXPECT_EQ(BookPieces("X"), c.books);
        EXPECT_EQ(folder->Value(Table::Instruments, "Codice", "S1", "Quantita").toDouble(), c.instruments);
        // The first accessory also holds code X but stays at 7 throughout, which shows the books
        // record took precedence.
        EXPECT_EQ(folder->Records(Table::Accessories)[0].value("Quantita").toDouble(), 7.0);
        EXPECT_EQ(folder->Records(Table::Accessories)[1].value("Quantita").toDouble(), c.accessories);
        EXPECT_EQ(Form1->Label9->Caption(), c.label9);
    }
}

// The clerk types the count without first clicking into the field, then clicks "Ok": every showing must
// put the focus there, whatever was clicked at the showing before.
TEST_F(UnloadDialog, EveryShowingTakesTheCountTypedStraightAway) {
    // Three showings in a row on one record: 20 - 3 = 17, 17 - 5 = 12, 12 - 4 = 8.
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 1, 20)});
    TypeCode("B1");
    const struct {
        QString typed;
        double count;
    } showings[] = {{"3", 17}, {"5", 12}, {"4", 8}};
    for (const auto &showing : showings) {
        QString shown, selected;
        ShowModalFrom(Form1->Button3, Form5, [&] {
            WaitForFocus(Form5->SpinEdit1, 2000);
            shown = Form5->SpinEdit1->Text();
            selected = Form5->SpinEdit1->selectedText();
            Type(nullptr, showing.typed);
            Click(Form5->BitBtn1);
        });
        EXPECT_EQ(selected, shown);
        EXPECT_EQ(BookPieces("B1"), showing.count) << showing.typed.toStdString();
        EXPECT_EQ(Form1->Label9->Caption(), FloatToStr(showing.count));
    }
}

// The caption is read before and after each of two confirmations. It has an apostrophe only until
// the first OK, then keeps the grave accent, even though the code "NESSUNO" is found in no table.
TEST_F(UnloadDialog, PromptTakesTheGraveAccentAtTheFirstConfirmation) {
    QStringList prompts;
    const auto showAndConfirm = [&prompts] {
        ShowModalFrom(Form1->Button3, Form5, [&prompts] {
            prompts.append(Form5->Label1->Caption());
            Click(Form5->BitBtn1);
        });
        prompts.append(Form5->Label1->Caption());
    };
    TypeCode("NESSUNO");
    showAndConfirm();
    showAndConfirm();
    EXPECT_EQ(prompts, (QStringList{"NUMERO DI UNITA' DA SCARICARE", "NUMERO DI UNITA` DA SCARICARE",
                                    "NUMERO DI UNITA` DA SCARICARE", "NUMERO DI UNITA` DA SCARICARE"}));
}

// Form5 has no default button and its OK has no modal result, so Enter leaves the dialog open. The
// cancel afterwards keeps the typed 2 and the unchanged prompt, since no confirmation happened.
TEST_F(UnloadDialog, EnterInTheSpinFieldDoesNothingAndCancelKeepsThePrompt) {
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 1, 5)});
    TypeCode("B1");
    bool stillOpen = false;
    ShowModalFrom(Form1->Button3, Form5, [&] {
        TypeIntoSpin(Form5->SpinEdit1, "2");
        PressEnter(Form5->SpinEdit1);
        // Lets the Enter key be processed before checking whether the dialog is still visible.
        QApplication::processEvents();
        stillOpen = Form5->isVisible();
        Click(Form5->BitBtn2);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(BookPieces("B1"), 5.0);
    EXPECT_EQ(Form5->Label1->Caption(), "NUMERO DI UNITA' DA SCARICARE");
    EXPECT_EQ(Form5->SpinEdit1->Text(), "2");
    EXPECT_EQ(Form5->DefaultButton(), nullptr);
    EXPECT_EQ(Form5->BitBtn1->ModalResult(), mrNone);
    EXPECT_TRUE(EditHasFocusAgain());
}

// In Form5 the tab order is spin field, then Cancel, then OK.
TEST_F(UnloadDialog, TabGoesFromTheSpinFieldToCancelAndOk) {
    const QList<QWidget *> expected{Form5->SpinEdit1, Form5->BitBtn2, Form5->BitBtn1};
    QList<QWidget *> order;
    ShowModalFrom(Form1->Button3, Form5, [&] {
        Form5->SpinEdit1->SetFocus();
        // The focus arrives a moment after the dialog shows; wait for each stop, then record where it is.
        for (QWidget *stop : expected) {
            WaitForFocus(stop, 2000);
            order.append(QApplication::focusWidget());
            PressTab();
        }
        PressEscape(Form5);
    });
    EXPECT_EQ(order, expected);
}

// Without a modal result the dialog stays open after the error: the clerk may try again or cancel.
TEST_F(UnloadDialog, MissingBooksTableLeavesTheDialogOpen) {
    folder->Make(Table::Instruments, {Instrument("S1", "Yamaha", "Chitarra", "C40", 1, 2)});
    folder->Remove("LIBRI.db");
    TypeCode("S1");
    BoxAnswer ok;
    bool openAfterError = false;
    ShowModalFrom(Form1->Button3, Form5, [&] {
        TypeIntoSpin(Form5->SpinEdit1, "3");
        Click(Form5->BitBtn1);
        // The visibility is read right after OK returns and before the cancel below closes the
        // dialog.
        openAfterError = Form5->isVisible();
        Click(Form5->BitBtn2);
    });
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_TRUE(ok.Last().text.contains("LIBRI.db")) << ok.Last().text.toStdString();
    EXPECT_TRUE(openAfterError);
    EXPECT_EQ(Form5->SpinEdit1->Text(), "3");
    EXPECT_EQ(folder->Value(Table::Instruments, "Codice", "S1", "Quantita").toDouble(), 2.0);
    EXPECT_EQ(Form1->Label9->Caption(), "");
}
