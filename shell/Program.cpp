#include "shell/Program.h"

#include "catalogue/Unit11.h"
#include "catalogue/Unit12.h"
#include "catalogue/Unit2.h"
#include "catalogue/Unit3.h"
#include "catalogue/Unit6.h"
#include "catalogue/Unit7.h"
#include "invoicing/Unit18.h"
#include "invoicing/Unit19.h"
#include "invoicing/Unit20.h"
#include "invoicing/Unit9.h"
#include "labels/Unit14.h"
#include "labels/Unit17.h"
#include "payments/Unit15.h"
#include "payments/Unit16.h"
#include "payments/Unit8.h"
#include "platform/forms/Forms.h"
#include "shell/Unit1.h"
#include "shell/Unit13.h"
#include "warehouse/Unit10.h"
#include "warehouse/Unit4.h"
#include "warehouse/Unit5.h"

#include <QFontDatabase>
#include <QtGlobal>

namespace {
// The label sheet and the label report show codes in the barcode font; the program brings it along, so
// nothing has to be installed on the machine.
void RegisterBarcodeFont() {
    static const bool registered = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/C39HrP24DhTt.ttf")) >= 0;
    if (!registered)
        qWarning("the barcode font could not be registered");
}
} // namespace

void CreateForms() {
    // The pictures and the font live in the program's own library, which the linker would otherwise
    // leave out.
    Q_INIT_RESOURCE(resources);
    RegisterBarcodeFont();

    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
    Application->CreateForm(Form7);
    Application->CreateForm(Form8);
    Application->CreateForm(Form9);
    Application->CreateForm(Form10);
    Application->CreateForm(Form3);
    Application->CreateForm(Form11);
    Application->CreateForm(Form12);
    Application->CreateForm(Form13);
    Application->CreateForm(Form14);
    Application->CreateForm(Form15);
    Application->CreateForm(Form16);
    Application->CreateForm(QRLabelForm);
    Application->CreateForm(QuickReport18);
    Application->CreateForm(QuickReport19);
    Application->CreateForm(QuickReport20);
}
