/*
 * Helpers for the label-sheet tests: a fixed name table maps positions 1 to 24 to Form14's speed
 * buttons, so positions can be clicked and their raised state read. The program's posizioni array
 * is read for the chosen positions, the label table's cod fields are read back, and the working
 * folder is seeded with start codes. PrintedLabels turns each captured text's pixel position back
 * into a label row and column, using the label size and the text's offset inside a label.
 */
#include "LabelSheet.h"

#include "platform/printing/PrintDevice.h"

#include <cmath>

namespace {
// Index i holds the button of position i+1; positions run row by row, three to a row, so 1, 2 and
// 3 make up the first row.
const char *const ButtonNames[LabelPositions] = {
    "SpeedButton2",  "SpeedButton16", "SpeedButton25", "SpeedButton3",  "SpeedButton18", "SpeedButton26",
    "SpeedButton6",  "SpeedButton19", "SpeedButton27", "SpeedButton7",  "SpeedButton20", "SpeedButton28",
    "SpeedButton10", "SpeedButton21", "SpeedButton29", "SpeedButton11", "SpeedButton22", "SpeedButton30",
    "SpeedButton14", "SpeedButton23", "SpeedButton31", "SpeedButton15", "SpeedButton24", "SpeedButton32"};

// Label size and the text's offset inside its label, in millimetres.
constexpr double LabelWidthMm = 69.85;
constexpr double LabelHeightMm = 37.04;
constexpr double TextLeftMm = 16.93;
constexpr double TextTopMm = 6.35;
} // namespace

TSpeedButton *LabelSheetFixture::PositionButton(int position) {
    // Takes a 1-based position while the table is 0-based, hence the minus one.
    return Find<TSpeedButton>(Form14, QString::fromLatin1(ButtonNames[position - 1]));
}

void LabelSheetFixture::Choose(const QList<int> &positions) {
    for (int position : positions)
        Click(PositionButton(position));
}

QStringList LabelSheetFixture::LabelCodes() const {
    QStringList codes;
    for (const QVariantMap &record : folder->Records(tablemaker::Table::Labels))
        codes.append(record.value(QStringLiteral("cod")).toString());
    return codes;
}

void LabelSheetFixture::PrepareFolder(WorkingFolder &working) {
    if (startCodes)
        tablemaker::makeLabels(working.Path(), *startCodes);
}

QList<int> LabelSheetFixture::ChosenPositions() {
    QList<int> chosen;
    // posizioni is read from index 1 up to 24; index 0 is never looked at.
    for (int position = 1; position <= LabelPositions; ++position)
        if (posizioni[position])
            chosen.append(position);
    return chosen;
}

QList<int> LabelSheetFixture::RaisedButtons() {
    QList<int> raised;
    for (int position = 1; position <= LabelPositions; ++position)
        if (!PositionButton(position)->Flat())
            raised.append(position);
    return raised;
}

QList<PrintedLabel> PrintedLabels(const TCapturedPage &page, int dpi) {
    QList<PrintedLabel> labels;
    for (const TCapturedItem &item : page.Texts()) {
        // Pixels are turned into mm (25.4 mm per inch), then the text's offset is taken off to
        // reach its label's corner. Example at 300 dpi: x = 1025 px is 86.78 mm, less 16.93 gives
        // 69.85 mm, one label width, so column 1 (0-based).
        const double leftMm = item.Pos().x() * 25.4 / dpi - TextLeftMm;
        const double topMm = item.Pos().y() * 25.4 / dpi - TextTopMm;
        const double column = leftMm / LabelWidthMm;
        const double row = topMm / LabelHeightMm;
        // A text off its label's grid shows as row or column 0.
        const bool onGrid = std::abs(column - std::round(column)) < 0.01 && std::abs(row - std::round(row)) < 0.01;
        // Row and column are stored 1-based, so that example is reported as column 2; the 0.01
        // label tolerance absorbs pixel rounding.
        labels.append({item.Text, onGrid ? int(std::round(row)) + 1 : 0, onGrid ? int(std::round(column)) + 1 : 0});
    }
    return labels;
}
