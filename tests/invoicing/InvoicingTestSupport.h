#pragma once
// What the invoicing tests share: the composer opened with its toggle, the clerk's typing into its edits,
// and the pack's preview driven from inside its showing.
#include "fixtures/ProgramFixture.h"
#include "invoicing/Unit9.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QRWindows.h"
#include "shell/Unit1.h"

#include <QApplication>
#include <functional>

namespace invoicing_test {

// The preview window the pack shows now, or nullptr.
inline TQRStandardPreview *ShownPreview() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *preview = qobject_cast<TQRStandardPreview *>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

// Presses a print button. While the preview it opens is shown, whileOpen runs inside that showing; then
// the preview's Close button closes it. Returns whether a preview was shown.
inline bool PressAndPreview(QWidget *button, const std::function<void(TQRStandardPreview *)> &whileOpen = {}) {
    bool shown = false;
    Later act([] { return ShownPreview() != nullptr; },
              [&] {
                  shown = true;
                  TQRStandardPreview *preview = ShownPreview();
                  if (whileOpen)
                      whileOpen(preview);
                  if (preview->isVisible())
                      Click(preview->findChild<QWidget *>(QStringLiteral("CloseButton")));
              });
    Click(button);
    return shown;
}

// The clerk replaces the whole text of an edit: selects it and types over it, or deletes it.
inline void Retype(TEdit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        if (!edit->text().isEmpty())
            PressKey(edit, Qt::Key_Delete);
        return;
    }
    Type(edit, text);
}

// The composer shown with the "Fatture" toggle, as the clerk opens it.
class ComposerFixture : public ProgramFixture {
protected:
    void OpenComposer() {
        Click(Form1->SpeedButton5);
        ASSERT_TRUE(Form9->isVisible());
        ASSERT_EQ(Application->ActiveWindow(), Form9);
    }
    // Puts articles into the basket as the main window's insert leaves them.
    static void Basket(const QList<std::pair<QString, int32_t>> &articles) {
        int line = 1;
        for (const auto &[description, price] : articles) {
            righe[line].descrizione = description;
            righe[line].prezzo = price;
            ++line;
        }
        nriga = int8_t(line);
    }
};

} // namespace invoicing_test
