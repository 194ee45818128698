/*
 * Shows one instalment of the archive and prints a payment letter for it. FormActivate binds the
 * six data edits to the archive window's DataSource1, so they show whatever record Form8's table
 * has current. printLetter reads the edits' texts. Button2Click then deletes that same record from
 * Form8's table, after the letter is printed and the clerk answers Yes. Form8 must already exist
 * when this window is activated, since activation reads Form8->DataSource1.
 */
#include "payments/Unit16.h"

#include "payments/PaymentPage.h"
#include "payments/Unit8.h"
#include "platform/forms/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

TForm16 *Form16 = nullptr;

namespace {
// A caption label placed at left/top in the bold italic navy style shared by every field caption
// of this window.
TLabel *FieldLabel(QWidget *form, const QString &name, const QString &caption, int left, int top) {
    auto *label = new TLabel(form, name);
    label->move(left, top);
    label->SetFont(TFont::Pixels(QStringLiteral("Abadi MT Condensed Extra Bold"), 16, fsBold | fsItalic, clNavy));
    label->SetCaption(caption);
    return label;
}

// A data edit with only its bounds set; its data source and field are given later, in
// FormActivate.
TDBEdit *DataEdit(QWidget *form, const QString &name, const QRect &bounds) {
    auto *edit = new TDBEdit(form, name);
    edit->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return edit;
}

TButton *BoldButton(QWidget *form, const QString &name, const QString &caption, const QRect &bounds) {
    auto *button = new TButton(form, name);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 8, fsBold));
    button->SetCaption(caption);
    return button;
}
} // namespace

// Lays out the window and leaves data binding to activation. Each caption sits 8 pixels below the
// top of the edit it names, e.g. a label at 40 beside an edit at 32.
TForm16::TForm16() : TForm(QStringLiteral("Form16")) {
    SetCaption(QStringLiteral("Stampa"));
    SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    SetPosition(TPosition::poScreenCenter);
    SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 8));
    SetSize(565, 338);

    Label6 = new TLabel(this, QStringLiteral("Label6"));
    Label6->move(8, 0);
    Label6->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 13, fsBold, clRed));
    Label6->SetCaption(QStringLiteral("Stampo i dati riferiti a:"));

    Label7 = FieldLabel(this, QStringLiteral("Label7"), QStringLiteral("Cognome"), 32, 40);
    DBEdit1 = DataEdit(this, QStringLiteral("DBEdit1"), QRect(104, 32, 169, 21));
    Label8 = FieldLabel(this, QStringLiteral("Label8"), QStringLiteral("Nome"), 352, 40);
    DBEdit2 = DataEdit(this, QStringLiteral("DBEdit2"), QRect(400, 32, 121, 21));
    Label9 = FieldLabel(this, QStringLiteral("Label9"), QStringLiteral("Articolo Acquistato"), 32, 88);
    DBEdit3 = DataEdit(this, QStringLiteral("DBEdit3"), QRect(152, 80, 369, 21));
    Label10 = FieldLabel(this, QStringLiteral("Label10"), QStringLiteral("Data della rata:"), 32, 144);
    DBEdit4 = DataEdit(this, QStringLiteral("DBEdit4"), QRect(152, 136, 105, 21));
    Label2 = FieldLabel(this, QStringLiteral("Label2"), QStringLiteral("Importo della rata:"), 272, 144);
    DBEdit6 = DataEdit(this, QStringLiteral("DBEdit6"), QRect(400, 136, 121, 21));
    Label1 = FieldLabel(this, QStringLiteral("Label1"), QStringLiteral("Importo Residuo:"), 32, 200);
    DBEdit5 = DataEdit(this, QStringLiteral("DBEdit5"), QRect(152, 192, 121, 21));

    Button1 = BoldButton(this, QStringLiteral("Button1"), QStringLiteral("Stampa Soltanto"), QRect(32, 248, 129, 25));
    Button2 = BoldButton(this, QStringLiteral("Button2"), QStringLiteral("Stampa e Cancella dai pagamenti"),
                         QRect(192, 248, 209, 25));
    Button3 = BoldButton(this, QStringLiteral("Button3"), QStringLiteral("Annulla Tutto"), QRect(424, 248, 97, 25));

    // The buttons come first in the tab order and Button1 takes focus, so the window opens on the
    // print-only action.
    SetTabOrder({Button1, Button2, Button3, DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6});
    Button1->setFocus();

    OnActivate = Bind(this, &TForm16::FormActivate);
    Button1->OnClick = Bind(this, &TForm16::Button1Click);
    Button2->OnClick = Bind(this, &TForm16::Button2Click);
    Button3->OnClick = Bind(this, &TForm16::Button3Click);
}

// The edits show the archive's current record from now on, also while the window is hidden.
void TForm16::FormActivate(QObject *) {
    const QList<TDBEdit *> edits = {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6};
    for (TDBEdit *edit : edits)
        edit->SetDataSource(Form8->DataSource1);
    DBEdit1->SetDataField(QStringLiteral("cognome"));
    DBEdit2->SetDataField(QStringLiteral("nome"));
    DBEdit3->SetDataField(QStringLiteral("articolo"));
    // DBEdit4 shows Fdata, the due date, and DBEdit6 shows Irata, the instalment amount; the
    // letter prints them under those captions.
    DBEdit4->SetDataField(QStringLiteral("fdata"));
    DBEdit5->SetDataField(QStringLiteral("residuo"));
    DBEdit6->SetDataField(QStringLiteral("irata"));
}

// Prints one page through PrintPaymentPage. The lambda places each line at a multiple of the unit
// u it is given: two units apart from 19 to 27, then five more before the closing line. The texts
// are the edits' as shown, so the page matches the record Form8 has current.
void TForm16::printLetter() {
    PrintPaymentPage(QStringLiteral("Oggetto: Pagamento Rata"), [this](TCanvas &canvas, int u) {
        canvas.TextOut(PaymentLineLeft, 19 * u,
                       QStringLiteral("Sig. ") + DBEdit1->Text() + QStringLiteral(" ") + DBEdit2->Text());
        canvas.TextOut(PaymentLineLeft, 21 * u, QStringLiteral("Articolo acquistato: ") + DBEdit3->Text());
        canvas.TextOut(PaymentLineLeft, 23 * u, QStringLiteral("Data di Scadenza della Rata: ") + DBEdit4->Text());
        canvas.TextOut(PaymentLineLeft, 25 * u, QStringLiteral("Importo della rata: ") + DBEdit6->Text());
        canvas.TextOut(PaymentLineLeft, 27 * u, QStringLiteral("Importo ancora da Saldare: ") + DBEdit5->Text());
        // Set after the five detail lines, so only the closing line with today's date prints at
        // size 14.
        canvas.Font.Size = 14;
        canvas.TextOut(PaymentLineLeft, 32 * u, QStringLiteral("Vastrona li ") + DateToStr(Date()));
    });
}

void TForm16::Button1Click(QObject *) {
    printLetter();
}

// The letter prints before the question, so a No or Cancel still leaves it printed; any answer but
// Yes calls Abort() before the delete is reached.
void TForm16::Button2Click(QObject *) {
    printLetter();
    if (MessageDlg(QStringLiteral("Cancello questo nominativo?"), TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel,
                   0) != mrYes)
        Abort();
    // Deletes Form8's current record, the one the edits showed; TTable::Delete then makes the next
    // record current, or the one before.
    Form8->Table1->Delete();
}

void TForm16::Button3Click(QObject *) {
    Close();
}
