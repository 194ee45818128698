#include "labels/Unit14.h"

#include "labels/Unit17.h"
#include "platform/rtl/Exceptions.h"

TForm14 *Form14 = nullptr;
std::array<bool, LabelPositions + 1> posizioni{};

namespace {

const QString SheetFont = QStringLiteral("MS Sans Serif");
const QString Blank = QStringLiteral(" ");

TLabel *TitleLabel(QWidget *parent, const QString &name, const QString &caption) {
    auto *label = new TLabel(parent, name);
    label->SetFont(TFont::Points(SheetFont, 14, fsBold, clNavy));
    label->SetCaption(caption);
    return label;
}

TButton *SheetButton(QWidget *parent, const QString &name, const QRect &bounds, const QString &caption) {
    auto *button = new TButton(parent, name);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetCaption(caption);
    return button;
}

// Each position's button as the layout names it, with its handler.
struct PositionButtonLayout {
    TSpeedButton *TForm14::*button;
    const char *name;
    void (TForm14::*handler)(QObject *);
};

// By position, 1 to 24.
const std::array<PositionButtonLayout, LabelPositions> PositionButtonLayouts = {{
    {&TForm14::SpeedButton2, "SpeedButton2", &TForm14::SpeedButton2Click},
    {&TForm14::SpeedButton16, "SpeedButton16", &TForm14::SpeedButton16Click},
    {&TForm14::SpeedButton25, "SpeedButton25", &TForm14::SpeedButton25Click},
    {&TForm14::SpeedButton3, "SpeedButton3", &TForm14::SpeedButton3Click},
    {&TForm14::SpeedButton18, "SpeedButton18", &TForm14::SpeedButton18Click},
    {&TForm14::SpeedButton26, "SpeedButton26", &TForm14::SpeedButton26Click},
    {&TForm14::SpeedButton6, "SpeedButton6", &TForm14::SpeedButton6Click},
    {&TForm14::SpeedButton19, "SpeedButton19", &TForm14::SpeedButton19Click},
    {&TForm14::SpeedButton27, "SpeedButton27", &TForm14::SpeedButton27Click},
    {&TForm14::SpeedButton7, "SpeedButton7", &TForm14::SpeedButton7Click},
    {&TForm14::SpeedButton20, "SpeedButton20", &TForm14::SpeedButton20Click},
    {&TForm14::SpeedButton28, "SpeedButton28", &TForm14::SpeedButton28Click},
    {&TForm14::SpeedButton10, "SpeedButton10", &TForm14::SpeedButton10Click},
    {&TForm14::SpeedButton21, "SpeedButton21", &TForm14::SpeedButton21Click},
    {&TForm14::SpeedButton29, "SpeedButton29", &TForm14::SpeedButton29Click},
    {&TForm14::SpeedButton11, "SpeedButton11", &TForm14::SpeedButton11Click},
    {&TForm14::SpeedButton22, "SpeedButton22", &TForm14::SpeedButton22Click},
    {&TForm14::SpeedButton30, "SpeedButton30", &TForm14::SpeedButton30Click},
    {&TForm14::SpeedButton14, "SpeedButton14", &TForm14::SpeedButton14Click},
    {&TForm14::SpeedButton23, "SpeedButton23", &TForm14::SpeedButton23Click},
    {&TForm14::SpeedButton31, "SpeedButton31", &TForm14::SpeedButton31Click},
    {&TForm14::SpeedButton15, "SpeedButton15", &TForm14::SpeedButton15Click},
    {&TForm14::SpeedButton24, "SpeedButton24", &TForm14::SpeedButton24Click},
    {&TForm14::SpeedButton32, "SpeedButton32", &TForm14::SpeedButton32Click},
}};

} // namespace

TForm14::TForm14() : TForm(QStringLiteral("Form14")) {
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);
    SetFont(TFont::Points(SheetFont, 8));
    SetClientSize(585, 558);

    Label1 = TitleLabel(this, QStringLiteral("Label1"), QStringLiteral("Creazione Etichette"));
    Label1->SetAutoSize(false);
    Label1->SetBounds(0, 0, 585, 24);
    Label1->SetAlignment(TAlignment::taCenter);
    Label1->SetAlign(TAlign::alTop);

    Label2 = TitleLabel(this, QStringLiteral("Label2"), QStringLiteral("Valore Etichetta:"));
    Label2->move(120, 72);

    Edit1 = new TEdit(this, QStringLiteral("Edit1"));
    Edit1->SetBounds(280, 72, 41, 21);
    Edit1->SetMaxLength(4);

    GroupBox1 = new TGroupBox(this, QStringLiteral("GroupBox1"));
    GroupBox1->SetBounds(232, 120, 209, 129);
    GroupBox1->SetCaption(QStringLiteral("Etichetta"));
    Label4 = new TLabel(GroupBox1, QStringLiteral("Label4"));
    Label4->move(48, 40);
    Label4->SetFont(TFont::Points(QStringLiteral("C39HrP24DhTt"), 48, fsBold, clWindowText));
    Label4->SetCaption(QStringLiteral("*1234*"));

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBounds(80, 256, 185, 257);
    buildPositionButtons();
    Label3 = TitleLabel(Panel1, QStringLiteral("Label3"), QStringLiteral("Foglio 70 X 37"));
    Label3->move(24, 232);

    Button1 = SheetButton(this, QStringLiteral("Button1"), QRect(328, 296, 129, 25), QStringLiteral("Stampa Codice "));
    Button2 = SheetButton(this, QStringLiteral("Button2"), QRect(328, 336, 129, 25), QStringLiteral("Resetta"));
    Button4 = SheetButton(this, QStringLiteral("Button4"), QRect(560, 432, 113, 25), QStringLiteral("Esci"));

    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("codice.db"));

    // Edit1 comes first in the tab order and so holds the focus when the window first opens.
    SetTabOrder({Edit1, Button1, Button2, Button4});
    Edit1->setFocus();

    OnCreate = Bind(this, &TForm14::FormCreate);
    // The clerk types the code as soon as the sheet shows: every showing starts in the edit, not on
    // "Stampa Codice " that the print before left pressed.
    OnShow = [this](QObject *) { Edit1->SetFocus(); };
    OnDeactivate = Bind(this, &TForm14::FormDeactivate);
    Edit1->OnChange = Bind(this, &TForm14::Edit1Change);
    Button1->OnClick = Bind(this, &TForm14::Button1Click);
    Button2->OnClick = Bind(this, &TForm14::Button2Click);
    Button4->OnClick = Bind(this, &TForm14::Button4Click);
}

// Three columns of eight like the labels on the sheet; neighbouring rows overlap by one pixel.
void TForm14::buildPositionButtons() {
    for (int position = 1; position <= LabelPositions; ++position) {
        const PositionButtonLayout &layout = PositionButtonLayouts[position - 1];
        const int row = (position - 1) / LabelColumns + 1;
        const int column = (position - 1) % LabelColumns + 1;
        auto *button = new TSpeedButton(Panel1, QString::fromLatin1(layout.name));
        button->SetBounds(32 + 40 * (column - 1), 32 + 24 * (row - 1), 41, 25);
        button->SetCaption(QString::number(position));
        button->SetFlat(true);
        button->OnClick = Bind(this, layout.handler);
        this->*layout.button = button;
        positionButtons[position] = button;
    }
}

void TForm14::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
    posizioni.fill(false);
}

// The sheet closes whenever another window takes over, also the progress window of its own print, and
// forgets the chosen positions.
void TForm14::FormDeactivate(QObject *) {
    Close();
    resetta();
}

void TForm14::Edit1Change(QObject *) {
    Label4->SetCaption(QStringLiteral("*") + Edit1->Text() + QStringLiteral("*"));
}

// A position once chosen stays chosen until "Resetta", a print or the sheet's closing.
void TForm14::choose(int position) {
    posizioni[position] = true;
    positionButtons[position]->SetFlat(false);
}

void TForm14::SpeedButton2Click(QObject *) {
    choose(1);
}
void TForm14::SpeedButton16Click(QObject *) {
    choose(2);
}
void TForm14::SpeedButton25Click(QObject *) {
    choose(3);
}
void TForm14::SpeedButton3Click(QObject *) {
    choose(4);
}
void TForm14::SpeedButton18Click(QObject *) {
    choose(5);
}
void TForm14::SpeedButton26Click(QObject *) {
    choose(6);
}
void TForm14::SpeedButton6Click(QObject *) {
    choose(7);
}
void TForm14::SpeedButton19Click(QObject *) {
    choose(8);
}
void TForm14::SpeedButton27Click(QObject *) {
    choose(9);
}
void TForm14::SpeedButton7Click(QObject *) {
    choose(10);
}
void TForm14::SpeedButton20Click(QObject *) {
    choose(11);
}
void TForm14::SpeedButton28Click(QObject *) {
    choose(12);
}
void TForm14::SpeedButton10Click(QObject *) {
    choose(13);
}
void TForm14::SpeedButton21Click(QObject *) {
    choose(14);
}
void TForm14::SpeedButton29Click(QObject *) {
    choose(15);
}
void TForm14::SpeedButton11Click(QObject *) {
    choose(16);
}
void TForm14::SpeedButton22Click(QObject *) {
    choose(17);
}
void TForm14::SpeedButton30Click(QObject *) {
    choose(18);
}
void TForm14::SpeedButton14Click(QObject *) {
    choose(19);
}
void TForm14::SpeedButton23Click(QObject *) {
    choose(20);
}
void TForm14::SpeedButton31Click(QObject *) {
    choose(21);
}
void TForm14::SpeedButton15Click(QObject *) {
    choose(22);
}
void TForm14::SpeedButton24Click(QObject *) {
    choose(23);
}
void TForm14::SpeedButton32Click(QObject *) {
    choose(24);
}

void TForm14::Button1Click(QObject *) {
    // One sheet at a time: a request while the label report prints is ignored, table and positions alike.
    if (QRLabelForm->QuickRep1->Printing())
        return;
    stampa();
}

void TForm14::Button2Click(QObject *) {
    resetta();
}

void TForm14::Button4Click(QObject *) {
    Close();
}

void TForm14::resetta() {
    posizioni.fill(false);
    for (int position = 1; position <= LabelPositions; ++position)
        positionButtons[position]->SetFlat(true);
}

// Writes the whole sheet into the label table, one record per position, then prints it.
void TForm14::stampa() {
    writeSheet();
    // The report's table has been open since start-up: it reads the file as it is now, not one replaced
    // since, and a file it cannot read stops the print with its error.
    QRLabelForm->MasterTable->Close();
    QRLabelForm->MasterTable->Open();
    resetta();
    QRLabelForm->QuickRep1->Print();
}

void TForm14::writeSheet() {
    // A print that failed left the table open, maybe on a file replaced or made writable since: it opens
    // afresh. The record it left unfinished is dropped, as this print writes all 24 again.
    Table1->Close();
    Table1->Open();
    // The sheet reaches the file in one commit: a crash never leaves it half the sheet before and half
    // this one, and the disk syncs once per print, not once per label.
    TDatabase *database = Table1->Database();
    database->StartTransaction();
    try {
        completeLabelTable();
        Table1->First();
        for (int record = 1; record <= LabelPositions; ++record) {
            Table1->Edit();
            const bool chosen = posizioni[PositionOfRecord(record)];
            Table1->FieldByName(QStringLiteral("cod"))->SetAsString(chosen ? Label4->Caption() : Blank);
            if (record < LabelPositions)
                Table1->Next(); // writes the record before moving on
            else
                Table1->Post();
        }
    } catch (...) {
        keepWritten(*database);
        throw;
    }
    // Tried once: a file another program keeps reading is waited for once, and the sheet before stays.
    try {
        database->Commit();
    } catch (...) {
        dropUncommitted(*database);
        throw;
    }
    Table1->Close();
}

// A refused record ends the print, and the records written before it stay written; what the engine
// undid itself stays undone.
void TForm14::keepWritten(TDatabase &database) {
    try {
        if (database.InTransaction())
            database.Commit();
    } catch (const Exception &) {
        dropUncommitted(database);
    }
}

// The error that ended the print is the one the clerk reads.
void TForm14::dropUncommitted(TDatabase &database) {
    try {
        database.Rollback();
    } catch (const Exception &) {
    }
}

// A table short of the 24 records would put several positions into its last record and print a sheet
// that does not match the chosen positions: the missing records are added, blank.
void TForm14::completeLabelTable() {
    while (Table1->RecordCount() < LabelPositions) {
        Table1->Append();
        Table1->FieldByName(QStringLiteral("cod"))->SetAsString(Blank);
        Table1->Post();
    }
}
