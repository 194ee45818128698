// TEdit: MaxLength bounds typing only, capitals, OnChange, OnClick, OnExit.
#include "fixtures/GuiTest.h"
#include "platform/forms/StdCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// The form holds two edits: a1 is the one tested and p1 is somewhere else for the focus to go.
// Every OnChange of a1 appends its current text to changes.
class EditTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        form = std::make_unique<TForm>(QStringLiteral("Form9"));
        form->SetClientSize(400, 200);
        edit = new TEdit(form.get(), QStringLiteral("a1"));
        edit->SetBounds(10, 10, 200, 21);
        other = new TEdit(form.get(), QStringLiteral("p1"));
        other->SetBounds(10, 40, 200, 21);
        edit->OnChange = [this](QObject *sender) {
            // Also checks that OnChange receives the edit itself as sender.
            EXPECT_EQ(sender, edit);
            changes << edit->Text();
        };
        form->Show();
        // The form must be active so that keys and focus reach its edits.
        ASSERT_TRUE(WaitForActive(form.get()));
    }
    void TearDown() override {
        // The form is destroyed before the base teardown runs.
        form.reset();
        GuiTest::TearDown();
    }
    // Focuses the edit and moves the cursor after the last character; end(false) moves without
    // selecting.
    void FocusEnd() {
        edit->SetFocus();
        ASSERT_TRUE(WaitForFocus(edit));
        edit->end(false);
    }
    std::unique_ptr<TForm> form;
    TEdit *edit = nullptr;
    TEdit *other = nullptr;
    QStringList changes;
};

TEST_F(EditTest, MaxLengthBoundsTypingButNotTheProgramsText) {
    const QString longText = QStringLiteral("CHITARRA CLASSICA 4/4 CON CUSTODIA RIGIDA"); // 41 characters
    edit->SetMaxLength(35);
    // Text set by the program is kept whole even when longer than MaxLength: all 41 characters
    // stay with a limit of 35.
    edit->SetText(longText);
    EXPECT_EQ(edit->Text(), longText);

    FocusEnd();
    Type(edit, QStringLiteral("XY"));
    // Typing into a text already over the limit is refused entirely.
    EXPECT_EQ(edit->Text(), longText);

    edit->selectAll();
    // Typing replaces the selection, so five characters fit after selectAll.
    Type(edit, QStringLiteral("CORDE"));
    EXPECT_EQ(edit->Text(), QStringLiteral("CORDE"));

    // 5 + 40 = 45 characters are offered but only 35 are kept: "CORDE" and 30 A's.
    Type(edit, QString(40, QLatin1Char('A')));
    EXPECT_EQ(edit->Text().size(), 35);
    EXPECT_TRUE(edit->Text().startsWith(QStringLiteral("CORDEAAA")));

    // A paste keeps only what fits, where it is inserted.
    edit->SetText(QStringLiteral("ABCDEF"));
    edit->SetMaxLength(8);
    // Pasting 6 characters at position 3 into a 6-character text with MaxLength 8 leaves room for
    // only 8 - 6 = 2. That gives ABC12DEF with the cursor after the 2, at 5.
    edit->setCursorPosition(3);
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    PressKey(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), QStringLiteral("ABC12DEF"));
    EXPECT_EQ(edit->cursorPosition(), 5);
}

TEST_F(EditTest, UpperCaseShowsAndReadsCapitalsTypedOrSet) {
    edit->SetCharCase(TEditCharCase::ecUpperCase);
    // Text set by the program is capitalised as well as typed text.
    edit->SetText(QStringLiteral("Rossi Mario"));
    EXPECT_EQ(edit->Text(), QStringLiteral("ROSSI MARIO"));
    FocusEnd();
    Type(edit, QStringLiteral(" via verdi"));
    EXPECT_EQ(edit->Text(), QStringLiteral("ROSSI MARIO VIA VERDI"));
    // OnChange already sees the capitalised text.
    EXPECT_EQ(changes.last(), QStringLiteral("ROSSI MARIO VIA VERDI"));
}

TEST_F(EditTest, OnChangeRunsForEveryKeystrokeAndForTextSetByTheProgram) {
    FocusEnd();
    Type(edit, QStringLiteral("ab"));
    PressKey(edit, Qt::Key_Backspace);
    PressKey(edit, Qt::Key_Backspace);
    // There is one OnChange per keystroke: two characters typed, then two deleted.
    EXPECT_EQ(changes, (QStringList{"a", "ab", "a", ""}));

    changes.clear();
    edit->SetText(QStringLiteral("x"));
    // Setting identical text raises no OnChange, so only two entries are recorded.
    edit->SetText(QStringLiteral("x")); // the same text: no change
    edit->SetText(QString());
    EXPECT_EQ(changes, (QStringList{"x", ""}));

    // Refused typing changes nothing.
    edit->SetMaxLength(1);
    edit->SetText(QStringLiteral("1"));
    changes.clear();
    // With MaxLength 1 and the text already "1", the typed "2" is refused and OnChange does not
    // run.
    Type(edit, QStringLiteral("2"));
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(EditTest, OnClickRunsForAMouseClickOnlyAndCanSelectTheWholeText) {
    int clicks = 0;
    edit->SetText(QStringLiteral("0"));
    edit->OnClick = [&](QObject *) {
        ++clicks;
        edit->SelectAll();
    };
    other->SetFocus();
    ASSERT_TRUE(WaitForFocus(other));
    // Tab gives the edit the focus but is not a click, so OnClick must not run.
    PressTab(other);
    ASSERT_TRUE(WaitForFocus(edit));
    EXPECT_EQ(clicks, 0);

    other->SetFocus();
    // A mouse click runs OnClick once. The handler's SelectAll lets the next typing replace "0".
    Click(edit);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0"));
    Type(edit, QStringLiteral("3"));
    EXPECT_EQ(edit->Text(), QStringLiteral("3"));
}

TEST_F(EditTest, OnExitRunsWhenTheFocusMovesToAnotherControlNotToAnotherWindow) {
    int exits = 0;
    edit->OnExit = [&](QObject *) { ++exits; };
    FocusEnd();
    TForm second(QStringLiteral("Form2"));
    // Activating another window does not count as leaving the edit, so OnExit stays at zero.
    second.Show();
    ASSERT_TRUE(WaitForActive(&second));
    EXPECT_EQ(exits, 0);
    form->Show();
    // Showing the first form again puts the focus back on edit.
    ASSERT_TRUE(WaitForFocus(edit));
    // Tab moves to the other edit of the same form, and only this counts as an exit.
    PressTab(edit);
    ASSERT_TRUE(WaitForFocus(other));
    EXPECT_EQ(exits, 1);
}

} // namespace
