#pragma once
// The platform's message and confirmation boxes, all in one place.
#include <QString>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = unsigned;

class TMessageBox {
public:
    // The application's standard error box: the text as given, the application title as caption,
    // an error icon and OK. It takes no part in window activation.
    static void ShowError(const QString &text);

    // A box with the given buttons, in the order Yes, No, OK, Cancel. Returns mrYes, mrNo, mrOk or
    // mrCancel; closing the box answers Cancel (or No when there is no Cancel). The box takes the
    // activation from the window under it and gives it back when it closes.
    static int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);

    // The data-aware controls' "Delete record?" confirmation: true on OK.
    static bool ConfirmDelete();

    // objectNames by which tests find the boxes.
    static constexpr const char *ErrorBoxName = "ErrorBox";
    static constexpr const char *MessageDlgName = "MessageDlg";
};

inline int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
    return TMessageBox::MessageDlg(text, type, buttons, helpCtx);
}
