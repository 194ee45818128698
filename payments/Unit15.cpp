/*
 * Window for entering an instalment plan: customer, article, purchase date, first due date, total,
 * instalment amount, personal data and number of instalments. Button1Click steps the due dates
 * month by month through the hidden calendar and appends one paga1.DB record per instalment in a
 * single transaction. After the commit it copies the plan into the global pianorate, clears the
 * inputs and shows Button4, which prints a summary from pianorate. The insert button appears only
 * when the surname edit is left non-empty. On deactivation, Form8's table is reopened so it shows
 * the new records.
 */
#include "payments/Unit15.h"

#include "payments/PaymentPage.h"
#include "payments/Unit8.h"
#include "platform/db/Reopen.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

TForm15 *Form15 = nullptr;
// The last committed plan, read only by the summary print. It is filled after the commit, so the
// inputs can be cleared without losing what the summary shows.
TPianoRate pianorate;

namespace {
TLabel *FieldLabel(QWidget *form, const QString &name, const QString &caption, int left, int top) {
    auto *label = new TLabel(form, name);
    label->move(left, top);
    label->SetCaption(caption);
    return label;
}

TMaskEdit *MaskField(QWidget *form, const QString &name, const QRect &bounds, const QString &mask, int maxLength) {
    auto *edit = new TMaskEdit(form, name);
    edit->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    edit->SetEditMask(mask);
    edit->SetMaxLength(maxLength);
    return edit;
}

TButton *RowButton(QWidget *form, const QString &name, const QString &caption, int left, int width) {
    auto *button = new TButton(form, name);
    button->SetBounds(left, 424, width, 25);
    button->SetCaption(caption);
    return button;
}

// Shared by both date fields, whose text StrToDate parses when a plan is stored; their maximum
// length of 8 holds its two-digit parts and separators.
const QString DateMask = QStringLiteral("!99/99/00;1;_");
} // namespace

TForm15::TForm15() : TForm(QStringLiteral("Form15")) {
    SetCaption(QStringLiteral("Inserimento di un Nuovo Pagamento"));
    SetBorderStyle(TFormBorderStyle::bsToolWindow);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);
    SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 8));
    SetClientSize(649, 479);

    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("paga1.DB"));
    Table1Cognome = new TStringField(Table1, QStringLiteral("Cognome"), 50);
    Table1Nome = new TStringField(Table1, QStringLiteral("Nome"), 50);
    Table1Articolo = new TStringField(Table1, QStringLiteral("Articolo"), 50);
    Table1Importo = new TFloatField(Table1, QStringLiteral("Importo"));
    Table1Idata = new TDateField(Table1, QStringLiteral("Idata"));
    Table1Fdata = new TDateField(Table1, QStringLiteral("Fdata"));
    Table1Dati = new TStringField(Table1, QStringLiteral("Dati"), 60);
    Table1Irata = new TFloatField(Table1, QStringLiteral("Irata"));
    Table1Residuo = new TFloatField(Table1, QStringLiteral("Residuo"));

    Label1 = FieldLabel(this, QStringLiteral("Label1"), QStringLiteral("Cognome"), 56, 56);
    Label2 = FieldLabel(this, QStringLiteral("Label2"), QStringLiteral("Nome"), 312, 56);
    Label3 = FieldLabel(this, QStringLiteral("Label3"), QStringLiteral("Articolo"), 64, 128);
    Label4 = FieldLabel(this, QStringLiteral("Label4"), QStringLiteral("Data di acquisto"), 40, 184);
    Label5 = FieldLabel(this, QStringLiteral("Label5"), QStringLiteral("Data prima rata"), 328, 184);
    Label6 = FieldLabel(this, QStringLiteral("Label6"), QStringLiteral("Importo Totale Articolo"), 32, 240);
    Label7 = FieldLabel(this, QStringLiteral("Label7"), QStringLiteral("Importo Rata"), 352, 240);
    Label8 = FieldLabel(this, QStringLiteral("Label8"),
                        QStringLiteral("Dati Anagrafici (INDIRIZZO TELEFONO N.CARTA IDENTITA')"), 176, 304);
    Label9 = FieldLabel(this, QStringLiteral("Label9"), QStringLiteral("Numero di rate"), 216, 376);

    Edit1 = new TEdit(this, QStringLiteral("Edit1"));
    Edit1->SetBounds(112, 48, 153, 21);
    Edit2 = new TEdit(this, QStringLiteral("Edit2"));
    Edit2->SetBounds(344, 48, 121, 21);
    Edit3 = new TEdit(this, QStringLiteral("Edit3"));
    Edit3->SetBounds(112, 120, 345, 21);
    MaskEdit1 = MaskField(this, QStringLiteral("MaskEdit1"), QRect(136, 176, 65, 21), DateMask, 8);
    MaskEdit2 = MaskField(this, QStringLiteral("MaskEdit2"), QRect(416, 176, 65, 21), DateMask, 8);
    // MaskEdit3 holds the article total, and MaskEdit4 below it holds the instalment amount; both
    // are read with StrToFloat.
    MaskEdit3 =
        MaskField(this, QStringLiteral("MaskEdit3"), QRect(152, 232, 121, 21), QStringLiteral("9999999999;1; "), 10);
    MaskEdit4 =
        MaskField(this, QStringLiteral("MaskEdit4"), QRect(432, 232, 121, 21), QStringLiteral("99999999999;1; "), 11);
    Edit4 = new TEdit(this, QStringLiteral("Edit4"));
    Edit4->SetBounds(104, 328, 449, 21);
    SpinEdit1 = new TSpinEdit(this, QStringLiteral("SpinEdit1"));
    SpinEdit1->SetBounds(296, 368, 41, 22);
    // The same 1 to 24 range bounds the due dates array in Button1Click, whose entries 1 to 24 are
    // the instalments.
    SpinEdit1->SetMinValue(1);
    SpinEdit1->SetMaxValue(24);
    SpinEdit1->SetValue(1);

    Button1 = RowButton(this, QStringLiteral("Button1"), QStringLiteral("Inserisci"), 16, 129);
    // Stays hidden until Edit1Exit finds a surname.
    Button1->SetVisible(false);
    Button3 = RowButton(this, QStringLiteral("Button3"), QStringLiteral("Cancella Tutto"), 168, 145);
    Button4 = RowButton(this, QStringLiteral("Button4"), QStringLiteral("Stampa Riepilogo Rate"), 336, 153);
    // Shown only after a plan is committed, and hidden again by activation, deactivation or its
    // own print.
    Button4->SetVisible(false);
    Button2 = RowButton(this, QStringLiteral("Button2"), QStringLiteral("Esci"), 520, 105);

    // Never shown: nextMonth uses it only to step a date forward one month.
    Calendar1 = new TCalendar(this, QStringLiteral("Calendar1"));
    Calendar1->SetVisible(false);

    SetTabOrder({Edit1, Edit2, Edit3, MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4, Edit4, SpinEdit1, Button1, Button2,
                 Button3, Button4});
    Edit1->setFocus();

    // Button1Click closes the table after each plan and reopens it on the next insertion.
    Table1->Open();

    OnActivate = Bind(this, &TForm15::FormActivate);
    OnDeactivate = Bind(this, &TForm15::FormDeactivate);
    Edit1->OnExit = Bind(this, &TForm15::Edit1Exit);
    MaskEdit1->OnClick = Bind(this, &TForm15::MaskEdit1Click);
    MaskEdit2->OnClick = Bind(this, &TForm15::MaskEdit2Click);
    MaskEdit3->OnClick = Bind(this, &TForm15::MaskEdit3Click);
    MaskEdit4->OnClick = Bind(this, &TForm15::MaskEdit4Click);
    Button1->OnClick = Bind(this, &TForm15::Button1Click);
    Button2->OnClick = Bind(this, &TForm15::Button2Click);
    Button3->OnClick = Bind(this, &TForm15::Button3Click);
    Button4->OnClick = Bind(this, &TForm15::Button4Click);
}

// The calendar keeps the date it last stepped to; nothing else reads it.
QDate TForm15::nextMonth(const QDate &date) {
    Calendar1->SetCalendarDate(date);
    Calendar1->NextMonth();
    return Calendar1->CalendarDate();
}

// Puts the purchase date at today and the first due date one month later, so an untouched form
// describes a plan starting next month.
void TForm15::resetInputs() {
    Edit1->SetText(QString());
    Edit2->SetText(QString());
    Edit3->SetText(QString());
    Edit4->SetText(QString());
    SpinEdit1->SetValue(1);
    MaskEdit3->SetText(QStringLiteral("0"));
    MaskEdit4->SetText(QStringLiteral("0"));
    MaskEdit1->SetText(DateToStr(Date()));
    MaskEdit2->SetText(DateToStr(nextMonth(Date())));
}

// Every activation clears the inputs, and hides the summary of a plan stored earlier.
void TForm15::FormActivate(QObject *) {
    resetInputs();
    Button4->SetVisible(false);
}

// The window closes: the archive shows its whole table afresh, the records just appended among them.
// When the file cannot be read now, the archive stays as it was and its next action on the file says
// why; an insertion has said it already.
void TForm15::FormDeactivate(QObject *) {
    try {
        Reopen(*Form8->Table1);
    } catch (const EDatabaseError &) {
    }
    // A summary is offered only while the window keeps its activation after the insertion.
    Button4->SetVisible(false);
}

// Checked only when the surname edit is left: emptying it hides the button again only after the
// focus moves away.
void TForm15::Edit1Exit(QObject *) {
    Button1->SetVisible(!Edit1->Text().isEmpty());
}

void TForm15::MaskEdit1Click(QObject *) {
    MaskEdit1->SelectAll();
}

void TForm15::MaskEdit2Click(QObject *) {
    MaskEdit2->SelectAll();
}

void TForm15::MaskEdit3Click(QObject *) {
    MaskEdit3->SelectAll();
}

void TForm15::MaskEdit4Click(QObject *) {
    MaskEdit4->SelectAll();
}

// Fills record k of count. With one instalment, the due date comes from MaskEdit2 and Residuo is
// 0. Otherwise Residuo is the total minus k instalments: a total of 1200 with instalments of 100
// leaves 900 after k = 3 and 0 after k = 12.
void TForm15::appendInstalment(int count, int k, const QDate &dueDate) {
    Table1->Append();
    try {
        Table1Cognome->SetAsString(Edit1->Text());
        Table1Nome->SetAsString(Edit2->Text());
        Table1Articolo->SetAsString(Edit3->Text());
        // StrToDate and StrToFloat raise on text they cannot read, which reaches the catch below.
        Table1Idata->SetAsDate(StrToDate(MaskEdit1->Text()));
        Table1Fdata->SetAsDate(count == 1 ? StrToDate(MaskEdit2->Text()) : dueDate);
        Table1Importo->SetAsFloat(double(StrToFloat(MaskEdit3->Text())));
        Table1Irata->SetAsFloat(double(StrToFloat(MaskEdit4->Text())));
        Table1Dati->SetAsString(Edit4->Text());
        if (count == 1) {
            Table1Residuo->SetAsFloat(0);
        } else {
            const double total = double(StrToFloat(MaskEdit3->Text()));
            const double paid = double(StrToFloat(MaskEdit4->Text()) * k);
            Table1Residuo->SetAsFloat(total - paid);
        }
        Table1->Post();
    } catch (...) {
        // The record being filled never reaches the file, neither now nor with a later append.
        Table1->Cancel();
        throw;
    }
}

// The table is closed after every stored plan, so each later plan opens it here.
void TForm15::Button1Click(QObject *) {
    if (!Table1->Active())
        Table1->Open();
    // The spin field brings its number within 1 to 24 when it is left; the bound also keeps the due
    // dates inside their 24 places whatever the field holds.
    const int count = qBound(1, SpinEdit1->Value(), 24);
    // Entry 0 stays unused. With count 3, entries 1 to 3 hold the first due date and the two
    // months after it.
    std::array<QDate, 25> dueDates{};
    if (count > 1) {
        dueDates[1] = StrToDate(MaskEdit2->Text());
        for (int k = 2; k <= count; ++k)
            dueDates[k] = nextMonth(dueDates[k - 1]);
    }
    // A plan is stored whole or not at all: a shop cannot collect half of one, and the texts kept
    // after an error would store it again beside the half.
    TDatabase *database = Table1->Database();
    // Any failed append or commit rolls back every instalment of this plan and rethrows. The
    // inputs stay as typed so the clerk can correct them and insert again.
    database->StartTransaction();
    try {
        for (int k = 1; k <= count; ++k)
            appendInstalment(count, k, dueDates[k]);
        database->Commit();
    } catch (...) {
        dropPlan(*database);
        throw;
    }
    // With one instalment the loop above fills nothing, so the summary's single date is read here.
    if (count == 1)
        dueDates[1] = StrToDate(MaskEdit2->Text());

    // Copied before the inputs below are cleared; the opposite order would store empty texts.
    pianorate.scadenze = dueDates;
    pianorate.cognome = Edit1->Text();
    pianorate.nome = Edit2->Text();
    pianorate.articolo = Edit3->Text();
    pianorate.importorata = MaskEdit4->Text();
    pianorate.importototale = MaskEdit3->Text();

    Edit1->SetText(QString());
    Edit2->SetText(QString());
    Edit3->SetText(QString());
    Edit4->SetText(QString());
    // Bounds the summary's date loop.
    pianorate.numrate = count;
    SpinEdit1->SetValue(1);
    MaskEdit3->SetText(QStringLiteral("0"));
    MaskEdit4->SetText(QStringLiteral("0"));
    MaskEdit1->SetText(DateToStr(Date()));
    MaskEdit2->SetText(DateToStr(nextMonth(Date())));

    Button1->SetVisible(false);
    Edit1->SetFocus();
    // FormDeactivate reopens Form8's table on the same file, so the archive shows these records.
    Table1->Close();
    Button4->SetVisible(true);
}

void TForm15::dropPlan(TDatabase &database) {
    try {
        database.Rollback();
    } catch (const Exception &) {
        // The error that ended the plan is the one the clerk reads; a plan not committed is not stored.
    }
}

void TForm15::Button2Click(QObject *) {
    Close();
}

void TForm15::Button3Click(QObject *) {
    resetInputs();
}

// The body writes rows 19, 21, 23 and 25 u, then one blue due date per row from 27 u; 12
// instalments fill rows 27 to 38. The body hides Button4, so each plan's summary prints once. An
// error raised before the body runs leaves the button visible for another try.
void TForm15::Button4Click(QObject *) {
    PrintPaymentPage(QStringLiteral("Oggetto: Riepilogo Pagamenti Rate"), [](TCanvas &canvas, int u) {
        canvas.TextOut(PaymentLineLeft, 19 * u,
                       QStringLiteral("Sig. ") + pianorate.cognome + QStringLiteral(" ") + pianorate.nome);
        canvas.TextOut(PaymentLineLeft, 21 * u, QStringLiteral("Articolo acquistato: ") + pianorate.articolo);
        canvas.TextOut(PaymentLineLeft, 23 * u,
                       QStringLiteral("Importo Totale dell`Articolo acquistato: ") + pianorate.importototale);
        canvas.TextOut(PaymentLineLeft, 25 * u, QStringLiteral("Importo della rata: ") + pianorate.importorata);
        canvas.Font.Color = clBlue;
        for (int k = 1; k <= pianorate.numrate; ++k)
            canvas.TextOut(PaymentLineLeft, (26 + k) * u, QStringLiteral("Rata: ") + DateToStr(pianorate.scadenze[k]));
        // The lambda captures nothing and reaches the form through the global Form15.
        Form15->Button4->SetVisible(false);
    });
}
