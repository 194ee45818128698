/*
 * Declares the main window class with the globals its handlers share: a fixed basket of invoice
 * lines, the index of the next free line, and six open/closed section flags. The window's controls
 * are public pointers, so other units and the tests click and inspect them through the global
 * Form1. Three table components carry typed field pointers for the books, instruments and
 * accessories tables' columns, in that order.
 */
#pragma once
// The main window: toolbar with the section toggles, the code panel with the article look-up, and the
// invoice basket.
#include "platform/db/DB.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

#include <QString>
#include <array>
#include <cstdint>

// One line of the invoice basket.
struct fattura {
    QString descrizione;
    // Amounts are whole numbers and totale is a double; every member starts at zero, so an unused
    // line holds no stale figures.
    int32_t prezzo = 0;
    int32_t iva = 0;
    int32_t imponibile = 0;
    double totale = 0.0;
};

// The basket: lines 1 to 14 (index 0 is not used); the invoice composer reads lines 1 to 13.
extern std::array<fattura, 15> righe;
// The next free basket line, 1 to 14.
extern int8_t nriga;

// 1 while the toggle's section window is closed, 0 while the toggle has opened it.
extern uint8_t statolibri;
// Same 1 closed, 0 open convention as statolibri, one flag for each further section.
extern uint8_t statostrumenti;
extern uint8_t statoaccessori;
extern uint8_t statopagamenti;
extern uint8_t statofatture;
extern uint8_t statomagazzino;

class TForm1 : public TForm {
    Q_OBJECT
public:
    TForm1();

    TPanel *Panel1;
    TSpeedButton *SpeedButton1;
    TSpeedButton *SpeedButton2;
    TSpeedButton *SpeedButton3;
    TSpeedButton *SpeedButton4;
    TSpeedButton *SpeedButton5;
    TSpeedButton *SpeedButton6;
    TSpeedButton *SpeedButton8;
    TSpeedButton *SpeedButton7;
    TImage *Image1;
    TPanel *Panel2;
    TLabel *Label1;
    TEdit *Edit1;
    TButton *Button1;
    TButton *Button2;
    TButton *Button3;
    TLabel *Label2;
    TLabel *Label3;
    TLabel *Label4;
    TLabel *Label5;
    TLabel *Label6;
    TLabel *Label7;
    TLabel *Label8;
    TLabel *Label9;
    TLabel *Label10;
    TLabel *Label11;
    TButton *Button6;
    TLabel *Label14;
    TLabel *Label15;
    TButton *Button7;
    TSpeedButton *SpeedButton9;

    // Dataset with the books table's columns; CPREZZO and QUANTITA are its only numeric fields.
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

    // Dataset with the instruments table's columns; both prices and the quantity are float fields,
    // the rest are strings.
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

    // Dataset with the accessories table's columns: an article name, three free-text fields, two
    // prices and a quantity.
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

    void FormCreate(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void SpeedButton7Click(QObject *Sender);
    void SpeedButton8Click(QObject *Sender);
    void SpeedButton9Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void Button1Click(QObject *Sender);
    void cerca2();
    void cerca3();
    void Button4Click(QObject *Sender);
    void Button7Click(QObject *Sender);

private:
    void EnableOtherToggles(TSpeedButton *toggle, bool enabled);
    void ShowSection(TForm *section, TSpeedButton *toggle);
};

// Global handle through which other units reach the main window; the tests click its SpeedButton1
// to SpeedButton3 and Image1 through it.
extern TForm1 *Form1;
