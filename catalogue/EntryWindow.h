#pragma once
// What the three new-article windows share: their frame (title, status line, the three buttons), the
// captioned inputs in rows, and the steps of the code check and the save.
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

#include <QString>

namespace ArticleEntry {

// Where an input stands: its row (0 at the top) and its left edge and width; the caption stands
// directly above it.
struct Place {
    int row;
    int left;
    int width;
};

// Rows of inputs start below the title, one every RowHeight pixels.
constexpr int RowHeight = 56;
// The top of the first thing below the given number of rows of inputs.
int BelowRows(int rows);

struct Frame {
    TLabel *title;         // Label11
    TLabel *statusCaption; // Label14
    TLabel *status;        // Label13
    TButton *insert;       // Button1 "INSERISCI NELL' ARCHIVIO"
    TButton *clearAll;     // Button3 "Cancella Tutto"
    TButton *exit;         // Button2 "ESCI DALL' ARCHIVIO"
};

// Borderless, above the other windows, maximized; the title along the top edge; the status line and
// below it the row of buttons, from statusTop down.
Frame BuildFrame(TForm *form, const QString &caption, const QString &title, int statusTop);

// A caption label above a plain text input.
TEdit *AddTextInput(TForm *form, const QString &name, const QString &captionName, const QString &caption,
                    const Place &place);
// A caption label above a number input: ten optional digits, the blank shown as a space.
TMaskEdit *AddNumberInput(TForm *form, const QString &name, const QString &mask, const QString &captionName,
                          const QString &caption, const Place &place);

// The two number masks: read back without trailing blanks, and read back with them.
inline const QString TrimmedNumberMask = QStringLiteral("9999999999;0; ");
inline const QString PaddedNumberMask = QStringLiteral("9999999999;1; ");

// One step of the code check: looks the code up in the table on its code index. Found: the table stays
// open on that record. Not found: the table is closed again.
bool CodeHeld(TTable *table, TStringField *codeField, const QString &code);

// An empty input leaves the field of the new record blank; anything else, blanks too, is written.
void WriteIfNotEmpty(TField *field, const TEdit *input);
// "'%s' is not a valid floating point value" when the input holds no number.
void WriteNumber(TField *field, const TMaskEdit *input);

// The status after a refusal: the code as typed, whole.
QString RefusalText(const QString &code);
inline const QString SavedText = QStringLiteral("Inserito in magazzino");

} // namespace ArticleEntry
