// TSpinEdit: reading the typed number, refused characters, bounds on leaving, stepping, selection on entry,
// Enter left to the form.
#include "fixtures/GuiTest.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Spin.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/SysUtils.h"

#include <QTest>
#include <QToolButton>

namespace {

// The stock dialog's layout: the spin field, OK (default) and Cancel.
class StockDialog : public TForm {
public:
    // Bounds 1 to 9999 with value 1; the tests rely on 1 as the minimum read from unreadable text
    // and on 9999 as the top bound.
    StockDialog() : TForm(QStringLiteral("Form4")) {
        SetBorderStyle(TFormBorderStyle::bsToolWindow);
        SetPosition(TPosition::poScreenCenter);
        SetClientSize(381, 245);
        SpinEdit1 = new TSpinEdit(this, QStringLiteral("SpinEdit1"));
        SpinEdit1->SetBounds(144, 96, 75, 30);
        SpinEdit1->SetMinValue(1);
        SpinEdit1->SetMaxValue(9999);
        SpinEdit1->SetValue(1);
        BitBtn1 = new TBitBtn(this, QStringLiteral("BitBtn1"));
        BitBtn1->SetBounds(48, 184, 75, 25);
        BitBtn1->SetKind(TBitBtnKind::bkOK);
        BitBtn2 = new TBitBtn(this, QStringLiteral("BitBtn2"));
        BitBtn2->SetBounds(248, 184, 75, 25);
        BitBtn2->SetKind(TBitBtnKind::bkCancel);
        // used records the value seen when OK runs; -1 marks that it has not run.
        BitBtn1->OnClick = [this](QObject *) { used = SpinEdit1->Value(); };
    }
    TSpinEdit *SpinEdit1;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn2;
    int used = -1;
};

class SpinEditTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        dialog = std::make_unique<StockDialog>();
        spin = dialog->SpinEdit1;
    }
    void TearDown() override {
        dialog.reset();
        GuiTest::TearDown();
    }
    // Shows the dialog without blocking and puts the focus into the spin field, its text replaced.
    void ShowAndType(const QString &text) {
        // Shown only the first time, so loops of cases reuse the open dialog.
        if (!dialog->isVisible()) {
            dialog->Show();
            ASSERT_TRUE(WaitForActive(dialog.get()));
        }
        spin->SetFocus();
        ASSERT_TRUE(WaitForFocus(spin));
        // Select all and Delete empty the field first, so the text becomes exactly the typed keys.
        spin->selectAll();
        PressKey(spin, Qt::Key_Delete);
        Type(spin, text);
    }
    std::unique_ptr<StockDialog> dialog;
    TSpinEdit *spin = nullptr;
};

TEST_F(SpinEditTest, ValueIsTheTypedWholeNumberUnboundedOrTheMinimum) {
    const struct {
        const char *typed;
        int value;
    } cases[] = {
        {"25", 25},
        {"0", 0},
        {"-3", -3},
        {"+7", 7},
        {"12000", 12000},
        {"", 1},
        {"2,5", 1},
        {"+", 1},
        {"-", 1},
        {"99999999999", 1},
        {"1-2", 1},
        {"007", 7},
        {"2147483647", 2147483647},
    };
    // Value reads the whole text as an integer without the bounds, so 0, -3 and 12000 pass; empty
    // text, signs alone, decimals, inner signs and numbers beyond int give the minimum 1, while
    // Text keeps the keys as typed.
    for (const auto &c : cases) {
        ShowAndType(QString::fromLatin1(c.typed));
        EXPECT_EQ(spin->Text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(spin->Value(), c.value) << c.typed;
    }
}

TEST_F(SpinEditTest, CharactersOtherThanDigitsSignsAndTheDecimalSeparatorAreRefused) {
    // Letters, the space and "." are refused; digits, the "," separator and both signs are kept
    // wherever they stand.
    ShowAndType(QStringLiteral("1a2.b x3,4+-"));
    EXPECT_EQ(spin->Text(), QStringLiteral("123,4+-"));

    // The separator is the locale's, not a fixed character.
    FormatSettings().DecimalSeparator = QLatin1Char('.');
    ShowAndType(QStringLiteral("1.5,6"));
    // Restored at once so the tests after this one see the comma again.
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(spin->Text(), QStringLiteral("1.56"));
}

TEST_F(SpinEditTest, LeavingTheFieldBringsANumberOutsideTheBoundsToTheNearerBound) {
    const struct {
        const char *typed;
        const char *left;
    } cases[] = {
        {"0", "1"},       {"-5", "1"}, {"12000", "9999"}, {"500", "500"},
        {"9999", "9999"}, {"", ""},    {"2,5", "2,5"},    {"+", "+"},
    };
    // Tab brings numbers outside 1..9999 to the nearer bound; text that is not a whole number is
    // left as typed.
    for (const auto &c : cases) {
        ShowAndType(QString::fromLatin1(c.typed));
        PressTab(spin);
        EXPECT_EQ(spin->Text(), QString::fromLatin1(c.left)) << c.typed;
    }
}

TEST_F(SpinEditTest, ArrowsAndKeysStepByOneWithinTheBounds) {
    const struct {
        const char *typed;
        Qt::Key key;
        const char *after;
    } cases[] = {
        {"5", Qt::Key_Up, "6"}, {"5", Qt::Key_Down, "4"},        {"9999", Qt::Key_Up, "9999"}, {"1", Qt::Key_Down, "1"},
        {"", Qt::Key_Up, "2"},  {"12000", Qt::Key_Down, "9999"}, {"-7", Qt::Key_Up, "1"},
    };
    // Up and Down step from Value and then clamp: empty reads as 1 and Up gives 2, 12000 Down
    // gives 9999 rather than 11999, and -7 Up gives 1.
    for (const auto &c : cases) {
        ShowAndType(QString::fromLatin1(c.typed));
        PressKey(spin, c.key);
        EXPECT_EQ(spin->Text(), QString::fromLatin1(c.after)) << c.typed;
    }
    ShowAndType(QStringLiteral("41"));
    // The spin buttons are found by names built from the edit's own name.
    Click(spin->findChild<QToolButton *>(QStringLiteral("SpinEdit1Up")));
    EXPECT_EQ(spin->Value(), 42);
    Click(spin->findChild<QToolButton *>(QStringLiteral("SpinEdit1Down")));
    Click(spin->findChild<QToolButton *>(QStringLiteral("SpinEdit1Down")));
    EXPECT_EQ(spin->Value(), 40);
}

TEST_F(SpinEditTest, EnteringByKeyboardSelectsTheWholeTextAClickDoesNot) {
    ShowAndType(QStringLiteral("250"));
    // 250 is in range, so Tab changes nothing and moves to OK; two more Tabs wrap back to the
    // field.
    PressTab(spin);
    ASSERT_TRUE(WaitForFocus(dialog->BitBtn1));
    PressTab(dialog->BitBtn1);
    PressTab(dialog->BitBtn2);
    ASSERT_TRUE(WaitForFocus(spin));
    // Entering by Tab selects the whole text, so the typed key replaces it.
    EXPECT_EQ(spin->selectedText(), QStringLiteral("250"));
    Type(spin, QStringLiteral("7"));
    EXPECT_EQ(spin->Text(), QStringLiteral("7"));

    dialog->BitBtn2->SetFocus();
    ASSERT_TRUE(WaitForFocus(dialog->BitBtn2));
    // Entering by a click places the caret without a selection.
    Click(spin);
    EXPECT_FALSE(spin->hasSelectedText());

    dialog->BitBtn2->SetFocus();
    // BitBtn2 takes the focus first so the field is entered anew; focus set by the program selects
    // everything too.
    spin->SetFocus();
    EXPECT_EQ(spin->selectedText(), QStringLiteral("7"));
}

TEST_F(SpinEditTest, EnterConfirmsTheNumberAsTypedAClickOnOkAfterBringingItWithinTheBounds) {
    const struct {
        const char *typed;
        bool byClick;
        int used;
    } cases[] = {
        {"0", false, 0}, {"-4", false, -4},     {"12000", false, 12000}, {"", false, 1},
        {"0", true, 1},  {"12000", true, 9999}, {"37", true, 37},
    };
    for (const auto &c : cases) {
        dialog->used = -1;
        // ShowModal blocks until the dialog closes, so the keys are sent once the modal dialog is
        // shown.
        Later act(Later::ModalShown(dialog.get()), [&] {
            ShowAndType(QString::fromLatin1(c.typed));
            if (c.byClick)
                Click(dialog->BitBtn1);
            else
                PressEnter(spin);
        });
        // Enter reaches OK as the default button; both ways close with mrOk.
        EXPECT_EQ(dialog->ShowModal(), mrOk);
        // By Enter the value is read as typed, unclamped ("" still reads 1); a click on OK leaves
        // the field first, so 0 becomes 1 and 12000 becomes 9999 before OnClick.
        EXPECT_EQ(dialog->used, c.used) << c.typed << (c.byClick ? " click" : " Enter");
        // Closing the dialog is not leaving the field: the text stays for the next use.
        if (!c.byClick) {
            EXPECT_EQ(spin->Text(), QString::fromLatin1(c.typed));
        }
    }
}

} // namespace
