/*
 * Builds the new-accessories window on the shared entry frame: six text inputs and three number
 * inputs in rows 0 to 4, with the status line and buttons below row 4. After the base class's code
 * check passes, salva appends one record to Table3 and resets the inputs. Unlike the instruments
 * window, all three number inputs select their text when clicked instead of going back to 0.
 */
#include "catalogue/Unit12.h"

#include "shell/ArticleTables.h"

using namespace ArticleEntry;
using namespace ArticleTables;

TForm12 *Form12 = nullptr;

TForm12::TForm12()
    : TEntryForm(QStringLiteral("Form12"), QStringLiteral("INSERIMENTO NUOVI ACCESSORI"),
                 QStringLiteral("Procedura di inserimento Accessori"), BelowRows(5)) {
    // Row 0 beside the code input, which ends at 193.
    Edit4 =
        AddTextInput(this, QStringLiteral("Edit4"), QStringLiteral("Label4"), QStringLiteral("MARCA"), {0, 216, 361});
    Edit3 =
        AddTextInput(this, QStringLiteral("Edit3"), QStringLiteral("Label3"), QStringLiteral("ARTICOLO"), {1, 24, 361});
    Edit2 = AddTextInput(this, QStringLiteral("Edit2"), QStringLiteral("Label2"), QStringLiteral("RIVENDITORE"),
                         {1, 408, 361});
    Edit5 =
        AddTextInput(this, QStringLiteral("Edit5"), QStringLiteral("Label5"), QStringLiteral("VARIE 1"), {2, 24, 361});
    Edit8 =
        AddTextInput(this, QStringLiteral("Edit8"), QStringLiteral("Label8"), QStringLiteral("VARIE2"), {2, 408, 361});
    Edit6 =
        AddTextInput(this, QStringLiteral("Edit6"), QStringLiteral("Label6"), QStringLiteral("VARIE 3"), {3, 24, 361});
    // The supplier price and the quantity use the padded mask; the customer price uses the trimmed
    // one.
    MaskEdit3 = AddNumberInput(this, QStringLiteral("MaskEdit3"), PaddedNumberMask, QStringLiteral("Label7"),
                               QStringLiteral("PREZZO FORNITORE"), {4, 24, 121});
    MaskEdit1 = AddNumberInput(this, QStringLiteral("MaskEdit1"), TrimmedNumberMask, QStringLiteral("Label9"),
                               QStringLiteral("PREZZO CLIENTE"), {4, 216, 121});
    MaskEdit2 = AddNumberInput(this, QStringLiteral("MaskEdit2"), PaddedNumberMask, QStringLiteral("Label10"),
                               QStringLiteral("QUANTITA`"), {4, 408, 121});

    // Tab order runs through the inputs row by row, left to right, then the insert, exit and clear
    // buttons.
    SetTabOrder(
        {Edit1, Edit4, Edit3, Edit2, Edit5, Edit8, Edit6, MaskEdit3, MaskEdit1, MaskEdit2, Button1, Button2, Button3});
    Edit1->setFocus();

    const AccessoryFields accessories =
        DeclareAccessoryFields(Table3, AllBut(AccessoryTable(), {QStringLiteral("Codice")}));
    Table3Marca = accessories.Marca;
    Table3Articolo = accessories.Articolo;
    Table3Varie1 = accessories.Varie1;
    Table3Varie2 = accessories.Varie2;
    Table3Varie3 = accessories.Varie3;
    Table3Cprezzo = accessories.Cprezzo;
    Table3Fprezzo = accessories.Fprezzo;
    Table3Rivenditore = accessories.Rivenditore;
    Table3Quantita = accessories.Quantita;

    OnCreate = Bind(this, &TForm12::FormCreate);
    MaskEdit1->OnClick = Bind(this, &TForm12::MaskEdit1Click);
    MaskEdit2->OnClick = Bind(this, &TForm12::MaskEdit2Click);
    MaskEdit3->OnClick = Bind(this, &TForm12::MaskEdit3Click);
}

void TForm12::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
    // Each number input starts at "0", so an untouched one saves as 0.
    for (TMaskEdit *input : {MaskEdit1, MaskEdit2, MaskEdit3})
        input->SetText(QStringLiteral("0"));
}

void TForm12::salva() {
    // The check closed Table3 when it did not find the code, so it is opened again for the append.
    Table3->Open();
    Table3->Append();
    Table3Codice->SetAsString(Edit1->Text());
    WriteIfNotEmpty(Table3Marca, Edit4);
    WriteIfNotEmpty(Table3Articolo, Edit3);
    WriteIfNotEmpty(Table3Rivenditore, Edit2);
    WriteIfNotEmpty(Table3Varie1, Edit5);
    WriteIfNotEmpty(Table3Varie2, Edit8);
    WriteIfNotEmpty(Table3Varie3, Edit6);
    // Numbers are written unconditionally, whereas an empty text input leaves its field blank.
    WriteNumber(Table3Cprezzo, MaskEdit1);
    WriteNumber(Table3Quantita, MaskEdit2);
    WriteNumber(Table3Fprezzo, MaskEdit3);
    Table3->Post();
    Table3->Close();
    resetInputs();
}

void TForm12::resetInputs() {
    // All seven text inputs are emptied, the code included, before the focus returns to the code
    // input.
    for (TEdit *input : {Edit1, Edit4, Edit3, Edit2, Edit5, Edit8, Edit6})
        input->SetText(QString());
    for (TMaskEdit *input : {MaskEdit1, MaskEdit2, MaskEdit3})
        input->SetText(QStringLiteral("0"));
    Edit1->SetFocus();
}

void TForm12::MaskEdit1Click(QObject *) {
    MaskEdit1->SelectAll();
}

void TForm12::MaskEdit2Click(QObject *) {
    MaskEdit2->SelectAll();
}

void TForm12::MaskEdit3Click(QObject *) {
    // Selecting the whole text lets the first keystroke replace the value.
    MaskEdit3->SelectAll();
}
