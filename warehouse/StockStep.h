#pragma once
// One step of the stock dialogs' chain, on one of the main window's article tables.
#include "platform/db/DB.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Spin.h"
#include "platform/forms/StdCtrls.h"

#include <QSize>

#include <QString>

enum class StockMove { Load, Unload };

// Seeks the code held in the main window's code label in the table; when found, adds or takes away
// the pieces, posts, shows the new count beside "Pezzi:" and leaves the table open on the record.
// Otherwise closes the table. Returns whether the table held the code.
bool MoveStock(TTable *table, const QString &fileName, TField *codeField, TField *piecesField, StockMove move,
               int pieces);

// What the two stock dialogs share in their layout: a centred tool window, the red prompt, the spin
// field of 1 to 9999 and the standard cancel button; each showing starts in the spin field. Each dialog
// adds its own confirm button.
struct StockDialogControls {
    TLabel *prompt;
    TSpinEdit *spin;
    TBitBtn *cancel;
};
StockDialogControls BuildStockDialog(TForm *dialog, const QString &caption, QSize clientSize, const QString &prompt);
