/*
 * Builds the books browse window by handing the shared Layout to TBrowseForm and then adding what
 * is specific to books. The constructor declares the LIBRI.db grid fields, creates five search
 * labels and edits, and ties each edit to a field name and a table field through SetCriteria. It
 * also sets the panel's tab order and binds every search edit's click to EmptyCriteria.
 * EntryWindow gives the base Form3, the book entry window.
 */
#include "catalogue/Unit2.h"

#include "catalogue/Unit3.h"
#include "shell/ArticleTables.h"

// Null until something assigns it; nothing in this file does.
TForm2 *Form2 = nullptr;

namespace {
// Passed whole to the TBrowseForm constructor. Here both tableAtCreation and tableOfSearch are
// LIBRI.db, so the grid and the search use one table.
const BrowseLayout Layout{
    .formName = QStringLiteral("Form2"),
    .caption = QStringLiteral("libri"),
    .titleName = QStringLiteral("Label5"),
    .titleText = QStringLiteral("Gestione Libri"),
    .tableAtCreation = QStringLiteral("LIBRI.db"),
    .tableOfSearch = QStringLiteral("LIBRI.db"),
    .foundText = QStringLiteral("Libro/i in carico"),
    .notFoundText = QStringLiteral("Libro non trovato"),
    .deleteWarning = QStringLiteral("Elimina dal magazzino il Libro selezionato   --->"),
    .newButtonCaption = QStringLiteral("Nuovo Libro"),
    .grid = QRect(8, 24, 785, 209),
    .status = QPoint(288, 240),
    .lockButton = QPoint(40, 280),
    .panel = QRect(121, 272, 625, 241),
    .buttonWidth = 105,
    .warningTop = 203,
    .navigatorTop = 199,
};
} // namespace

TForm2::TForm2() : TBrowseForm(Layout) {
    // titleLayout's titleName is "Label5", so this member and the title object share the name.
    Label5 = titleLabel;

    // The grid shows one column per field, in this order and at these widths.

    const auto books = ArticleTables::DeclareBookFields(Table1, {{QStringLiteral("TITOLO"), 40},
                                                                 {QStringLiteral("AUTORE"), 30},
                                                                 {QStringLiteral("GENERE"), 30},
                                                                 {QStringLiteral("EDIZIONE"), 22},
                                                                 {QStringLiteral("CODICE"), 20},
                                                                 {QStringLiteral("CEDIZIONE"), 15},
                                                                 {QStringLiteral("CORDINE"), 15},
                                                                 {QStringLiteral("VARIE"), 50},
                                                                 {QStringLiteral("SETTORE"), 3},
                                                                 {QStringLiteral("CPREZZO"), 10},
                                                                 {QStringLiteral("QUANTITA"), 10},
                                                                 {QStringLiteral("NOVITA"), 10}});

    // Each pointer is copied out of the returned struct so that SetCriteria below can reach
    // TITOLO, AUTORE, GENERE, EDIZIONE and CODICE by member name.
    Table1TITOLO = books.TITOLO;

    Table1AUTORE = books.AUTORE;

    Table1GENERE = books.GENERE;

    Table1EDIZIONE = books.EDIZIONE;

    Table1CODICE = books.CODICE;

    Table1CEDIZIONE = books.CEDIZIONE;

    Table1CORDINE = books.CORDINE;

    Table1VARIE = books.VARIE;

    Table1SETTORE = books.SETTORE;

    Table1CPREZZO = books.CPREZZO;

    Table1QUANTITA = books.QUANTITA;

    Table1NOVITA = books.NOVITA;

    // Each label sits 3 below its edit's top (19 against 16), and rows step by 38: 16, 54, 92,
    // 130, 168. Label7 skips 5 and 6 because Label5 is the title.
    Label1 = CriterionLabel(QStringLiteral("Label1"), 19, QStringLiteral("TITOLO"));
    Edit1 = CriterionEdit(QStringLiteral("Edit1"), 16, 50);
    Label2 = CriterionLabel(QStringLiteral("Label2"), 57, QStringLiteral("AUTORE"));
    Edit2 = CriterionEdit(QStringLiteral("Edit2"), 54, 40);
    Label3 = CriterionLabel(QStringLiteral("Label3"), 95, QStringLiteral("GENERE"));
    Edit3 = CriterionEdit(QStringLiteral("Edit3"), 92, 20);
    Label4 = CriterionLabel(QStringLiteral("Label4"), 133, QStringLiteral("EDIZIONE"));
    Edit4 = CriterionEdit(QStringLiteral("Edit4"), 130, 30);
    Label7 = CriterionLabel(QStringLiteral("Label7"), 171, QStringLiteral("CODICE"));
    Edit5 = CriterionEdit(QStringLiteral("Edit5"), 168, 30);
    // Five criteria in edit order. CEDIZIONE, CORDINE, VARIE, SETTORE and the three float fields
    // have no search edit.
    SetCriteria({{Edit1, QStringLiteral("TITOLO"), Table1TITOLO},
                 {Edit2, QStringLiteral("autore"), Table1AUTORE},
                 {Edit3, QStringLiteral("genere"), Table1GENERE},
                 {Edit4, QStringLiteral("edizione"), Table1EDIZIONE},
                 {Edit5, QStringLiteral("CODICE"), Table1CODICE}});
    // Edit5 (CODICE) comes after Button1 and Button2, so tabbing reaches the code only after the
    // buttons, and the navigator last.
    SetPanelTabOrder({Edit1, Edit2, Edit3, Edit4, Button1, Button2, Edit5, DBNavigator1});

    // Each of the five edits gets its own handler, though all of them do the same thing.
    Edit1->OnClick = Bind(this, &TForm2::Edit1Click);
    Edit2->OnClick = Bind(this, &TForm2::Edit2Click);
    Edit3->OnClick = Bind(this, &TForm2::Edit3Click);
    Edit4->OnClick = Bind(this, &TForm2::Edit4Click);
    Edit5->OnClick = Bind(this, &TForm2::Edit5Click);
}

// Returns the global as it stands, so this is null if Form3 has not been assigned yet.
TForm *TForm2::EntryWindow() const {
    return Form3;
}

// Every EditNClick ignores its Sender and makes the same EmptyCriteria call, so clicking any
// search edit has one effect.
void TForm2::Edit1Click(QObject *) {
    EmptyCriteria();
}

void TForm2::Edit2Click(QObject *) {
    EmptyCriteria();
}

void TForm2::Edit3Click(QObject *) {
    EmptyCriteria();
}

void TForm2::Edit4Click(QObject *) {
    EmptyCriteria();
}

void TForm2::Edit5Click(QObject *) {
    EmptyCriteria();
}
