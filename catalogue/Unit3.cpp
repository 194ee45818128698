/*
 * Builds the book entry window and saves one book into Table1 each time salva runs. The
 * constructor lays out eight text inputs in four rows, two numeric mask inputs and a novelty
 * checkbox. It fixes a tab order that starts at Edit1 and declares every book field except CODICE.
 * FormCreate and resetInputs both set the numbers back to "0" and clear the checkbox. salva
 * appends one record from the inputs, posts it, closes the table and then calls resetInputs,
 * leaving the window ready for the next book.
 */
#include "catalogue/Unit3.h"

#include "shell/ArticleTables.h"

using namespace ArticleEntry;
using namespace ArticleTables;

TForm3 *Form3 = nullptr;

// The height is BelowRows(4) + 40, which leaves room under the fourth row for the 17-high checkbox
// placed at BelowRows(4).
TForm3::TForm3()
    : TEntryForm(QStringLiteral("Form3"), QStringLiteral("INSERIMENTO NUOVI LIBRI"),
                 QStringLiteral("Procedura di inserimento Libri"), BelowRows(4) + 40) {
    // The first brace number is the row, 0 to 3, followed by a left edge and a width. Row 0 holds
    // CEDIZIONE, CORDINE and SETTORE. Edit1 is not created here.
    Edit6 = AddTextInput(this, QStringLiteral("Edit6"), QStringLiteral("Label6"), QStringLiteral("CODICE EDIZIONE"),
                         {0, 216, 137});
    Edit7 = AddTextInput(this, QStringLiteral("Edit7"), QStringLiteral("Label7"), QStringLiteral("CODICE ORDINAZIONI"),
                         {0, 376, 137});
    Edit9 =
        AddTextInput(this, QStringLiteral("Edit9"), QStringLiteral("Label9"), QStringLiteral("SETTORE"), {0, 552, 57});
    Edit2 =
        AddTextInput(this, QStringLiteral("Edit2"), QStringLiteral("Label2"), QStringLiteral("TITOLO"), {1, 24, 361});
    Edit3 =
        AddTextInput(this, QStringLiteral("Edit3"), QStringLiteral("Label3"), QStringLiteral("AUTORE"), {1, 408, 297});
    Edit4 =
        AddTextInput(this, QStringLiteral("Edit4"), QStringLiteral("Label4"), QStringLiteral("GENERE"), {2, 24, 241});
    Edit5 = AddTextInput(this, QStringLiteral("Edit5"), QStringLiteral("Label5"), QStringLiteral("EDIZIONI"),
                         {2, 288, 169});
    Edit8 =
        AddTextInput(this, QStringLiteral("Edit8"), QStringLiteral("Label8"), QStringLiteral("VARIE"), {3, 24, 361});
    // Price and quantity use different masks, TrimmedNumberMask and PaddedNumberMask.
    MaskEdit1 = AddNumberInput(this, QStringLiteral("MaskEdit1"), TrimmedNumberMask, QStringLiteral("Label10"),
                               QStringLiteral("PREZZO CLIENTE"), {3, 408, 121});
    MaskEdit2 = AddNumberInput(this, QStringLiteral("MaskEdit2"), PaddedNumberMask, QStringLiteral("Label12"),
                               QStringLiteral("QUANTITA`"), {3, 552, 121});

    CheckBox1 = new TCheckBox(this, QStringLiteral("CheckBox1"));
    CheckBox1->SetBounds(24, BelowRows(4), 377, 17);
    CheckBox1->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11, fsBold, clNavy));
    CheckBox1->SetCaption(QStringLiteral("CLICCARE SE SI TRATTA DI UNA NOVITA'"));

    SetTabOrder({Edit1, Edit6, Edit7, Edit9, Edit2, Edit3, Edit4, Edit5, Edit8, MaskEdit1, MaskEdit2, Button1, Button2,
                 Button3, CheckBox1});
    // Focus starts on Edit1, which is also first in the tab order.
    Edit1->setFocus();

    // CODICE is left out of this declaration. salva still writes it, through Table1CODICE, which
    // TForm3 itself does not declare.
    const BookFields books = DeclareBookFields(Table1, AllBut(BookTable(), {QStringLiteral("CODICE")}));
    Table1TITOLO = books.TITOLO;
    Table1AUTORE = books.AUTORE;
    Table1GENERE = books.GENERE;
    Table1EDIZIONE = books.EDIZIONE;
    Table1QUANTITA = books.QUANTITA;
    Table1CEDIZIONE = books.CEDIZIONE;
    Table1CORDINE = books.CORDINE;
    Table1VARIE = books.VARIE;
    Table1SETTORE = books.SETTORE;
    Table1CPREZZO = books.CPREZZO;
    Table1NOVITA = books.NOVITA;

    OnCreate = Bind(this, &TForm3::FormCreate);
    MaskEdit1->OnClick = Bind(this, &TForm3::MaskEdit1Click);
    MaskEdit2->OnClick = Bind(this, &TForm3::MaskEdit2Click);
}

// Puts the window at left 0, top 50. It resets the numbers and the checkbox just as resetInputs
// does, but does not clear the text edits or move focus.
void TForm3::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
    MaskEdit1->SetText(QStringLiteral("0"));
    MaskEdit2->SetText(QStringLiteral("0"));
    CheckBox1->SetChecked(false);
}

void TForm3::salva() {
    // The table is opened for each save and closed after Post, so it stays closed between saves.
    Table1->Open();
    Table1->Append();
    // The code is written straight from Edit1 even when Edit1 is empty, while every other text
    // input goes through WriteIfNotEmpty. salva makes no check against existing codes.
    Table1CODICE->SetAsString(Edit1->Text());
    WriteIfNotEmpty(Table1CEDIZIONE, Edit6);
    WriteIfNotEmpty(Table1CORDINE, Edit7);
    WriteIfNotEmpty(Table1SETTORE, Edit9);
    WriteIfNotEmpty(Table1TITOLO, Edit2);
    WriteIfNotEmpty(Table1AUTORE, Edit3);
    WriteIfNotEmpty(Table1GENERE, Edit4);
    WriteIfNotEmpty(Table1EDIZIONE, Edit5);
    WriteIfNotEmpty(Table1VARIE, Edit8);
    WriteNumber(Table1CPREZZO, MaskEdit1);
    WriteNumber(Table1QUANTITA, MaskEdit2);
    // NOVITA is a float field: a checked box stores 1, an unchecked one stores 0.
    Table1NOVITA->SetAsFloat(CheckBox1->Checked() ? 1 : 0);
    Table1->Post();
    Table1->Close();
    // This runs only after Close. If Post or Close throws, the inputs keep their values.
    resetInputs();
}

void TForm3::resetInputs() {
    // The list includes Edit1, the code input, so each save clears all nine text inputs.
    for (TEdit *input : {Edit1, Edit6, Edit7, Edit9, Edit2, Edit3, Edit4, Edit5, Edit8})
        input->SetText(QString());
    MaskEdit1->SetText(QStringLiteral("0"));
    MaskEdit2->SetText(QStringLiteral("0"));
    CheckBox1->SetChecked(false);
    Edit1->SetFocus();
}

// Selecting the whole text means a click followed by typing replaces the "0" rather than adding to
// it.
void TForm3::MaskEdit1Click(QObject *) {
    MaskEdit1->SelectAll();
}

void TForm3::MaskEdit2Click(QObject *) {
    MaskEdit2->SelectAll();
}
