// TMaskEdit: the number masks and the date mask, typed as the clerk types; text read back with and without
// blanks; the text set by the program; leaving a date without its year; Esc; OnClick, OnChange, OnExit.
#include "fixtures/GuiTest.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

#include <QTest>

namespace {

// Ten digit places with a space as the blank; the cases below show that the 0 after the first
// semicolon makes Text drop trailing blanks, while 1 keeps them.
const QString PriceMask = QStringLiteral("9999999999;0; ");
const QString QuantityMask = QStringLiteral("9999999999;1; ");
const QString InstalmentMask = QStringLiteral("99999999999;1; ");
// The tests below show that day and month may stay blank while a changed date cannot be left
// without both year places; EditText shows blank places as underscores.
const QString DateMask = QStringLiteral("!99/99/00;1;_");

// Expected trailing blanks, e.g. blanks(7) after "007" fills a ten-place mask.
QString blanks(int count) {
    return QString(count, QLatin1Char(' '));
}

// One form with the masked edit, a plain edit to tab to and a button; the counters record what the
// handlers saw.
class MaskEditTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        form = std::make_unique<TForm>(QStringLiteral("Form15"));
        form->SetClientSize(400, 200);
        edit = new TMaskEdit(form.get(), QStringLiteral("MaskEdit1"));
        edit->SetBounds(10, 10, 121, 21);
        other = new TEdit(form.get(), QStringLiteral("Edit1"));
        other->SetBounds(10, 40, 121, 21);
        button = new TButton(form.get(), QStringLiteral("Button1"));
        button->SetBounds(10, 80, 75, 25);
        // presses stays zero when a leave is refused, which shows a click that is refused never
        // reaches the button.
        button->OnClick = [this](QObject *) { ++presses; };
        // As the windows' click handlers do.
        edit->OnClick = [this](QObject *) { edit->SelectAll(); };
        // Records Text, not EditText, so expected lists use the form read back.
        edit->OnChange = [this](QObject *) { changes << edit->Text(); };
        edit->OnExit = [this](QObject *) { ++exits; };
        form->Show();
        ASSERT_TRUE(WaitForActive(form.get()));
    }
    void TearDown() override {
        form.reset();
        GuiTest::TearDown();
    }
    // Max length is set together with the mask because the cases reuse one edit.
    void UseMask(const QString &mask, int maxLength) {
        edit->SetEditMask(mask);
        edit->SetMaxLength(maxLength);
    }
    // Clicks into the edit (its handler selects everything) and types over it.
    void ClickAndType(const QString &keys) {
        Click(edit);
        // Waits for the focus so no keys are typed before the edit can take them.
        ASSERT_TRUE(WaitForFocus(edit));
        Type(edit, keys);
    }
    std::unique_ptr<TForm> form;
    TMaskEdit *edit = nullptr;
    TEdit *other = nullptr;
    TButton *button = nullptr;
    QStringList changes;
    int presses = 0;
    int exits = 0;
};

TEST_F(MaskEditTest, NumberMasksTakeDigitsOnlyAndReadBackWithOrWithoutBlanks) {
    const struct {
        QString mask;
        int maxLength;
        const char *keys;
        QString shown;
        QString text;
    } cases[] = {
        {PriceMask, 10, "007", "007" + blanks(7), "007"},
        {QuantityMask, 10, "007", "007" + blanks(7), "007" + blanks(7)},
        {InstalmentMask, 11, "1500", "1500" + blanks(7), "1500" + blanks(7)},
        {PriceMask, 10, "-1a2,5.+ 3", "1253" + blanks(6), "1253"},
        {PriceMask, 10, "123456789012", "1234567890", "1234567890"},
        {InstalmentMask, 11, "123456789012", "12345678901", "12345678901"},
    };
    // Non-digits are skipped without taking a place, so "-1a2,5.+ 3" keeps 1, 2, 5 and 3; keys
    // past the last place are dropped, so twelve digits keep ten or eleven.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask.toStdString() + " typed " + c.keys);
        UseMask(c.mask, c.maxLength);
        // Resets the text before each case so every case types over a known value.
        edit->SetText(QStringLiteral("0"));
        ClickAndType(QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->EditText(), c.shown);
        EXPECT_EQ(edit->Text(), c.text);
        // Typing never changes the max length set with the mask.
        EXPECT_EQ(edit->MaxLength(), c.maxLength);
    }
}

TEST_F(MaskEditTest, ZeroSetByTheProgramShowsTheDigitThenBlanks) {
    const struct {
        QString mask;
        QString shown;
        QString text;
        QString emptied; // read back once every digit is deleted
    } cases[] = {
        {PriceMask, "0" + blanks(9), "0", ""},
        {QuantityMask, "0" + blanks(9), "0" + blanks(9), blanks(10)},
        {InstalmentMask, "0" + blanks(10), "0" + blanks(10), blanks(11)},
    };
    // Setting "0" fills the first place and blanks the rest; the trimming mask reads back "0" and,
    // once the digit is deleted, an empty text, while the others keep their full width.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask.toStdString());
        UseMask(c.mask, 10);
        changes.clear();
        edit->SetText(QStringLiteral("0"));
        EXPECT_EQ(edit->EditText(), c.shown);
        EXPECT_EQ(edit->Text(), c.text);
        // A text set by the program runs OnChange exactly once and leaves Modified false; only the
        // later keystroke sets it.
        EXPECT_EQ(changes, QStringList{c.text});
        EXPECT_FALSE(edit->Modified());

        // The click's handler selects everything, so one Delete blanks every place.
        Click(edit);
        PressKey(edit, Qt::Key_Delete);
        EXPECT_EQ(edit->Text(), c.emptied);
        EXPECT_TRUE(edit->Modified());
    }
}

TEST_F(MaskEditTest, DeletingBlanksAPositionWithoutMovingTheOthers) {
    UseMask(QuantityMask, 10);
    edit->SetText(QStringLiteral("123"));
    edit->SetFocus();
    ASSERT_TRUE(WaitForFocus(edit));
    // Position 2 is just after the "2"; Backspace blanks that place and moves to 1 without pulling
    // the "3" left.
    edit->setCursorPosition(2);
    PressKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "1 3" + blanks(7));
    EXPECT_EQ(edit->cursorPosition(), 1);
    PressKey(edit, Qt::Key_Home);
    // Delete at 0 blanks the place under the caret and leaves the caret there.
    PressKey(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), "  3" + blanks(7));
    EXPECT_EQ(edit->cursorPosition(), 0);
    // Typing at 0 fills the blank place instead of inserting.
    Type(edit, QStringLiteral("9"));
    EXPECT_EQ(edit->Text(), "9 3" + blanks(7));

    // A selection typed over is blanked first.
    edit->setSelection(1, 2);
    // The selection starts at place 1 and is 2 long, covering the blank and the "3"; both are
    // blanked, then the 4 fills place 1.
    Type(edit, QStringLiteral("4"));
    EXPECT_EQ(edit->Text(), "94" + blanks(8));
}

TEST_F(MaskEditTest, DateMaskShowsUnderscoresSkipsSeparatorsAndReadsBlanksAsSpaces) {
    UseMask(DateMask, 8);
    edit->SetText(QStringLiteral("  /  /  ")); // the design text
    // Text gives blank places back as spaces, with the separators kept.
    EXPECT_EQ(edit->EditText(), QStringLiteral("__/__/__"));
    EXPECT_EQ(edit->Text(), QStringLiteral("  /  /  "));

    edit->SetText(QStringLiteral("16/12/26"));
    EXPECT_EQ(edit->EditText(), QStringLiteral("16/12/26"));

    // Four digits fill day and month; the caret steps over each "/" without a key for it.
    ClickAndType(QStringLiteral("0103"));
    EXPECT_EQ(edit->EditText(), QStringLiteral("01/03/__"));
    EXPECT_EQ(edit->Text(), QStringLiteral("01/03/  "));
    Type(edit, QStringLiteral("27"));
    EXPECT_EQ(edit->Text(), QStringLiteral("01/03/27"));

    // Day and month may stay blank; the year alone completes the date.
    edit->setCursorPosition(0);
    PressKey(edit, Qt::Key_Delete);
    PressKey(edit, Qt::Key_Right);
    PressKey(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->EditText(), QStringLiteral("__/03/27"));
    EXPECT_EQ(edit->Text(), QStringLiteral("  /03/27"));
    PressTab(edit);
    EXPECT_TRUE(WaitForFocus(other));
    // Tab leaves because the year is whole; OnExit runs once.
    EXPECT_EQ(exits, 1);
}

TEST_F(MaskEditTest, LeavingAChangedDateWithoutBothYearDigitsIsRefusedAndKeepsTheFocus) {
    const QString shownError = QStringLiteral("Invalid input value.  Use escape key to abandon changes.");
    const struct {
        const char *name;
        const char *keys; // typed over the whole text
        // When set, the leave is tried by clicking the button, whose handler must then not run.
        bool byClickOnButton;
    } cases[] = {
        {"no year, by Tab", "1612", false},
        {"one year digit, by Tab", "16122", false},
        {"no year, by a click on a button", "1612", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UseMask(DateMask, 8);
        edit->SetText(QStringLiteral("16/12/26"));
        exits = 0;
        presses = 0;
        ClickAndType(QString::fromLatin1(c.keys));
        // Kept to check that the refused leave keeps the typed text untouched.
        const QString typed = edit->EditText();
        {
            // Answers the error box with Enter when it appears; the block ends only after the
            // answer has been awaited and the box checked.
            BoxAnswer answer(BoxAnswer::Enter);
            if (c.byClickOnButton)
                Click(button);
            else
                PressTab(edit);
            ASSERT_TRUE(answer.WaitAnswered());
            EXPECT_EQ(answer.Last().text, shownError);
            EXPECT_EQ(answer.Last().icon, QMessageBox::Critical);
        }
        // The focus comes back to the edit, and neither OnExit nor the button's OnClick has run.
        EXPECT_TRUE(WaitForFocus(edit));
        EXPECT_EQ(edit->EditText(), typed);
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(presses, 0);

        // Esc abandons the change; then the field can be left.
        PressEscape(edit);
        // Esc restores the text from before the typing and clears Modified.
        EXPECT_EQ(edit->Text(), QStringLiteral("16/12/26"));
        EXPECT_FALSE(edit->Modified());
        PressTab(edit);
        EXPECT_TRUE(WaitForFocus(other));
        EXPECT_EQ(exits, 1);
    }
}

TEST_F(MaskEditTest, AnUnchangedOrProgramSetDateIsLeftWithoutAMessage) {
    // An empty answer list, used through Count to check that no box came up at all.
    BoxAnswer none{QStringList{}};
    UseMask(DateMask, 8);
    // The all-blank date, untouched by typing, can be left though its year is empty.
    edit->SetText(QStringLiteral("  /  /  "));
    edit->SetFocus();
    ASSERT_TRUE(WaitForFocus(edit));
    PressTab(edit);
    EXPECT_TRUE(WaitForFocus(other));

    // A text typed incomplete and then replaced by the program is the program's again.
    ClickAndType(QStringLiteral("1"));
    // After the program's SetText the field counts as unchanged again, so the single typed digit
    // brings no message.
    edit->SetText(QStringLiteral("01/01/85"));
    PressTab(edit);
    EXPECT_TRUE(WaitForFocus(other));
    // Two leaves, two OnExit calls.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(MaskEditTest, EscapeWithoutAChangeIsLeftToTheForm) {
    UseMask(PriceMask, 10);
    // As the cancel button, it is pressed by an Esc the edit does not take.
    button->SetCancel(true);
    edit->SetText(QStringLiteral("0"));
    ClickAndType(QStringLiteral("5"));
    // The first Esc undoes the typed 5 and is taken by the edit, so the button is not pressed.
    PressEscape(edit);
    EXPECT_EQ(edit->Text(), QStringLiteral("0"));
    EXPECT_EQ(presses, 0);
    PressEscape(edit);
    // The second Esc finds nothing to undo and reaches the cancel button.
    EXPECT_EQ(presses, 1);
}

TEST_F(MaskEditTest, OnChangeRunsForEachKeystrokeThatChangesTheText) {
    UseMask(PriceMask, 10);
    edit->SetText(QStringLiteral("0"));
    changes.clear();
    // The "x" is refused and changes nothing, so it runs no OnChange; Backspace gives the third
    // entry.
    ClickAndType(QStringLiteral("4x2"));
    PressKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(changes, (QStringList{"4", "42", "4"}));
    changes.clear();
    // Setting the text already shown runs no OnChange.
    edit->SetText(QStringLiteral("4")); // the text shown already
    EXPECT_TRUE(changes.isEmpty());
}

} // namespace
