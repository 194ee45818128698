#pragma once
// What the books, instruments and accessories entry windows share: the frame, the code input, the three
// table components of the code check, the check itself and what follows a refusal.
#include "catalogue/EntryWindow.h"
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TEntryForm : public TForm {
    Q_OBJECT
public:
    TLabel *Label11;
    TEdit *Edit1;
    TLabel *Label14;
    TLabel *Label13;
    TButton *Button1;
    TButton *Button3;
    TButton *Button2;

    // Each with the code field only; the window's own table declares its other fields after it.
    TTable *Table1;
    TStringField *Table1CODICE;
    TTable *Table2;
    TStringField *Table2Codice;
    TTable *Table3;
    TStringField *Table3Codice;

    void FormActivate(QObject *Sender);
    void FormDeactivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void trova2();
    void trova3();
    // Appends the new article to the window's own table.
    virtual void salva() = 0;
    void annulla();

protected:
    // The frame, the code input in the first row, and the three table components.
    TEntryForm(const QString &name, const QString &caption, const QString &title, int statusTop);
    // Every input back to its start value, the focus on the code input.
    virtual void resetInputs() = 0;

private:
    // One step of the check: a code the table holds is refused; otherwise the next step runs.
    void checkCode(TTable *table, TStringField *codeField, void (TEntryForm::*next)());
    void saveNew();
};
