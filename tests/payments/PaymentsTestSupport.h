#pragma once
// What the instalment tests share: instalment records, the archive opened from the main window, the
// clerk's typing into the plan entry, and reading the captured payment pages.
#include "fixtures/ProgramFixture.h"
#include "payments/Unit15.h"
#include "payments/Unit16.h"
#include "payments/Unit8.h"
#include "platform/printing/PrintCapture.h"
#include "platform/printing/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Unit1.h"

#include <QApplication>

using tablemaker::Table;

inline tablemaker::Record Instalment(const QString &surname, const QDate &due, double amount = 100, double residue = 0,
                                     const QString &name = QString(), const QString &article = QString()) {
    return {{QStringLiteral("Cognome"), surname},
            {QStringLiteral("Nome"), name},
            {QStringLiteral("Articolo"), article},
            {QStringLiteral("Importo"), 1000.0},
            {QStringLiteral("Idata"), QDate(2026, 1, 10)},
            {QStringLiteral("Fdata"), due},
            {QStringLiteral("Dati"), QStringLiteral("Via Roma 1")},
            {QStringLiteral("Irata"), amount},
            {QStringLiteral("Residuo"), residue}};
}

// The program started on a folder whose instalment table holds Instalments().
class PaymentsFixture : public ProgramFixture {
protected:
    virtual QList<tablemaker::Record> Instalments() const { return {}; }
    void PrepareFolder(WorkingFolder &folder) override { folder.Make(Table::Instalments, Instalments()); }

    // "Pagamenti" on the main window's toolbar.
    static void OpenArchive() {
        Click(Form1->SpeedButton4);
        ASSERT_TRUE(WaitForActive(Form8));
    }
    QList<QVariantMap> Stored() const { return folder->Records(Table::Instalments); }
    QStringList StoredSurnames() const {
        QStringList surnames;
        for (const QVariantMap &record : Stored())
            surnames << record.value(QStringLiteral("Cognome")).toString();
        return surnames;
    }
};

// Clicks into the field, takes its whole text and types over it, as the clerk does.
inline void Retype(QWidget *field, const QString &text) {
    Click(field);
    // Leaving the field runs its exit handler only if it really held the focus.
    WaitForFocus(field, 2000);
    PressKey(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        PressKey(field, Qt::Key_Delete);
    else
        Type(field, text);
}

// The surname of the archive's current record.
inline QString CurrentSurname() {
    return Form8->Table1->IsEmpty() ? QString() : Form8->Table1Cognome->AsString();
}

// The rows (y) of the page's texts and their strings, in drawing order.
inline QList<int> Rows(const TCapturedPage &page) {
    QList<int> rows;
    for (const TCapturedItem &item : page.Texts())
        rows << item.Pos().y();
    return rows;
}

// The text unit a page measures from a canvas font.
inline int UnitFor(const TFont &font, int dpi = TPrintCapture::DefaultDpi) {
    const int h = MeasureText(font, QStringLiteral("Aa"), dpi).height();
    return h + h / 5;
}

// A dialog of the archive, as it shows: it belongs to the archive window, its client area is the
// layout's, every control lies inside it and the bottom rows are the window's bare face (no strip).
inline void ExpectLayoutClientAreaOnly(TForm *dialog, QSize clientSize) {
    EXPECT_EQ(WindowManager::Owner(dialog), Form8);
    EXPECT_EQ(dialog->size(), clientSize);
    for (const QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) {
            EXPECT_TRUE(dialog->rect().contains(child->geometry())) << child->objectName().toStdString();
        }
    const QImage shot = dialog->grab().toImage();
    const QColor face = dialog->palette().color(QPalette::Window);
    for (int y = shot.height() - 8; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) != face) {
                ADD_FAILURE() << "something drawn at " << x << "," << y;
                return;
            }
}
