#pragma once
// What the three document layouts share: the page, the title band, the letterhead picture and the
// way their labels are laid out.
#include "platform/report/QuickRep.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ReportParts {

// Label heights of the layouts, in millimetres.
inline constexpr double LabelHeight = 4.50;
inline constexpr double LabelHeight12 = 5.29;

// A4 portrait; margins top 10, bottom 30, left 10, right 30; one column; report font Arial 10 pt.
void SetUpPage(TQuickRep &report);
// The one title band, at the top and left margins, as wide as the room between the margins.
TQRBand *TitleBand(TQuickRep &report, double height);
// The letterhead as the layouts hold it: the same JPEG data everywhere, stretched to its frame.
QByteArray LetterheadJpeg();
TQRImage *Letterhead(TQRBand *band, double width, double height);

// Arial in the given size and style, black.
TFont Arial(int points, TFontStyles style = 0);

// A label sized to its text, left-justified, white, unframed; without a font it prints in the report's.
TQRLabel *Text(TQRBand *band, const QString &name, const QString &caption, double left, double top,
               const std::optional<TFont> &font = std::nullopt);
// A run of blanks in a thin black frame of fixed width: an empty box on paper.
TQRLabel *Box(TQRBand *band, const QString &name, int blanks, double left, double top, double width,
              const std::optional<TFont> &font = std::nullopt);
// Shaded in the menu colour.
TQRLabel *Shaded(TQRLabel *label);
// A column heading of the line table: Arial 8 pt bold, shaded, fixed width.
TQRLabel *Heading(TQRBand *band, const QString &name, const QString &caption, double left, double top, double width,
                  TAlignment alignment = TAlignment::taLeftJustify);

// A run of underscores, as the layouts draw their rules and writing lines.
QString Underscores(int count);

} // namespace ReportParts
