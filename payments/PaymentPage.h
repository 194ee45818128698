#pragma once
// The page both payment printouts share, drawn on the process-wide printer canvas as one print job:
// the letterhead at the top, the subject line, then the body lines at multiples of the text unit.
#include "platform/printing/Printers.h"

#include <QString>
#include <functional>

// Every line of a payment page starts here, in printer pixels.
inline constexpr int PaymentLineLeft = 30;

// u from the height of "Aa" in the font the canvas holds before the page changes it: a page printed
// after another comes out with the spacing of the font the earlier one left.
int PaymentTextUnit(const TCanvas &canvas);

// Starts the job, draws the letterhead stretched into (1, 1, 800, 400), the subject in 18-point blue
// at row 16u, sets 12-point black and lets body write its lines; ends the job. The canvas keeps only
// the size and colour the page sets, never a name or style. An error abandons the job.
void PrintPaymentPage(const QString &subject, const std::function<void(TCanvas &canvas, int u)> &body);
