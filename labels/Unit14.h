#pragma once
// The label sheet: the clerk types a code, chooses positions on a sheet of 24 labels and prints the code
// as a barcode on each chosen label.
#include "platform/db/DB.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

#include <array>

// Labels on the sheet: 8 rows of 3, positions numbered row by row from the top left.
constexpr int LabelPositions = 24;
constexpr int LabelRows = 8;
constexpr int LabelColumns = 3;

// The position that record i (1-based, table order) of the label table stands for: the report fills
// its labels column by column, while positions run row by row.
constexpr int PositionOfRecord(int record) {
    return LabelColumns * ((record - 1) % LabelRows) + (record - 1) / LabelRows + 1;
}

// The chosen positions, indexed 1 to 24 (entry 0 unused).
extern std::array<bool, LabelPositions + 1> posizioni;

class TForm14 : public TForm {
    Q_OBJECT
public:
    TForm14();

    TLabel *Label1;
    TLabel *Label2;
    TEdit *Edit1;
    TGroupBox *GroupBox1;
    TLabel *Label4;
    TPanel *Panel1;
    TLabel *Label3;
    TButton *Button1;
    TButton *Button2;
    TButton *Button4;
    TTable *Table1;

    // The position buttons, by position.
    TSpeedButton *SpeedButton2, *SpeedButton16, *SpeedButton25, *SpeedButton3, *SpeedButton18, *SpeedButton26,
        *SpeedButton6, *SpeedButton19, *SpeedButton27, *SpeedButton7, *SpeedButton20, *SpeedButton28, *SpeedButton10,
        *SpeedButton21, *SpeedButton29, *SpeedButton11, *SpeedButton22, *SpeedButton30, *SpeedButton14, *SpeedButton23,
        *SpeedButton31, *SpeedButton15, *SpeedButton24, *SpeedButton32;

    void FormCreate(QObject *Sender);
    void FormDeactivate(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SpeedButton16Click(QObject *Sender);
    void SpeedButton25Click(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton18Click(QObject *Sender);
    void SpeedButton26Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void SpeedButton19Click(QObject *Sender);
    void SpeedButton27Click(QObject *Sender);
    void SpeedButton7Click(QObject *Sender);
    void SpeedButton20Click(QObject *Sender);
    void SpeedButton28Click(QObject *Sender);
    void SpeedButton10Click(QObject *Sender);
    void SpeedButton21Click(QObject *Sender);
    void SpeedButton29Click(QObject *Sender);
    void SpeedButton11Click(QObject *Sender);
    void SpeedButton22Click(QObject *Sender);
    void SpeedButton30Click(QObject *Sender);
    void SpeedButton14Click(QObject *Sender);
    void SpeedButton23Click(QObject *Sender);
    void SpeedButton31Click(QObject *Sender);
    void SpeedButton15Click(QObject *Sender);
    void SpeedButton24Click(QObject *Sender);
    void SpeedButton32Click(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button4Click(QObject *Sender);

    void resetta();
    void stampa();
    // The first steps of the print: the whole sheet written into the label table.
    void writeSheet();

private:
    void buildPositionButtons();
    void choose(int position);
    void completeLabelTable();
    static void keepWritten(TDatabase &database);
    static void dropUncommitted(TDatabase &database);
    std::array<TSpeedButton *, LabelPositions + 1> positionButtons{};
};

extern TForm14 *Form14;
