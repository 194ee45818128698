// TMessageBox: the message dialog's captions, icons, buttons and answers; the "Delete record?" box.
#include "platform/forms/Dialogs.h"
#include "fixtures/GuiTest.h"

#include <QSet>

namespace {

class DialogsTest : public GuiTest {};

TEST_F(DialogsTest, MessageDlgShowsItsButtonsAndReturnsTheAnswer) {
    const TMsgDlgButtons yesNoCancel = mbYes | mbNo | mbCancel;
    // Each case gives the dialog type, the buttons asked for and the answer given. It also gives
    // the caption, icon, button labels and result the dialog must produce.
    const struct {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        QString answer;
        QString caption;
        QMessageBox::Icon icon;
        QStringList shown;
        int result;
    } cases[] = {
        {TMsgDlgType::mtConfirmation,
         yesNoCancel,
         "&Yes",
         "Confirm",
         QMessageBox::Question,
         {"&Yes", "&No", "Cancel"},
         mrYes},
        {TMsgDlgType::mtConfirmation,
         yesNoCancel,
         "No",
         "Confirm",
         QMessageBox::Question,
         {"&Yes", "&No", "Cancel"},
         mrNo},
        {TMsgDlgType::mtConfirmation,
         yesNoCancel,
         BoxAnswer::Escape,
         "Confirm",
         QMessageBox::Question,
         {"&Yes", "&No", "Cancel"},
         mrCancel},
        {TMsgDlgType::mtConfirmation,
         yesNoCancel,
         BoxAnswer::Enter,
         "Confirm",
         QMessageBox::Question,
         {"&Yes", "&No", "Cancel"},
         mrYes},
        {TMsgDlgType::mtConfirmation,
         mbYes | mbNo,
         BoxAnswer::Escape,
         "Confirm",
         QMessageBox::Question,
         {"&Yes", "&No"},
         mrNo},
        {TMsgDlgType::mtWarning, mbOK, "OK", "Warning", QMessageBox::Warning, {"OK"}, mrOk},
        {TMsgDlgType::mtInformation,
         mbOK | mbCancel,
         BoxAnswer::Enter,
         "Information",
         QMessageBox::Information,
         {"OK", "Cancel"},
         mrOk},
        {TMsgDlgType::mtError, mbOK, "OK", "Error", QMessageBox::Critical, {"OK"}, mrOk},
    };
    for (const auto &c : cases) {
        // The trace names the caption and the answer, so a failing case can be told apart.
        SCOPED_TRACE(c.caption.toStdString() + " " + c.answer.toStdString());
        BoxAnswer answer(c.answer);
        // The answer is either a button label or Escape/Enter. Escape gives mrCancel when Cancel
        // is offered, but mrNo with only Yes and No. Enter picks Yes or OK.
        EXPECT_EQ(MessageDlg(QStringLiteral("Cancello questo nominativo?"), c.type, c.buttons, 0), c.result);
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().caption, c.caption);
        EXPECT_EQ(answer.Last().text, QStringLiteral("Cancello questo nominativo?"));
        EXPECT_EQ(answer.Last().icon, c.icon);
        // The buttons are compared as sets, so only which buttons appear is checked, not their
        // order.
        EXPECT_EQ(QSet<QString>(answer.Last().buttons.begin(), answer.Last().buttons.end()),
                  QSet<QString>(c.shown.begin(), c.shown.end()));
    }
}

// ConfirmDelete is true for OK and for Enter, and false for Cancel and for Escape.
TEST_F(DialogsTest, DeleteRecordConfirmation) {
    const struct {
        QString answer;
        bool confirmed;
    } cases[] = {{"OK", true}, {"Cancel", false}, {BoxAnswer::Escape, false}, {BoxAnswer::Enter, true}};
    for (const auto &c : cases) {
        BoxAnswer answer(c.answer);
        // The answer is streamed into the failure message, since this loop has no SCOPED_TRACE.
        EXPECT_EQ(TMessageBox::ConfirmDelete(), c.confirmed) << c.answer.toStdString();
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().caption, QStringLiteral("Confirm"));
        EXPECT_EQ(answer.Last().text, QStringLiteral("Delete record?"));
        EXPECT_EQ(answer.Last().icon, QMessageBox::Question);
        // Only OK and Cancel are offered.
        EXPECT_EQ(QSet<QString>(answer.Last().buttons.begin(), answer.Last().buttons.end()),
                  (QSet<QString>{"OK", "Cancel"}));
    }
}

} // namespace
