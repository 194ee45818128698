/*
 * Declares the archive window, its persistent table fields in the order that fixes their record
 * slots, the shared lock flag and the grid option sets for the shut and open lock.
 */
#pragma once
// The instalment archive.
#include "platform/db/DB.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

#include <cstdint>

// The archive's edit lock: 1 while shut (grid read-only), 0 while open.
extern uint8_t bloccato;

// Table1 and DataSource1 are public because the letter window binds its edits to DataSource1 and
// deletes from Table1 through Form8.
class TForm8 : public TForm {
    Q_OBJECT
public:
    // Opens the instalment table; its error escapes and ends start-up.
    TForm8();

    // Opened once at construction and kept open; the handlers call Open again only as a no-op
    // guard.
    TTable *Table1;
    TStringField *Table1Cognome;
    TStringField *Table1Nome;
    TFloatField *Table1Irata;
    TStringField *Table1Articolo;
    TFloatField *Table1Importo;
    TDateField *Table1Idata;
    TDateField *Table1Fdata;
    TStringField *Table1Dati;
    TFloatField *Table1Residuo;
    TDataSource *DataSource1;

    TLabel *Label1;
    TDBGrid *DBGrid1;
    TDBNavigator *DBNavigator1;
    TLabel *Label3;
    TSpeedButton *SpeedButton1;
    TGroupBox *GroupBox1;
    TMaskEdit *MaskEdit1;
    TButton *Button1;
    TButton *Button2;
    TGroupBox *GroupBox2;
    TEdit *Edit1;
    TButton *Button3;
    TButton *Button4;
    TButton *Button5;

    // The grid's option sets behind the shut and the open lock.
    static constexpr TDBGridOptions ReadOnlyOptions =
        dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
    // Adds in-place editing to ReadOnlyOptions, and a selection shown even while the grid lacks
    // focus.
    static constexpr TDBGridOptions EditingOptions = dgEditing | ReadOnlyOptions | dgAlwaysShowSelection;

    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormDeactivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void Edit1Click(QObject *Sender);
    void MaskEdit1Click(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);

private:
    void buildTable();
    void buildControls();
};

extern TForm8 *Form8;
