/*
 * Builds the musical-instruments browse window. TBrowseForm gets the Layout for strum.db, and this
 * constructor declares the grid's ten instrument fields, creates five search labels and edits, and
 * links each edit to a field through SetCriteria. Every edit click goes to EmptyCriteria.
 * EntryWindow hands the base Form11, so the new-item button of this window leads to that form
 * rather than to the book or accessory entry windows.
 */
#include "catalogue/Unit6.h"

#include "catalogue/Unit11.h"
#include "shell/ArticleTables.h"

// Null until something assigns it; nothing in this file does.
TForm6 *Form6 = nullptr;

namespace {
// Both table names are strum.db. The grid top is 32 here, against 24 in the books window, and the
// panel and lock button sit lower to match.
const BrowseLayout Layout{
    .formName = QStringLiteral("Form6"),
    .caption = QStringLiteral("GESTIONE STUMENTI MUSICALI"),
    .titleName = QStringLiteral("Label1"),
    .titleText = QStringLiteral("Gestione Strumenti Musicali"),
    .tableAtCreation = QStringLiteral("strum.db"),
    .tableOfSearch = QStringLiteral("strum.db"),
    .foundText = QStringLiteral("Strumento/i in carico"),
    .notFoundText = QStringLiteral("Strumento non trovato"),
    .deleteWarning = QStringLiteral("Elimina dal magazzino l' Oggetto selezionato --->"),
    .newButtonCaption = QStringLiteral("Nuovo Oggetto"),
    .grid = QRect(7, 32, 785, 209),
    .status = QPoint(264, 248),
    .lockButton = QPoint(48, 296),
    .panel = QRect(114, 289, 625, 241),
    .buttonWidth = 113,
    .warningTop = 203,
    .navigatorTop = 199,
};
} // namespace

TForm6::TForm6() : TBrowseForm(Layout) {
    // Layout's titleName is "Label1", so this member names the base's title label.
    Label1 = titleLabel;

    // The grid shows one column per field, in this order and at these widths.

    const auto instruments = ArticleTables::DeclareInstrumentFields(Table1, {{QStringLiteral("Strumento"), 40},
                                                                             {QStringLiteral("Modello"), 30},
                                                                             {QStringLiteral("Marca"), 30},
                                                                             {QStringLiteral("Varie"), 22},
                                                                             {QStringLiteral("Codice"), 20},
                                                                             {QStringLiteral("Fprezzo"), 10},
                                                                             {QStringLiteral("Cprezzo"), 10},
                                                                             {QStringLiteral("Rivenditore"), 50},
                                                                             {QStringLiteral("Quantita"), 10},
                                                                             {QStringLiteral("Lprezzo"), 10}});

    // The pointers copied here are the ones SetCriteria uses for Marca, Strumento, Modello, Varie
    // and Codice.
    Table1Strumento = instruments.Strumento;

    Table1Modello = instruments.Modello;

    Table1Marca = instruments.Marca;

    Table1Varie = instruments.Varie;

    Table1Codice = instruments.Codice;

    Table1Fprezzo = instruments.Fprezzo;

    Table1Cprezzo = instruments.Cprezzo;

    Table1Rivenditore = instruments.Rivenditore;

    Table1Quantita = instruments.Quantita;

    Table1Lprezzo = instruments.Lprezzo;

    // The search labels start at Label2 because Label1 is the title. Edit tops step by 38 from 16
    // to 168, with each label 3 lower than its edit.
    Label2 = CriterionLabel(QStringLiteral("Label2"), 19, QStringLiteral("MARCA"));
    Edit1 = CriterionEdit(QStringLiteral("Edit1"), 16, 50);
    Label3 = CriterionLabel(QStringLiteral("Label3"), 57, QStringLiteral("STRUMENTO"));
    Edit2 = CriterionEdit(QStringLiteral("Edit2"), 54, 40);
    Label4 = CriterionLabel(QStringLiteral("Label4"), 95, QStringLiteral("MODELLO"));
    Edit3 = CriterionEdit(QStringLiteral("Edit3"), 92, 20);
    Label5 = CriterionLabel(QStringLiteral("Label5"), 133, QStringLiteral("VARIE"));
    Edit4 = CriterionEdit(QStringLiteral("Edit4"), 130, 30);
    Label7 = CriterionLabel(QStringLiteral("Label7"), 171, QStringLiteral("CODICE"));
    Edit5 = CriterionEdit(QStringLiteral("Edit5"), 168, 30);
    // The first criterion is MARCA on Edit1, so the brand is searched from the top edit even
    // though it is not the grid's first column. Fprezzo, Cprezzo, Rivenditore, Quantita and
    // Lprezzo have no search edit.
    SetCriteria({{Edit1, QStringLiteral("MARCA"), Table1Marca},
                 {Edit2, QStringLiteral("STRUMENTO"), Table1Strumento},
                 {Edit3, QStringLiteral("MODELLO"), Table1Modello},
                 {Edit4, QStringLiteral("VARIE"), Table1Varie},
                 {Edit5, QStringLiteral("CODICE"), Table1Codice}});
    // Edit3 (MODELLO) is listed last, after DBNavigator1, and Edit5 comes after the two buttons,
    // so tabbing down the panel does not follow the edits' vertical order.
    SetPanelTabOrder({Edit1, Edit2, Edit4, Button1, Button2, Edit5, DBNavigator1, Edit3});

    // All five edits are bound, each to a handler that ignores Sender.
    Edit1->OnClick = Bind(this, &TForm6::Edit1Click);
    Edit2->OnClick = Bind(this, &TForm6::Edit2Click);
    Edit3->OnClick = Bind(this, &TForm6::Edit3Click);
    Edit4->OnClick = Bind(this, &TForm6::Edit4Click);
    Edit5->OnClick = Bind(this, &TForm6::Edit5Click);
}

// Returns the global Form11 as it stands, which may be null.
TForm *TForm6::EntryWindow() const {
    return Form11;
}

// Every EditNClick makes the same EmptyCriteria call, so which edit was clicked makes no
// difference.
void TForm6::Edit1Click(QObject *) {
    EmptyCriteria();
}

void TForm6::Edit2Click(QObject *) {
    EmptyCriteria();
}

void TForm6::Edit3Click(QObject *) {
    EmptyCriteria();
}

void TForm6::Edit4Click(QObject *) {
    EmptyCriteria();
}

void TForm6::Edit5Click(QObject *) {
    EmptyCriteria();
}
