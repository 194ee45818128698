#pragma once
// The warehouse window: seven lists of articles in stock, out of stock and new book titles, each shown
// in a grid and printed as plain text.
#include "platform/db/DB.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <utility>

class TPrinterTextFile;

// The kind of the list last shown, 1 to 7; 0 until a list button has run to its end. Only the list
// buttons set it and nothing resets it: the print button prints the kind it holds.
extern int8_t tipolista;

class TForm10 : public TForm {
    Q_OBJECT
public:
    TForm10();

    TLabel *Label1;
    TSpeedButton *SpeedButton1;
    TSpeedButton *SpeedButton2;
    TSpeedButton *SpeedButton3;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn2;
    TBitBtn *BitBtn3;
    TBitBtn *BitBtn4;
    TGroupBox *GroupBox1;
    TDBGrid *DBGrid1;
    TButton *Button1;

    TTable *Table1;
    TStringField *Table1CODICE;
    TStringField *Table1TITOLO;
    TStringField *Table1AUTORE;
    TStringField *Table1GENERE;
    TStringField *Table1EDIZIONE;
    TFloatField *Table1QUANTITA;
    TStringField *Table1CEDIZIONE;
    TStringField *Table1CORDINE;
    TStringField *Table1VARIE;
    TStringField *Table1SETTORE;
    TFloatField *Table1CPREZZO;
    TFloatField *Table1NOVITA;
    TDataSource *DataSource1;

    TTable *Table2;
    TStringField *Table2Codice;
    TStringField *Table2Marca;
    TStringField *Table2Strumento;
    TStringField *Table2Modello;
    TStringField *Table2Varie;
    TFloatField *Table2Fprezzo;
    TFloatField *Table2Cprezzo;
    TStringField *Table2Rivenditore;
    TFloatField *Table2Quantita;
    TFloatField *Table2Lprezzo;
    TDataSource *DataSource2;

    TTable *Table3;
    TStringField *Table3Codice;
    TStringField *Table3Marca;
    TStringField *Table3Articolo;
    TStringField *Table3Varie1;
    TStringField *Table3Varie2;
    TStringField *Table3Varie3;
    TFloatField *Table3Cprezzo;
    TFloatField *Table3Fprezzo;
    TStringField *Table3Rivenditore;
    TFloatField *Table3Quantita;
    TDataSource *DataSource3;

    void FormCreate(QObject *Sender);
    void FormDeactivate(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void BitBtn3Click(QObject *Sender);
    void BitBtn4Click(QObject *Sender);
    void Button1Click(QObject *Sender);

private:
    // What a list button shows: a range of one index of one table.
    struct ListView {
        int8_t kind;
        TTable *table;
        TDataSource *source;
        QString indexFieldNames;
        TField *rangeField;
        double lower;
        double upper;
        QString groupCaption;
        QString printCaption;
    };
    enum class PrintTest { AboveZero, Zero, One };
    // An item line: each literal text followed by a field's text.
    using ItemLine = QList<std::pair<QString, TField *>>;
    // What the print button prints for a kind: the whole table walked in one index's order, the records
    // that pass the test.
    struct PrintedList {
        QString title;
        TTable *table;
        QString walkIndex;
        TField *testField;
        PrintTest test;
        ItemLine line;
    };

    void buildLayout();
    void buildTables();
    void showList(const ListView &list);
    ListView listView(int8_t kind) const;
    PrintedList printedList(int8_t kind) const;
    void printList(TPrinterTextFile &listing, const PrintedList &list);
    static bool passes(const PrintedList &list);
    static QString itemLine(const ItemLine &line);
};

extern TForm10 *Form10;
