/*
 * Builds the shared browse window: a title, a grid over Table1 through DataSource1, a status
 * label, an edit-lock speed button, and a panel with the search and new-article buttons and a
 * delete-only navigator. Subclasses add their criterion rows with CriterionLabel and
 * CriterionEdit, register them with SetCriteria and set the tab order. Button1Click then seeks on
 * each filled criterion in turn and reports found or not found. The lock state in bloccato is
 * shared by SpeedButton1Click, Lock and FormDeactivate, which switch the grid options and the
 * navigator together, and closing the window empties the criteria and closes the table.
 */
#include "catalogue/BrowseForm.h"

namespace {
const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString LockShut = QStringLiteral("LOCKSHUT.BMP");
const QString LockOpen = QStringLiteral("LOCKOPEN.BMP");
} // namespace

// layout is held by reference, so the BrowseLayout passed in must outlive the window; both the
// constructor and the search read from it.
TBrowseForm::TBrowseForm(const BrowseLayout &layout) : TForm(layout.formName), layout(layout) {
    SetCaption(layout.caption);
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);
    SetFont(TFont::Pixels(SansSerif, 11));

    titleLabel = new TLabel(this, layout.titleName);
    titleLabel->SetFont(TFont::Pixels(SansSerif, 19, fsBold, clNavy));
    titleLabel->SetAutoSize(false);
    titleLabel->SetBounds(0, 0, 800, 24);
    titleLabel->SetAlignment(TAlignment::taCenter);
    titleLabel->SetCaption(layout.titleText);
    titleLabel->SetAlign(TAlign::alTop);

    // The table is named tableAtCreation but not opened here; Search opens it only after
    // Button1Click has renamed it to tableOfSearch.
    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(layout.tableAtCreation);
    DataSource1 = new TDataSource(this, QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(layout.grid.x(), layout.grid.y(), layout.grid.width(), layout.grid.height());
    DBGrid1->SetFont(TFont::Pixels(SansSerif, 11));
    DBGrid1->SetTitleFont(TFont::Pixels(SansSerif, 16, fsBold, clNavy));
    DBGrid1->SetOptions(ReadOnlyGridOptions);
    DBGrid1->SetDataSource(DataSource1);
    // The grid stays hidden until the first search makes it visible, so the window first shows
    // only the panel.
    DBGrid1->hide();

    Label6 = new TLabel(this, QStringLiteral("Label6"));
    Label6->move(layout.status);
    Label6->SetFont(TFont::Pixels(SansSerif, 24, fsBold, clRed));
    Label6->SetAlignment(TAlignment::taCenter);

    SpeedButton1 = new TSpeedButton(this, QStringLiteral("SpeedButton1"));
    // Only the position comes from the layout; the button is always 33 by 33.
    SpeedButton1->SetBounds(layout.lockButton.x(), layout.lockButton.y(), 33, 33);
    SpeedButton1->SetNumGlyphs(2);
    SpeedButton1->SetHint(QStringLiteral("ABILITA/DISABILITA LA MODIFICA DEI CAMPI"));

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->SetBounds(layout.panel.x(), layout.panel.y(), layout.panel.width(), layout.panel.height());
    Panel2->SetColor(cl3DLight);
    Panel2->SetBevelInner(TBevelCut::bvRaised);
    Panel2->SetBevelWidth(4);
    Panel2->SetFont(TFont::Pixels(SansSerif, 13, fsBold));

    Button1 = new TButton(Panel2, QStringLiteral("Button1"));
    // Both panel buttons stand at left 496 and are 49 high; only their width comes from the
    // layout, 105 unless a window sets another.
    Button1->SetBounds(496, 32, layout.buttonWidth, 49);
    Button1->SetFont(TFont::Pixels(SansSerif, 13, fsBold));
    Button1->SetCaption(QStringLiteral("Ricerca"));
    // As the default button it also answers the Enter key, so Enter in a criterion edit starts the
    // search.
    Button1->SetDefault(true);
    Button1->SetHint(QStringLiteral("Avvia la ricerca dell`articolo nel magazzino"));

    Button2 = new TButton(Panel2, QStringLiteral("Button2"));
    Button2->SetBounds(496, 120, layout.buttonWidth, 49);
    Button2->SetFont(TFont::Pixels(SansSerif, 13, fsBold));
    Button2->SetCaption(layout.newButtonCaption);

    Label8 = new TLabel(Panel2, QStringLiteral("Label8"));
    Label8->move(32, layout.warningTop);
    Label8->SetFont(TFont::Pixels(SansSerif, 19, fsBold, clRed));
    Label8->SetCaption(layout.deleteWarning);

    DBNavigator1 = new TDBNavigator(Panel2, QStringLiteral("DBNavigator1"));
    DBNavigator1->SetBounds(499, layout.navigatorTop, 102, 25);
    DBNavigator1->SetDataSource(DataSource1);
    // Only the delete button is shown, and it starts disabled: records can be deleted only while
    // the lock is open.
    DBNavigator1->SetVisibleButtons(nbDelete);
    DBNavigator1->setEnabled(false);

    OnCreate = Bind(this, &TBrowseForm::FormCreate);
    OnDeactivate = Bind(this, &TBrowseForm::FormDeactivate);
    OnClose = [this](QObject *sender, TCloseAction &action) { FormClose(sender, action); };
    Button1->OnClick = Bind(this, &TBrowseForm::Button1Click);
    Button2->OnClick = Bind(this, &TBrowseForm::Button2Click);
    SpeedButton1->OnClick = Bind(this, &TBrowseForm::SpeedButton1Click);
}

// Criterion captions stand at left 32 in the panel, the same left as the delete warning; the
// caller picks the top of each row.
TLabel *TBrowseForm::CriterionLabel(const QString &name, int top, const QString &caption) {
    auto *label = new TLabel(Panel2, name);
    label->move(32, top);
    label->SetFont(TFont::Pixels(SansSerif, 16, fsBold, clNavy));
    label->SetCaption(caption);
    return label;
}

// Each edit spans 152 to 465, ending left of the panel buttons at 496; maxLength caps how many
// characters can be typed.
TEdit *TBrowseForm::CriterionEdit(const QString &name, int top, int maxLength) {
    auto *edit = new TEdit(Panel2, name);
    edit->SetBounds(152, top, 313, 21);
    edit->SetFont(TFont::Pixels(SansSerif, 11, fsBold));
    edit->SetMaxLength(maxLength);
    return edit;
}

void TBrowseForm::SetCriteria(const QList<Criterion> &list) {
    // The list order is the order Button1Click seeks in, so its last filled entry decides the
    // final record.
    criteria = list;
}

void TBrowseForm::SetPanelTabOrder(const QList<QWidget *> &order) {
    // The grid always comes first, ahead of whatever panel order the subclass gives.
    SetTabOrder(QList<QWidget *>{DBGrid1} + order);
}

// --- handlers ---

void TBrowseForm::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
    // bloccato starts at 0 from its initializer; setting it to 1 here matches the read-only grid
    // and disabled navigator the constructor set up, so the first lock click opens editing.
    bloccato = 1;
    SpeedButton1->LoadGlyphFromFile(LockShut);
}

// Criteria do not combine: each filled one seeks on its own index and replaces what the one before
// found, so the last filled criterion decides the order, the record and the status text.
void TBrowseForm::Button1Click(QObject *) {
    // The table is closed so its name can be changed; Search reopens it once for each filled
    // criterion, each time with that criterion's index.
    Table1->Close();
    Table1->SetTableName(layout.tableOfSearch);
    for (const Criterion &criterion : criteria)
        if (!criterion.edit->Text().isEmpty())
            Search(criterion);
    // The edits show the record the grid stands on, not what was typed.
    for (const Criterion &criterion : criteria)
        criterion.edit->SetText(criterion.keyField->AsString());
}

void TBrowseForm::Search(const Criterion &criterion) {
    DBGrid1->SetVisible(true);
    Table1->SetIndexFieldNames(criterion.indexFieldNames);
    Table1->Open();
    // SetKey puts the table into key-editing state, so the next line writes the search key and not
    // the current record.
    Table1->SetKey();
    criterion.keyField->SetAsString(criterion.edit->Text());
    // GotoNearest moves to the closest record at or after the key; GotoKey then reports whether an
    // exact match exists. Typing "ROSS" when only "ROSSI" exists leaves the grid on ROSSI and
    // shows notFoundText.
    Table1->GotoNearest();
    Label6->SetCaption(Table1->GotoKey() ? layout.foundText : layout.notFoundText);
}

void TBrowseForm::Button2Click(QObject *) {
    // ShowModal waits until the entry window closes; taking the activation runs FormDeactivate, so
    // this window is locked while the entry window is up.
    EntryWindow()->ShowModal();
}

void TBrowseForm::EmptyCriteria() {
    for (const Criterion &criterion : criteria)
        criterion.edit->SetText(QString());
}

void TBrowseForm::SpeedButton1Click(QObject *) {
    // Only the value 1 opens the lock; any other value locks, so each click toggles the state.
    if (bloccato == 1) {
        DBNavigator1->SetEnabled(true);
        SpeedButton1->LoadGlyphFromFile(LockOpen);
        // EditingGridOptions is the read-only set plus dgEditing and dgAlwaysShowSelection, so
        // Lock returning to ReadOnlyGridOptions removes just those two.
        DBGrid1->SetOptions(EditingGridOptions);
        bloccato = 0;
    } else {
        Lock();
    }
}

// Whichever window of the program takes the activation (the main window, the entry window, a
// confirmation box) leaves this one locked.
void TBrowseForm::FormDeactivate(QObject *) {
    Lock();
}

// Navigator, glyph, grid options and flag change together here and in SpeedButton1Click, so the
// four stay in step.
void TBrowseForm::Lock() {
    DBNavigator1->SetEnabled(false);
    SpeedButton1->LoadGlyphFromFile(LockShut);
    DBGrid1->SetOptions(ReadOnlyGridOptions);
    bloccato = 1;
}

// The window is kept for its next showing; a grid edit not yet posted is dropped with the table.
void TBrowseForm::FormClose(QObject *, TCloseAction &) {
    // The criteria are emptied before the table closes, so the next showing starts with blank
    // edits.
    EmptyCriteria();
    Table1->Close();
}
