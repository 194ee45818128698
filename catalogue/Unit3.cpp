#include "catalogue/Unit3.h"

#include "catalogue/EntryWindow.h"
#include "shell/ArticleTables.h"
#include "shell/Unit1.h"

using namespace ArticleEntry;
using namespace ArticleTables;

TForm3 *Form3 = nullptr;

TForm3::TForm3() : TForm(QStringLiteral("Form3")) {
    const Frame frame = BuildFrame(this, QStringLiteral("INSERIMENTO NUOVI LIBRI"),
                                   QStringLiteral("Procedura di inserimento Libri"), BelowRows(4) + 40);
    Label11 = frame.title;
    Label14 = frame.statusCaption;
    Label13 = frame.status;
    Button1 = frame.insert;
    Button3 = frame.clearAll;
    Button2 = frame.exit;

    Edit1 =
        AddTextInput(this, QStringLiteral("Edit1"), QStringLiteral("Label1"), QStringLiteral("CODICE"), {0, 24, 169});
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
    MaskEdit1 = AddNumberInput(this, QStringLiteral("MaskEdit1"), TrimmedNumberMask, QStringLiteral("Label10"),
                               QStringLiteral("PREZZO CLIENTE"), {3, 408, 121});
    MaskEdit2 = AddNumberInput(this, QStringLiteral("MaskEdit2"), PaddedNumberMask, QStringLiteral("Label12"),
                               QStringLiteral("QUANTITA`"), {3, 552, 121});

    CheckBox1 = new TCheckBox(this, QStringLiteral("CheckBox1"));
    CheckBox1->SetBounds(24, BelowRows(4), 377, 17);
    CheckBox1->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11, fsBold, clNavy));
    CheckBox1->SetCaption(QStringLiteral("CLICCARE SE SI TRATTA DI UNA NOVITA'"));

    QWidget::setTabOrder(Edit1, Edit6);
    QWidget::setTabOrder(Edit6, Edit7);
    QWidget::setTabOrder(Edit7, Edit9);
    QWidget::setTabOrder(Edit9, Edit2);
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, Edit4);
    QWidget::setTabOrder(Edit4, Edit5);
    QWidget::setTabOrder(Edit5, Edit8);
    QWidget::setTabOrder(Edit8, MaskEdit1);
    QWidget::setTabOrder(MaskEdit1, MaskEdit2);
    QWidget::setTabOrder(MaskEdit2, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Button3);
    QWidget::setTabOrder(Button3, CheckBox1);
    Edit1->setFocus();

    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("LIBRI.db"));
    const BookFields books = DeclareBookFields(Table1);
    Table1CODICE = books.CODICE;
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
    Table2 = new TTable(this, QStringLiteral("Table2"));
    Table2->SetTableName(QStringLiteral("strum.db"));
    Table2Codice = DeclareInstrumentFields(Table2, {{QStringLiteral("Codice")}}).Codice;
    Table3 = new TTable(this, QStringLiteral("Table3"));
    Table3->SetTableName(QStringLiteral("artic.db"));
    Table3Codice = DeclareAccessoryFields(Table3, {{QStringLiteral("Codice")}}).Codice;

    OnCreate = Bind(this, &TForm3::FormCreate);
    OnActivate = Bind(this, &TForm3::FormActivate);
    OnDeactivate = Bind(this, &TForm3::FormDeactivate);
    Button1->OnClick = Bind(this, &TForm3::Button1Click);
    Button2->OnClick = Bind(this, &TForm3::Button2Click);
    Button3->OnClick = Bind(this, &TForm3::Button3Click);
    MaskEdit1->OnClick = Bind(this, &TForm3::MaskEdit1Click);
    MaskEdit2->OnClick = Bind(this, &TForm3::MaskEdit2Click);
}

void TForm3::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
    MaskEdit1->SetText(QStringLiteral("0"));
    MaskEdit2->SetText(QStringLiteral("0"));
    CheckBox1->SetChecked(false);
}

// While an entry window is shown the program cannot be ended from the main window.
void TForm3::FormActivate(QObject *) {
    Label13->SetCaption(QString());
    Form1->SpeedButton7->SetEnabled(false);
}

void TForm3::FormDeactivate(QObject *) {
    Form1->SpeedButton7->SetEnabled(true);
}

// The code must be new to the whole shop: books first, then instruments, then accessories.
void TForm3::Button1Click(QObject *) {
    if (CodeHeld(Table1, Table1CODICE, Edit1->Text())) {
        annulla();
        return;
    }
    trova2();
}

void TForm3::trova2() {
    if (CodeHeld(Table2, Table2Codice, Edit1->Text())) {
        annulla();
        return;
    }
    trova3();
}

void TForm3::trova3() {
    if (CodeHeld(Table3, Table3Codice, Edit1->Text())) {
        annulla();
        return;
    }
    salva();
    Label13->SetCaption(SavedText);
}

void TForm3::salva() {
    Table1->Open();
    Table1->Append();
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
    Table1NOVITA->SetAsFloat(CheckBox1->Checked() ? 1 : 0);
    Table1->Post();
    Table1->Close();
    resetInputs();
}

// The other inputs keep what was typed, so that another code can be tried at once.
void TForm3::annulla() {
    Label13->SetCaption(RefusalText(Edit1->Text()));
    Edit1->SetText(QString());
    Edit1->SetFocus();
}

void TForm3::resetInputs() {
    for (TEdit *input : {Edit1, Edit6, Edit7, Edit9, Edit2, Edit3, Edit4, Edit5, Edit8})
        input->SetText(QString());
    MaskEdit1->SetText(QStringLiteral("0"));
    MaskEdit2->SetText(QStringLiteral("0"));
    CheckBox1->SetChecked(false);
    Edit1->SetFocus();
}

void TForm3::Button3Click(QObject *) {
    resetInputs();
}

void TForm3::Button2Click(QObject *) {
    Edit1->SetFocus();
    Form3->Close();
}

void TForm3::MaskEdit1Click(QObject *) {
    MaskEdit1->SelectAll();
}

void TForm3::MaskEdit2Click(QObject *) {
    MaskEdit2->SelectAll();
}
