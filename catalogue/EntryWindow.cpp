/*
 * Lays out the entry windows on a fixed grid of rows: each input's caption sits at FirstRowTop
 * plus row times RowHeight, with the input CaptionHeight below it. BuildFrame styles the form and
 * adds the title, status line and buttons, handing them back in a Frame for the caller to keep.
 * AddTextInput and AddNumberInput add captioned inputs. CodeHeld, WriteIfNotEmpty and WriteNumber
 * are the steps of the code check and the save, and RefusalText builds the status text after a
 * refusal.
 */
#include "catalogue/EntryWindow.h"

#include "platform/rtl/SysUtils.h"

namespace ArticleEntry {

namespace {

constexpr int FirstRowTop = 40;
constexpr int CaptionHeight = 18;
constexpr int InputHeight = 21;
constexpr int Margin = 24;

const QString FontName = QStringLiteral("MS Sans Serif");

TLabel *AddLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top, const TFont &font) {
    auto *label = new TLabel(parent, name);
    label->move(left, top);
    label->SetFont(font);
    label->SetCaption(caption);
    return label;
}

TLabel *AddCaption(TForm *form, const QString &name, const QString &caption, const Place &place) {
    // Row 2 puts its caption at 40 + 2 * 56 = 152.
    return AddLabel(form, name, caption, place.left, FirstRowTop + place.row * RowHeight,
                    TFont::Pixels(FontName, 13, fsBold, clNavy));
}

QRect InputRect(const Place &place) {
    // Row 2 puts its input at 152 + 18 = 170; it is 21 high and ends at 191, leaving 17 pixels
    // before row 3's caption at 208.
    return {place.left, FirstRowTop + place.row * RowHeight + CaptionHeight, place.width, InputHeight};
}

TButton *AddButton(TForm *form, const QString &name, const QString &caption, int left, int top, int width) {
    auto *button = new TButton(form, name);
    button->SetBounds(left, top, width, 33);
    button->SetFont(TFont::Pixels(FontName, 11, fsBold));
    button->SetCaption(caption);
    return button;
}

} // namespace

int BelowRows(int rows) {
    // Leaves 8 pixels under the last row: BelowRows(4) is 40 + 4 * 56 + 8 = 272.
    return FirstRowTop + rows * RowHeight + 8;
}

Frame BuildFrame(TForm *form, const QString &caption, const QString &title, int statusTop) {
    form->SetCaption(caption);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetFormStyle(TFormStyle::fsStayOnTop);
    form->SetWindowState(TWindowState::wsMaximized);

    Frame frame{};
    frame.title = new TLabel(form, QStringLiteral("Label11"));
    frame.title->SetFont(TFont::Pixels(FontName, 19, fsBold, clRed));
    frame.title->SetAutoSize(false);
    frame.title->SetBounds(0, 0, 800, 24);
    frame.title->SetAlignment(TAlignment::taCenter);
    frame.title->SetAlign(TAlign::alTop);
    frame.title->SetCaption(title);

    frame.statusCaption = AddLabel(form, QStringLiteral("Label14"), QStringLiteral("Stato inserimento:"), Margin,
                                   statusTop, TFont::Pixels(FontName, 19, fsBold));
    frame.status = AddLabel(form, QStringLiteral("Label13"), QString(), 232, statusTop,
                            TFont::Pixels(FontName, 19, fsBold, clRed));

    // The buttons stand 48 pixels below the status line, so a status line at 272 puts them at 320.
    const int buttonsTop = statusTop + 48;
    frame.insert =
        AddButton(form, QStringLiteral("Button1"), QStringLiteral("INSERISCI NELL' ARCHIVIO"), Margin, buttonsTop, 217);
    frame.clearAll = AddButton(form, QStringLiteral("Button3"), QStringLiteral("Cancella Tutto"), 280, buttonsTop, 145);
    frame.exit =
        AddButton(form, QStringLiteral("Button2"), QStringLiteral("ESCI DALL' ARCHIVIO"), 464, buttonsTop, 217);
    return frame;
}

TEdit *AddTextInput(TForm *form, const QString &name, const QString &captionName, const QString &caption,
                    const Place &place) {
    // The caption label is not kept; only the input is returned to the caller.
    AddCaption(form, captionName, caption, place);
    auto *input = new TEdit(form, name);
    input->setGeometry(InputRect(place));
    input->SetFont(TFont::Pixels(FontName, 11));
    return input;
}

TMaskEdit *AddNumberInput(TForm *form, const QString &name, const QString &mask, const QString &captionName,
                          const QString &caption, const Place &place) {
    AddCaption(form, captionName, caption, place);
    auto *input = new TMaskEdit(form, name);
    input->setGeometry(InputRect(place));
    input->SetFont(TFont::Pixels(FontName, 11));
    input->SetEditMask(mask);
    // The limit of 10 matches the ten positions of both number masks.
    input->SetMaxLength(10);
    return input;
}

bool CodeHeld(TTable *table, TStringField *codeField, const QString &code) {
    // Closing first lets the index be switched to Codice. After SetKey the code is written as the
    // search key, so the lookup changes no record.
    table->Close();
    table->SetIndexFieldNames(QStringLiteral("Codice"));
    table->Open();
    table->SetKey();
    codeField->SetAsString(code);
    // GotoKey needs an exact match, so a stored "A10" does not hold the code "A1".
    if (table->GotoKey())
        return true;
    table->Close();
    return false;
}

void WriteIfNotEmpty(TField *field, const TEdit *input) {
    if (!input->Text().isEmpty())
        field->SetAsString(input->Text());
}

void WriteNumber(TField *field, const TMaskEdit *input) {
    // Every number input is written whatever it holds; the start value "0" gives 0.
    field->SetAsFloat(static_cast<double>(StrToFloat(input->Text())));
}

QString RefusalText(const QString &code) {
    // For the code "A1", this gives "Codice: A1 gia` inserito in magazzino".
    return QStringLiteral("Codice: ") + code + QStringLiteral(" gia` inserito in magazzino");
}

} // namespace ArticleEntry
