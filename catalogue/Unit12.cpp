#include "catalogue/Unit12.h"

#include "catalogue/EntryWindow.h"
#include "shell/ArticleTables.h"
#include "shell/Unit1.h"

using namespace ArticleEntry;
using namespace ArticleTables;

TForm12 *Form12 = nullptr;

TForm12::TForm12() : TForm(QStringLiteral("Form12")) {
    const Frame frame = BuildFrame(this, QStringLiteral("INSERIMENTO NUOVI ACCESSORI"),
                                   QStringLiteral("Procedura di inserimento Accessori"), BelowRows(5));
    Label11 = frame.title;
    Label14 = frame.statusCaption;
    Label13 = frame.status;
    Button1 = frame.insert;
    Button3 = frame.clearAll;
    Button2 = frame.exit;

    Edit1 =
        AddTextInput(this, QStringLiteral("Edit1"), QStringLiteral("Label1"), QStringLiteral("CODICE"), {0, 24, 169});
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
    MaskEdit3 = AddNumberInput(this, QStringLiteral("MaskEdit3"), PaddedNumberMask, QStringLiteral("Label7"),
                               QStringLiteral("PREZZO FORNITORE"), {4, 24, 121});
    MaskEdit1 = AddNumberInput(this, QStringLiteral("MaskEdit1"), TrimmedNumberMask, QStringLiteral("Label9"),
                               QStringLiteral("PREZZO CLIENTE"), {4, 216, 121});
    MaskEdit2 = AddNumberInput(this, QStringLiteral("MaskEdit2"), PaddedNumberMask, QStringLiteral("Label10"),
                               QStringLiteral("QUANTITA`"), {4, 408, 121});

    QWidget::setTabOrder(Edit1, Edit4);
    QWidget::setTabOrder(Edit4, Edit3);
    QWidget::setTabOrder(Edit3, Edit2);
    QWidget::setTabOrder(Edit2, Edit5);
    QWidget::setTabOrder(Edit5, Edit8);
    QWidget::setTabOrder(Edit8, Edit6);
    QWidget::setTabOrder(Edit6, MaskEdit3);
    QWidget::setTabOrder(MaskEdit3, MaskEdit1);
    QWidget::setTabOrder(MaskEdit1, MaskEdit2);
    QWidget::setTabOrder(MaskEdit2, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Button3);
    Edit1->setFocus();

    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("LIBRI.db"));
    Table1CODICE = DeclareBookFields(Table1, {{QStringLiteral("CODICE")}}).CODICE;
    Table2 = new TTable(this, QStringLiteral("Table2"));
    Table2->SetTableName(QStringLiteral("strum.db"));
    Table2Codice = DeclareInstrumentFields(Table2, {{QStringLiteral("Codice")}}).Codice;
    Table3 = new TTable(this, QStringLiteral("Table3"));
    Table3->SetTableName(QStringLiteral("artic.db"));
    const AccessoryFields accessories = DeclareAccessoryFields(Table3);
    Table3Codice = accessories.Codice;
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
    OnActivate = Bind(this, &TForm12::FormActivate);
    OnDeactivate = Bind(this, &TForm12::FormDeactivate);
    Button1->OnClick = Bind(this, &TForm12::Button1Click);
    Button2->OnClick = Bind(this, &TForm12::Button2Click);
    Button3->OnClick = Bind(this, &TForm12::Button3Click);
    MaskEdit1->OnClick = Bind(this, &TForm12::MaskEdit1Click);
    MaskEdit2->OnClick = Bind(this, &TForm12::MaskEdit2Click);
    MaskEdit3->OnClick = Bind(this, &TForm12::MaskEdit3Click);
}

void TForm12::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
    for (TMaskEdit *input : {MaskEdit1, MaskEdit2, MaskEdit3})
        input->SetText(QStringLiteral("0"));
}

// While an entry window is shown the program cannot be ended from the main window.
void TForm12::FormActivate(QObject *) {
    Label13->SetCaption(QString());
    Form1->SpeedButton7->SetEnabled(false);
}

void TForm12::FormDeactivate(QObject *) {
    Form1->SpeedButton7->SetEnabled(true);
}

// The code must be new to the whole shop: books first, then instruments, then accessories.
void TForm12::Button1Click(QObject *) {
    if (CodeHeld(Table1, Table1CODICE, Edit1->Text())) {
        annulla();
        return;
    }
    trova2();
}

void TForm12::trova2() {
    if (CodeHeld(Table2, Table2Codice, Edit1->Text())) {
        annulla();
        return;
    }
    trova3();
}

void TForm12::trova3() {
    if (CodeHeld(Table3, Table3Codice, Edit1->Text())) {
        annulla();
        return;
    }
    salva();
    Label13->SetCaption(SavedText);
}

void TForm12::salva() {
    Table3->Open();
    Table3->Append();
    Table3Codice->SetAsString(Edit1->Text());
    WriteIfNotEmpty(Table3Marca, Edit4);
    WriteIfNotEmpty(Table3Articolo, Edit3);
    WriteIfNotEmpty(Table3Rivenditore, Edit2);
    WriteIfNotEmpty(Table3Varie1, Edit5);
    WriteIfNotEmpty(Table3Varie2, Edit8);
    WriteIfNotEmpty(Table3Varie3, Edit6);
    WriteNumber(Table3Cprezzo, MaskEdit1);
    WriteNumber(Table3Quantita, MaskEdit2);
    WriteNumber(Table3Fprezzo, MaskEdit3);
    Table3->Post();
    Table3->Close();
    resetInputs();
}

// The other inputs keep what was typed, so that another code can be tried at once.
void TForm12::annulla() {
    Label13->SetCaption(RefusalText(Edit1->Text()));
    Edit1->SetText(QString());
    Edit1->SetFocus();
}

void TForm12::resetInputs() {
    for (TEdit *input : {Edit1, Edit4, Edit3, Edit2, Edit5, Edit8, Edit6})
        input->SetText(QString());
    for (TMaskEdit *input : {MaskEdit1, MaskEdit2, MaskEdit3})
        input->SetText(QStringLiteral("0"));
    Edit1->SetFocus();
}

void TForm12::Button3Click(QObject *) {
    resetInputs();
}

void TForm12::Button2Click(QObject *) {
    Edit1->SetFocus();
    Form12->Close();
}

void TForm12::MaskEdit1Click(QObject *) {
    MaskEdit1->SelectAll();
}

void TForm12::MaskEdit2Click(QObject *) {
    MaskEdit2->SelectAll();
}

void TForm12::MaskEdit3Click(QObject *) {
    MaskEdit3->SelectAll();
}
