/*
 * Shows the program's modal message boxes in Qt. Each box gets the same placement from OwnBox: it
 * stays on top only while kept-on-top windows are shown, is owned by the window the application
 * names, and takes the frame of a modal dialog. ShowError shows a plain error box, then gives the
 * keyboard back to the application's active window. MessageDlg turns the dialog type and button
 * bits into an icon, a caption and buttons, and maps each button to a result. While its box runs,
 * the application tracks it as the active window and gives the activation back when it closes.
 */
#include "platform/forms/Dialogs.h"

#include "platform/forms/Forms.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace {
// A box belongs to the window active as it opens and shows above it, and above the windows kept on top.
void OwnBox(QMessageBox &box) {
    if (WindowManager::KeptOnTopShown())
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    WindowManager::SetOwner(&box, Application ? Application->OwnerOfNewWindow(&box) : nullptr);
    // A modal dialog frame has no resizing, minimize or maximize.
    WindowManager::BeforeMapping(&box, TForm::FrameHintsFor(TFormBorderStyle::bsDialog, TShowing::Modal));
}
} // namespace

void TMessageBox::ShowError(const QString &text) {
    // With no application object the caption stays empty.
    QMessageBox box(QMessageBox::Critical, Application ? Application->Title() : QString(), text, QMessageBox::Ok);
    box.setObjectName(QString::fromLatin1(ErrorBoxName));
    // Plain text shows the message literally, even if it looks like markup.
    box.setTextFormat(Qt::PlainText);
    OwnBox(box);
    {
        // The box's own event loop runs at handler depth zero, so handlers it dispatches report
        // their errors themselves. The saved depth comes back when the scope ends.
        NestedLoopScope scope;
        box.exec();
    }
    // The box was never tracked, so nothing else hands the activation back.
    if (Application)
        Application->RestoreActivation();
}

int TMessageBox::MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpCtx*/) {
    static const struct {
        TMsgDlgType type;
        QMessageBox::Icon icon;
        const char *caption;
    } kinds[] = {
        {TMsgDlgType::mtWarning, QMessageBox::Warning, "Warning"},
        {TMsgDlgType::mtError, QMessageBox::Critical, "Error"},
        {TMsgDlgType::mtInformation, QMessageBox::Information, "Information"},
        {TMsgDlgType::mtConfirmation, QMessageBox::Question, "Confirm"},
    };
    static const struct {
        TMsgDlgBtn button;
        const char *text;
        QMessageBox::ButtonRole role;
        int result;
    } choices[] = {
        {mbYes, "&Yes", QMessageBox::YesRole, mrYes},
        {mbNo, "&No", QMessageBox::NoRole, mrNo},
        {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
        {mbCancel, "Cancel", QMessageBox::RejectRole, mrCancel},
    };

    QMessageBox box;
    box.setObjectName(QString::fromLatin1(MessageDlgName));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    for (const auto &kind : kinds)
        if (kind.type == type) {
            box.setIcon(kind.icon);
            box.setWindowTitle(QString::fromLatin1(kind.caption));
        }

    QHash<QAbstractButton *, int> results;
    QHash<int, QPushButton *> byResult;
    for (const auto &choice : choices) {
        // For example, buttons 12 (mbOK | mbCancel) gives OK with the accept role and Cancel with
        // the reject role.
        if (!(buttons & choice.button))
            continue;
        QPushButton *button = box.addButton(QString::fromLatin1(choice.text), choice.role);
        results.insert(button, choice.result);
        byResult.insert(choice.result, button);
    }
    // Zero, or only unknown bits, still gives the clerk one way out.
    if (results.isEmpty()) {
        QPushButton *button = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        results.insert(button, mrOk);
        byResult.insert(mrOk, button);
    }
    // Enter answers OK or Yes; Esc and the close box answer Cancel, or No, or the only choice.
    const auto firstOf = [&byResult](std::initializer_list<int> order) -> QPushButton * {
        for (int result : order)
            if (QPushButton *button = byResult.value(result))
                return button;
        return nullptr;
    };
    // For example, Yes|No makes Yes the default button and No the escape button.
    box.setDefaultButton(firstOf({mrOk, mrYes, mrNo, mrCancel}));
    box.setEscapeButton(firstOf({mrCancel, mrNo, mrOk, mrYes}));

    OwnBox(box);
    int result = mrCancel;
    {
        // Errors of the activation handlers are shown where they happen, as for any window message.
        NestedLoopScope scope;
        if (Application) {
            Application->TrackWindow(&box);
            Application->SetActiveWindow(&box);
        }
        box.exec();
        // The clicked button decides the result. If it maps to nothing, the escape button's result
        // is used, and mrCancel is the last fallback.
        result = results.value(box.clickedButton(), results.value(box.escapeButton(), mrCancel));
        // Untracking makes the window that was active before the box active again; failing that,
        // the main form.
        if (Application)
            Application->UntrackWindow(&box);
    }
    return result;
}

bool TMessageBox::ConfirmDelete() {
    // Esc or the close box answers Cancel, so only a click on OK deletes.
    return MessageDlg(QStringLiteral("Delete record?"), TMsgDlgType::mtConfirmation, mbOK | mbCancel, 0) == mrOk;
}
