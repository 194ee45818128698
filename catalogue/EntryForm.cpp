/*
 * Builds the part the three entry windows share and runs the duplicate-code check as a chain.
 * Button1Click checks the books table, trova2 the instruments table and trova3 the accessories
 * table; only when none holds the code does saveNew call the subclass's salva. A hit at any step
 * stops the chain in annulla. Activation and deactivation switch Form1's SpeedButton7 off and on.
 */
#include "catalogue/EntryForm.h"

#include "shell/ArticleTables.h"
#include "shell/Unit1.h"

using namespace ArticleEntry;
using namespace ArticleTables;

namespace {
// The table is created closed; CodeHeld and the subclass's salva open it when they need it.
TTable *ArticleTable(TForm *form, const QString &name, const QString &fileName) {
    auto *table = new TTable(form, name);
    table->SetTableName(fileName);
    return table;
}
} // namespace

// statusTop comes from the subclass, which places the status line and buttons below its own rows
// of inputs.
TEntryForm::TEntryForm(const QString &name, const QString &caption, const QString &title, int statusTop) : TForm(name) {
    const Frame frame = BuildFrame(this, caption, title, statusTop);
    Label11 = frame.title;
    Label14 = frame.statusCaption;
    Label13 = frame.status;
    Button1 = frame.insert;
    Button3 = frame.clearAll;
    Button2 = frame.exit;

    // The code input takes row 0 from left 24, 169 wide; each subclass puts its first own input
    // further right in the same row.
    Edit1 =
        AddTextInput(this, QStringLiteral("Edit1"), QStringLiteral("Label1"), QStringLiteral("CODICE"), {0, 24, 169});

    Table1 = ArticleTable(this, QStringLiteral("Table1"), QStringLiteral("LIBRI.db"));
    Table1CODICE = DeclareBookFields(Table1, {{QStringLiteral("CODICE")}}).CODICE;
    Table2 = ArticleTable(this, QStringLiteral("Table2"), QStringLiteral("strum.db"));
    Table2Codice = DeclareInstrumentFields(Table2, {{QStringLiteral("Codice")}}).Codice;
    Table3 = ArticleTable(this, QStringLiteral("Table3"), QStringLiteral("artic.db"));
    Table3Codice = DeclareAccessoryFields(Table3, {{QStringLiteral("Codice")}}).Codice;

    OnActivate = Bind(this, &TEntryForm::FormActivate);
    OnDeactivate = Bind(this, &TEntryForm::FormDeactivate);
    Button1->OnClick = Bind(this, &TEntryForm::Button1Click);
    Button2->OnClick = Bind(this, &TEntryForm::Button2Click);
    Button3->OnClick = Bind(this, &TEntryForm::Button3Click);
}

// While an entry window is shown the program cannot be ended from the main window.
void TEntryForm::FormActivate(QObject *) {
    Label13->SetCaption(QString());
    Form1->SpeedButton7->SetEnabled(false);
}

void TEntryForm::FormDeactivate(QObject *) {
    Form1->SpeedButton7->SetEnabled(true);
}

// The code must be new to the whole shop: books first, then instruments, then accessories.
void TEntryForm::Button1Click(QObject *) {
    checkCode(Table1, Table1CODICE, &TEntryForm::trova2);
}

void TEntryForm::trova2() {
    checkCode(Table2, Table2Codice, &TEntryForm::trova3);
}

void TEntryForm::trova3() {
    checkCode(Table3, Table3Codice, &TEntryForm::saveNew);
}

void TEntryForm::checkCode(TTable *table, TStringField *codeField, void (TEntryForm::*next)()) {
    // When the code is found, the table of that step stays open on the matching record. For
    // example, a code absent from the books but present in the instruments leaves Table1 closed
    // and Table2 open, runs annulla, and never reaches Table3.
    if (CodeHeld(table, codeField, Edit1->Text()))
        annulla();
    else
        (this->*next)();
}

void TEntryForm::saveNew() {
    // The saved text is shown only once salva has returned.
    salva();
    Label13->SetCaption(SavedText);
}

// The other inputs keep what was typed, so that another code can be tried at once.
void TEntryForm::annulla() {
    Label13->SetCaption(RefusalText(Edit1->Text()));
    Edit1->SetText(QString());
    Edit1->SetFocus();
}

void TEntryForm::Button3Click(QObject *) {
    resetInputs();
}

void TEntryForm::Button2Click(QObject *) {
    // The focus returns to the code input before the window closes.
    Edit1->SetFocus();
    Close();
}
