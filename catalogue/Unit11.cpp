/*
 * Builds the new-instruments window on the shared entry frame: five text inputs and four number
 * inputs in rows 0 to 3, with the status line and buttons just below row 3. The base class's code
 * check ends in salva, which appends one record to Table2 from the inputs and then clears them
 * through resetInputs. Every number input holds "0" after creation and after each reset, so a save
 * stores 0 for any number left untouched.
 */
#include "catalogue/Unit11.h"

#include "shell/ArticleTables.h"

using namespace ArticleEntry;
using namespace ArticleTables;

// Starts null; nothing in this file assigns it.
TForm11 *Form11 = nullptr;

TForm11::TForm11()
    : TEntryForm(QStringLiteral("Form11"), QStringLiteral("INSERIMENTO NUOVI STRUMENTI MUSICALI"),
                 QStringLiteral("Procedura di inserimento Strumenti Musicali"), BelowRows(4)) {
    // Row 0 shares its space with the code input, which ends at 193, so this input starts at 216.
    Edit3 = AddTextInput(this, QStringLiteral("Edit3"), QStringLiteral("Label3"),
                         QStringLiteral("TIPO DELLO STRUMENTO"), {0, 216, 361});
    Edit2 =
        AddTextInput(this, QStringLiteral("Edit2"), QStringLiteral("Label2"), QStringLiteral("MARCA"), {1, 24, 361});
    Edit8 = AddTextInput(this, QStringLiteral("Edit8"), QStringLiteral("Label8"), QStringLiteral("NOME RIVENDITORE"),
                         {1, 408, 361});
    Edit4 =
        AddTextInput(this, QStringLiteral("Edit4"), QStringLiteral("Label4"), QStringLiteral("MODELLO"), {2, 24, 361});
    Edit5 =
        AddTextInput(this, QStringLiteral("Edit5"), QStringLiteral("Label5"), QStringLiteral("VARIE"), {2, 408, 361});
    // The supplier price and the quantity use the padded mask; the list and customer prices use
    // the trimmed one.
    MaskEdit3 = AddNumberInput(this, QStringLiteral("MaskEdit3"), PaddedNumberMask, QStringLiteral("Label6"),
                               QStringLiteral("PREZZO FORNITORE"), {3, 24, 121});
    MaskEdit4 = AddNumberInput(this, QStringLiteral("MaskEdit4"), TrimmedNumberMask, QStringLiteral("Label7"),
                               QStringLiteral("PREZZO LISTINO"), {3, 216, 121});
    MaskEdit1 = AddNumberInput(this, QStringLiteral("MaskEdit1"), TrimmedNumberMask, QStringLiteral("Label9"),
                               QStringLiteral("PREZZO CLIENTE"), {3, 408, 121});
    MaskEdit2 = AddNumberInput(this, QStringLiteral("MaskEdit2"), PaddedNumberMask, QStringLiteral("Label10"),
                               QStringLiteral("QUANTITA`"), {3, 600, 121});

    SetTabOrder({Edit1, Edit2, Edit3, Edit4, Edit5, Edit8, Button1, Button2, MaskEdit1, MaskEdit2, Button3, MaskEdit3,
                 MaskEdit4});
    Edit1->setFocus();

    const InstrumentFields instruments =
        DeclareInstrumentFields(Table2, AllBut(InstrumentTable(), {QStringLiteral("Codice")}));
    Table2Marca = instruments.Marca;
    Table2Strumento = instruments.Strumento;
    Table2Modello = instruments.Modello;
    Table2Varie = instruments.Varie;
    Table2Fprezzo = instruments.Fprezzo;
    Table2Cprezzo = instruments.Cprezzo;
    Table2Rivenditore = instruments.Rivenditore;
    Table2Quantita = instruments.Quantita;
    Table2Lprezzo = instruments.Lprezzo;

    OnCreate = Bind(this, &TForm11::FormCreate);
    MaskEdit1->OnClick = Bind(this, &TForm11::MaskEdit1Click);
    MaskEdit2->OnClick = Bind(this, &TForm11::MaskEdit2Click);
    MaskEdit3->OnClick = Bind(this, &TForm11::MaskEdit3Click);
    MaskEdit4->OnClick = Bind(this, &TForm11::MaskEdit4Click);
}

void TForm11::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
    for (TMaskEdit *input : {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4})
        input->SetText(QStringLiteral("0"));
}

void TForm11::salva() {
    // The check closed Table2 when it did not find the code, so the table is opened again for the
    // append.
    Table2->Open();
    Table2->Append();
    Table2Codice->SetAsString(Edit1->Text());
    WriteIfNotEmpty(Table2Strumento, Edit3);
    WriteIfNotEmpty(Table2Marca, Edit2);
    WriteIfNotEmpty(Table2Rivenditore, Edit8);
    WriteIfNotEmpty(Table2Modello, Edit4);
    WriteIfNotEmpty(Table2Varie, Edit5);
    // Unlike the text fields, numbers are written unconditionally, so an input still at 0 stores
    // 0.
    WriteNumber(Table2Cprezzo, MaskEdit1);
    WriteNumber(Table2Fprezzo, MaskEdit3);
    WriteNumber(Table2Lprezzo, MaskEdit4);
    WriteNumber(Table2Quantita, MaskEdit2);
    Table2->Post();
    Table2->Close();
    // The reset empties the code too, so the next article starts from a blank code input.
    resetInputs();
}

void TForm11::resetInputs() {
    // The order differs from the constructor's, but all six text inputs are cleared.
    for (TEdit *input : {Edit1, Edit3, Edit2, Edit8, Edit4, Edit5})
        input->SetText(QString());
    for (TMaskEdit *input : {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4})
        input->SetText(QStringLiteral("0"));
    Edit1->SetFocus();
}

void TForm11::MaskEdit1Click(QObject *) {
    // Selecting the whole text lets the first keystroke replace the value.
    MaskEdit1->SelectAll();
}

void TForm11::MaskEdit2Click(QObject *) {
    MaskEdit2->SelectAll();
}

// The supplier and list prices start again from 0 at every click.
void TForm11::MaskEdit3Click(QObject *) {
    MaskEdit3->SetText(QStringLiteral("0"));
}

void TForm11::MaskEdit4Click(QObject *) {
    MaskEdit4->SetText(QStringLiteral("0"));
}
