/*
 * Builds the accessories browse window. TBrowseForm gets the Layout for the accessory table, and
 * this constructor declares the grid's ten accessory fields, creates six search labels and edits,
 * and links each edit to a field through SetCriteria. Every edit click goes to EmptyCriteria.
 * EntryWindow hands the base Form12, the accessory entry window. Compared with the other browse
 * windows, the layout makes room for the extra sixth criterion row.
 */
#include "catalogue/Unit7.h"

#include "catalogue/Unit12.h"
#include "shell/ArticleTables.h"

// Null until something assigns it; nothing in this file does.
TForm7 *Form7 = nullptr;

namespace {
// The grid is 201 tall and the panel 270, against 209 and 241 in the other browse windows. The
// warning and navigator tops move to 235 and 231 so that the sixth search row fits.
const BrowseLayout Layout{
    .formName = QStringLiteral("Form7"),
    .caption = QStringLiteral("Gestione Accessori"),
    .titleName = QStringLiteral("Label1"),
    .titleText = QStringLiteral("Gestione Accessori"),
    .tableAtCreation = QStringLiteral("artic.db"),
    .tableOfSearch = QStringLiteral("ARTIC.db"),
    .foundText = QStringLiteral("Oggetto/i in carico"),
    .notFoundText = QStringLiteral("Oggetto non trovato"),
    .deleteWarning = QStringLiteral("Elimina dal magazzino l' Oggetto selezionato --->"),
    .newButtonCaption = QStringLiteral("Nuovo Oggetto"),
    .grid = QRect(7, 32, 785, 201),
    .status = QPoint(280, 232),
    .lockButton = QPoint(48, 272),
    .panel = QRect(111, 267, 625, 270),
    .buttonWidth = 113,
    .warningTop = 235,
    .navigatorTop = 231,
};
} // namespace

TForm7::TForm7() : TBrowseForm(Layout) {
    // Layout names the title "Label1", matching this member.
    Label1 = titleLabel;

    // The grid shows one column per field, in this order and at these widths.

    const auto accessories = ArticleTables::DeclareAccessoryFields(Table1, {{QStringLiteral("Articolo"), 29},
                                                                            {QStringLiteral("Varie1"), 25},
                                                                            {QStringLiteral("Varie2"), 25},
                                                                            {QStringLiteral("Varie3"), 20},
                                                                            {QStringLiteral("Marca"), 22},
                                                                            {QStringLiteral("Codice"), 20},
                                                                            {QStringLiteral("Cprezzo"), 10},
                                                                            {QStringLiteral("Fprezzo"), 10},
                                                                            {QStringLiteral("Rivenditore"), 50},
                                                                            {QStringLiteral("Quantita"), 10}});

    // These pointers feed SetCriteria below; Cprezzo, Fprezzo, Rivenditore and Quantita are not
    // searched.
    Table1Articolo = accessories.Articolo;

    Table1Varie1 = accessories.Varie1;

    Table1Varie2 = accessories.Varie2;

    Table1Varie3 = accessories.Varie3;

    Table1Marca = accessories.Marca;

    Table1Codice = accessories.Codice;

    Table1Cprezzo = accessories.Cprezzo;

    Table1Fprezzo = accessories.Fprezzo;

    Table1Rivenditore = accessories.Rivenditore;

    Table1Quantita = accessories.Quantita;

    // Edit tops run 16, 54, 92, 130 and 168, then 200: the sixth row is 32 below the fifth instead
    // of 38, and every label stays 3 below its edit.
    Label2 = CriterionLabel(QStringLiteral("Label2"), 19, QStringLiteral("MARCA"));
    Edit1 = CriterionEdit(QStringLiteral("Edit1"), 16, 50);
    Label3 = CriterionLabel(QStringLiteral("Label3"), 57, QStringLiteral("ARTICOLO"));
    Edit2 = CriterionEdit(QStringLiteral("Edit2"), 54, 40);
    Label4 = CriterionLabel(QStringLiteral("Label4"), 95, QStringLiteral("VARIE 1"));
    Edit3 = CriterionEdit(QStringLiteral("Edit3"), 92, 20);
    Label5 = CriterionLabel(QStringLiteral("Label5"), 133, QStringLiteral("VARIE 2"));
    Edit4 = CriterionEdit(QStringLiteral("Edit4"), 130, 30);
    Label7 = CriterionLabel(QStringLiteral("Label7"), 171, QStringLiteral("VARIE 3"));
    Edit5 = CriterionEdit(QStringLiteral("Edit5"), 168, 30);
    Label9 = CriterionLabel(QStringLiteral("Label9"), 203, QStringLiteral("CODICE"));
    Edit6 = CriterionEdit(QStringLiteral("Edit6"), 200, 30);
    // Six criteria in edit order. The three Varie fields each get their own edit.
    SetCriteria({{Edit1, QStringLiteral("MARCA"), Table1Marca},
                 {Edit2, QStringLiteral("ARTICOLO"), Table1Articolo},
                 {Edit3, QStringLiteral("VARIE1"), Table1Varie1},
                 {Edit4, QStringLiteral("VARIE2"), Table1Varie2},
                 {Edit5, QStringLiteral("VARIE3"), Table1Varie3},
                 {Edit6, QStringLiteral("CODICE"), Table1Codice}});
    // Edit6 (CODICE) is last, after DBNavigator1, and Edit5 comes after the two buttons.
    SetPanelTabOrder({Edit1, Edit2, Edit3, Edit4, Button1, Button2, Edit5, DBNavigator1, Edit6});

    // All six edits are bound, Edit6 included.
    Edit1->OnClick = Bind(this, &TForm7::Edit1Click);
    Edit2->OnClick = Bind(this, &TForm7::Edit2Click);
    Edit3->OnClick = Bind(this, &TForm7::Edit3Click);
    Edit4->OnClick = Bind(this, &TForm7::Edit4Click);
    Edit5->OnClick = Bind(this, &TForm7::Edit5Click);
    Edit6->OnClick = Bind(this, &TForm7::Edit6Click);
}

// Returns the global Form12 as it stands, which may be null.
TForm *TForm7::EntryWindow() const {
    return Form12;
}

// Every EditNClick makes the same EmptyCriteria call and ignores Sender.
void TForm7::Edit1Click(QObject *) {
    EmptyCriteria();
}

void TForm7::Edit2Click(QObject *) {
    EmptyCriteria();
}

void TForm7::Edit3Click(QObject *) {
    EmptyCriteria();
}

void TForm7::Edit4Click(QObject *) {
    EmptyCriteria();
}

void TForm7::Edit5Click(QObject *) {
    EmptyCriteria();
}

void TForm7::Edit6Click(QObject *) {
    EmptyCriteria();
}
