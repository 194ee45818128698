// The shop's pictures: the main window picture, the about-box picture and the letterhead.
#pragma once

#include <QImage>

// The shop's details as the letterhead prints them (and the invoice composer's seller block shows).
namespace Shop {
inline constexpr const char *brand = "Quintavolare";
inline constexpr const char *trade = "Strumenti musicali \u00b7 Libri \u00b7 Accessori";
inline constexpr const char *owner = "Morvaneto Ilario";
inline constexpr const char *address = "Via degli Organari, 12 - Vastrona (VN)";
inline constexpr const char *telFax = "TEL/FAX : 0000 471 205";
inline constexpr const char *vat = "PART. IVA 01234567890";
} // namespace Shop

// Fails unless the fonts the pictures are drawn with are installed (fonts-liberation).
void checkFonts();

QImage mainPicture();       // 358 x 200; the window shows its top 161 rows
QImage aboutPicture();      // 257 x 185
QImage letterheadPicture(); // 794 x 412
