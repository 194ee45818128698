#pragma once
// The label sheet as the clerk uses it: opened with "Crea Etichette", a code typed, positions chosen,
// "Stampa Codice " pressed; the label table and the printed sheet read back.
#include "fixtures/ProgramFixture.h"
#include "labels/Unit14.h"
#include "labels/Unit17.h"
#include "platform/printing/PrintCapture.h"
#include "shell/Unit1.h"

#include <QList>
#include <QStringList>
#include <optional>

class LabelSheetFixture : public ProgramFixture {
protected:
    // Shows the sheet from the main window and runs the clerk's actions in it.
    void OnTheSheet(const std::function<void()> &actions) { ShowModalFrom(Form1->SpeedButton9, Form14, actions); }
    // The sheet's button of a position (1 to 24), found by its layout name.
    static TSpeedButton *PositionButton(int position);
    static void Choose(const QList<int> &positions);
    static void PrintSheet() { Click(Form14->Button1); }

    // The label table the program starts with, when a test sets one (24 blanks otherwise).
    std::optional<QStringList> startCodes;
    void PrepareFolder(WorkingFolder &folder) override;
    // The field cod of every record of the label table, in table order.
    QStringList LabelCodes() const;

    static QList<int> ChosenPositions();
    static QList<int> RaisedButtons();
};

// The texts the label report printed on a page, each with its label's row and column (1-based) on the
// sheet, found from where the text lies.
struct PrintedLabel {
    QString text;
    int row = 0;
    int column = 0;
    bool operator==(const PrintedLabel &) const = default;
};
QList<PrintedLabel> PrintedLabels(const TCapturedPage &page, int dpi);
