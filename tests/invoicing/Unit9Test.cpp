// The invoice composer as the clerk uses it: its window, the refill from the basket on every
// activation, the customer block copied into both layouts, select-on-click, the letterhead preview,
// and the invoice and quotation computation with its failures.
#include "InvoicingTestSupport.h"
#include "invoicing/Unit18.h"
#include "invoicing/Unit19.h"
#include "invoicing/Unit20.h"
#include "platform/printing/PrintCapture.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <array>
#include <memory>
#include <vector>

using namespace invoicing_test;

namespace {

// Looks up an edit of the composer by its object name through Find.
TEdit *Edit(const QString &name) {
    return Find<TEdit>(Form9, name);
}
// Builds the line edit's name from column and line; for example, ('q', 3) finds "q3".
TEdit *Edit(char column, int line) {
    return Edit(QString(QLatin1Char(column)) + QString::number(line));
}

// This is a template so that it works on any report's concrete type.
template <class R> TQRLabel *Label(R *report, const QString &name) {
    return Find<TQRLabel>(report, name);
}

// Gives the same names as Edit(column, line); for example, ('t', 13) gives "t13", which is also
// used for report labels.
QString Line(char column, int line) {
    return QString(QLatin1Char(column)) + QString::number(line);
}

} // namespace

// --- the window ---

class Composer : public ComposerFixture {};

TEST_F(Composer, IsBuiltAsItsLayout) {
    EXPECT_EQ(Form9->Caption(), "Gestione Fatture");
    EXPECT_EQ(Form9->BorderStyle(), TFormBorderStyle::bsNone);
    EXPECT_EQ(Form9->WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(Form9->Left(), 0);
    EXPECT_EQ(Form9->Top(), 50);

    struct EditLayout {
        char column;
        int left, width, maxLength;
        const char *text;
    };
    // These are the design values, checked before the composer is opened. Each column has 13 rows
    // 24 px apart starting at top 169; for example, w13 is at 169 + 24×12 = 457. Quantities and
    // rates start at "0", and descriptions and prices start empty.
    for (const EditLayout &e : {EditLayout{'q', 32, 49, 4, "0"}, EditLayout{'a', 88, 513, 35, ""},
                                EditLayout{'p', 608, 81, 10, ""}, EditLayout{'w', 696, 57, 2, "0"}})
        for (int i = 1; i <= 13; ++i) {
            SCOPED_TRACE(Line(e.column, i).toStdString());
            TEdit *edit = Edit(e.column, i);
            EXPECT_EQ(edit->geometry(), QRect(e.left, 169 + 24 * (i - 1), e.width, 21));
            EXPECT_EQ(edit->MaxLength(), e.maxLength);
            EXPECT_EQ(edit->Text(), e.text);
        }
    struct Block {
        const char *name;
        int left, top;
        const char *text;
    };
    // The seller block ced1 to ced5 is prefilled at left 40. The customer block d1 to d4 is empty
    // at left 504. All share one width.
    const Block blocks[] = {{"d1", 504, 25, ""},
                            {"d2", 504, 49, ""},
                            {"d3", 504, 73, ""},
                            {"d4", 504, 97, ""},
                            {"ced1", 40, 25, "MORVANETO ILARIO"},
                            {"ced2", 40, 49, "VIA DEGLI ORGANARI, 12 - VASTRONA (VN)"},
                            {"ced3", 40, 73, "TEL/FAX : 0000 471 205"},
                            {"ced4", 40, 97, "PART. IVA 01234567890"},
                            {"ced5", 40, 121, ""}};
    for (const Block &b : blocks) {
        SCOPED_TRACE(b.name);
        TEdit *edit = Edit(b.name);
        EXPECT_EQ(edit->geometry(), QRect(b.left, b.top, 249, 21));
        // A MaxLength of 0 means no limit, as the 60 characters that d2 takes in a later test
        // show.
        EXPECT_EQ(edit->MaxLength(), 0);
        EXPECT_EQ(edit->Text(), b.text);
        const bool seller = QByteArray(b.name).startsWith("ced");
        // Only the seller edits carry a bold navy font; the customer edits use the default TFont.
        EXPECT_EQ(edit->Font(), seller ? TFont::Points("MS Sans Serif", 8, fsBold, clNavy) : TFont());
    }
    // Every edit: flat, capitals, inactive-border ground.
    for (TEdit *edit : Form9->findChildren<TEdit *>()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_FALSE(edit->hasFrame());
        EXPECT_EQ(edit->height(), 21);
        EXPECT_EQ(edit->palette().color(QPalette::Base), clInactiveBorder);
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_FALSE(edit->isReadOnly());
    }

    struct Caption {
        const char *name, *caption;
        int left, top;
        TFont font;
    };
    const TFont header = TFont::Points("MS Sans Serif", 10, fsBold, clRed);
    const TFont customer = TFont::Points("MS Sans Serif", 10, fsBold, clBlack);
    const Caption captions[] = {{"Label2", "PEZZI", 32, 152, header},
                                {"Label3", "DESCRIZIONE DEI BENI (NATURA - QUALITA')", 88, 152, header},
                                {"Label4", "PREZZO", 608, 152, header},
                                {"Label5", "IVA %", 696, 152, header},
                                {"Label6", "DITTA", 448, 32, customer},
                                {"Label7", "VIA", 472, 56, customer},
                                {"Label8", "COMUNE", 432, 80, customer},
                                {"Label9", "P.I. / C.F.", 432, 104, customer}};
    for (const Caption &c : captions) {
        SCOPED_TRACE(c.name);
        TLabel *label = Find<TLabel>(Form9, c.name);
        EXPECT_EQ(label->Caption(), c.caption);
        EXPECT_EQ(label->pos(), QPoint(c.left, c.top));
        EXPECT_EQ(label->Font(), c.font);
    }
    EXPECT_EQ(Form9->Label1->Caption(), "Gestione Fatture");
    // The title spans the whole form width and is centred.
    EXPECT_EQ(Form9->Label1->geometry(), QRect(0, 0, Form9->width(), 24));
    EXPECT_EQ(Form9->Label1->Font(), TFont::Points("MS Sans Serif", 14, fsBold, clNavy));
    EXPECT_TRUE(Form9->Label1->alignment() & Qt::AlignHCenter);

    struct ButtonLayout {
        TButton *button;
        const char *caption;
        int left, width;
    };
    // The three print buttons share one row at top 504.
    for (const ButtonLayout &b : {ButtonLayout{Form9->Button2, "Stampa Carta Intestata", 72, 131},
                                  ButtonLayout{Form9->Button1, "Stampa Preventivo", 312, 137},
                                  ButtonLayout{Form9->Button3, "Stampa Fattura", 544, 137}}) {
        EXPECT_EQ(b.button->Caption(), b.caption);
        EXPECT_EQ(b.button->geometry(), QRect(b.left, 504, b.width, 25));
        // None of the buttons is the form's default or cancel button.
        EXPECT_EQ(Form9->DefaultButton(), nullptr);
        EXPECT_EQ(Form9->CancelButton(), nullptr);
    }
}

TEST_F(Composer, HoldsTheLetterheadAsAn8BitBitmapOnAHiddenButton) {
    EXPECT_EQ(Form9->BitBtn1->Caption(), "BitBtn1");
    EXPECT_EQ(Form9->BitBtn1->geometry(), QRect(312, 24, 75, 25));
    // Visible() reads the design setting. The isVisible check after opening shows that the button
    // stays hidden while the form is shown.
    EXPECT_FALSE(Form9->BitBtn1->Visible());
    OpenComposer();
    EXPECT_FALSE(Form9->BitBtn1->isVisible());
    const QImage &glyph = Form9->BitBtn1->Glyph().Image();
    EXPECT_EQ(glyph.size(), QSize(794, 412));
    EXPECT_EQ(glyph.format(), QImage::Format_Indexed8);
    EXPECT_EQ(glyph.colorCount(), 256);
    // The glyph must match the bundled bitmap pixel for pixel.
    EXPECT_EQ(glyph, QImage(":/letterhead.bmp"));
}

TEST_F(Composer, TabsThroughTheLinesButtonsCustomerAndSellerInItsOrder) {
    QStringList expected;
    // Within a line, the order is description, quantity, price, rate, which is not the
    // left-to-right order of the columns.
    const auto line = [&expected](int i) {
        for (char column : {'a', 'q', 'p', 'w'})
            expected << Line(column, i);
    };
    for (int i = 1; i <= 10; ++i)
        line(i);
    expected << "Button1"
             << "Button2"
             << "d1"
             << "d2"
             << "d3"
             << "d4";
    for (int i = 11; i <= 13; ++i)
        line(i);
    expected << "ced1"
             << "ced2"
             << "ced3"
             << "ced4"
             << "ced5"
             << "Button3";

    // This walks the focus chain from a1 and keeps only widgets that take Tab focus and are not
    // hidden, so the hidden BitBtn1 is left out.
    QStringList chain;
    QWidget *widget = Form9->a1;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->isHidden())
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != Form9->a1 && chain.size() < 100);
    EXPECT_EQ(chain, expected);
}

// --- refill on activation ---

struct RefillCase {
    const char *name;
    QList<std::pair<QString, int32_t>> basket;
    QStringList quantities, descriptions, prices; // lines 1.. as listed; the rest "0", "", "0"
};

// Lets gtest name the case in its failure messages.
void PrintTo(const RefillCase &c, std::ostream *os) {
    *os << c.name;
}

class Refill : public ComposerFixture, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(Refill, ShowsTheBasketWithQuantityOneWhereALineHasADescription) {
    const RefillCase &c = GetParam();
    Basket(c.basket);
    OpenComposer();
    for (int i = 1; i <= 13; ++i) {
        SCOPED_TRACE(i);
        const int k = i - 1;
        // k indexes the expectation lists from 0 for line i.
        EXPECT_EQ(Edit('q', i)->Text(), k < c.quantities.size() ? c.quantities[k] : "0");
        EXPECT_EQ(Edit('a', i)->Text(), k < c.descriptions.size() ? c.descriptions[k] : "");
        EXPECT_EQ(Edit('p', i)->Text(), k < c.prices.size() ? c.prices[k] : "0");
        EXPECT_EQ(Edit('w', i)->Text(), "0");
    }
    // After opening, focus lands on the first customer edit.
    EXPECT_TRUE(WaitForFocus(Form9->d1));
}

// The test names come from each case's name field. The third case shows that blank descriptions
// still get quantity 1 and that the maximum 32-bit price prints as it is.
INSTANTIATE_TEST_SUITE_P(
    Composer, Refill,
    ::testing::Values(RefillCase{"EmptyBasket", {}, {}, {}, {}},
                      RefillCase{"ThreeArticles",
                                 {{"Chitarra classica", 250}, {"Corde Savarez", 12}, {"Metodo per flauto", 18}},
                                 {"1", "1", "1"},
                                 {"CHITARRA CLASSICA", "CORDE SAVAREZ", "METODO PER FLAUTO"},
                                 {"250", "12", "18"}},
                      // Blanks are a description; a negative price shows its sign; a longer text shows whole.
                      RefillCase{"BlanksNegativeAndLong",
                                 {{"   ", -5}, {QString(50, 'x'), 2147483647}},
                                 {"1", "1"},
                                 {"   ", QString(50, 'X')},
                                 {"-5", "2147483647"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Composer, AfterAPreviewShowsTheBasketAgainAndKeepsVatAndCustomer) {
    Basket({{"Chitarra classica", 250}});
    OpenComposer();
    // These values are changed from what the refill gave so that the refill after the preview can
    // be seen.
    Retype(Form9->q1, "3");
    Retype(Form9->a1, "Altro");
    Retype(Form9->p1, "99");
    Retype(Form9->w1, "20");
    Retype(Form9->q2, "7");
    Retype(Form9->d1, "Rossi");

    // Button1 computes the quotation from the typed values before its preview opens.
    EXPECT_TRUE(PressAndPreview(Form9->Button1, [](TQRStandardPreview *) {
        // The preview took the activation; nothing is refilled yet.
        EXPECT_EQ(Form9->q1->Text(), "3");
    }));
    // The quotation took the typed 3, not the refilled 1.
    EXPECT_EQ(QuickReport20->q1->Caption(), "3");
    EXPECT_EQ(Application->ActiveWindow(), Form9);
    EXPECT_EQ(Form9->q1->Text(), "1");
    EXPECT_EQ(Form9->a1->Text(), "CHITARRA CLASSICA");
    EXPECT_EQ(Form9->p1->Text(), "250");
    EXPECT_EQ(Form9->q2->Text(), "0");
    // Rates and the customer are not part of the refill and keep what was typed, the customer in
    // capitals.
    EXPECT_EQ(Form9->w1->Text(), "20");
    EXPECT_EQ(Form9->d1->Text(), "ROSSI");
}

TEST_F(Composer, TypingKeepsToTheLengthLimitsButAProgramTextStaysWhole) {
    Basket({{QString(40, 'a'), 1}});
    OpenComposer();
    // The text the program sets is 40 characters, over the 35 limit, and stays whole.
    EXPECT_EQ(Form9->a1->Text(), QString(40, 'A'));
    Click(Form9->a1);
    // Moves the caret to the end. The Z typed there is refused because the edit is already past
    // its limit.
    Form9->a1->end(false);
    Type(Form9->a1, "Z");
    EXPECT_EQ(Form9->a1->Text(), QString(40, 'A'));

    struct Limit {
        TEdit *edit;
        int maxLength;
    };
    // Each edit is given 45 sevens and keeps exactly its limit: 35, 4, 10 or 2 characters.
    for (const Limit &l : {Limit{Form9->a2, 35}, Limit{Form9->q2, 4}, Limit{Form9->p2, 10}, Limit{Form9->w2, 2}}) {
        SCOPED_TRACE(l.edit->objectName().toStdString());
        Retype(l.edit, QString(45, '7'));
        EXPECT_EQ(l.edit->Text(), QString(l.maxLength, '7'));
    }
    // The customer edits have no limit and show their text in capitals.
    Retype(Form9->d2, QString(60, 'v'));
    EXPECT_EQ(Form9->d2->Text(), QString(60, 'V'));
}

// --- customer block ---

TEST_F(Composer, CustomerLabelsOfBothLayoutsFollowEveryKeystroke) {
    OpenComposer();
    struct Customer {
        TEdit *edit;
        TQRLabel *invoice, *quotation;
    };
    const Customer customers[] = {{Form9->d1, QuickReport19->d1, QuickReport20->d1},
                                  {Form9->d2, QuickReport19->d2, QuickReport20->d2},
                                  {Form9->d3, QuickReport19->d3, QuickReport20->d3},
                                  {Form9->d4, QuickReport19->d4, QuickReport20->d4}};
    // For each customer line, both layout labels must equal the typed text in capitals after every
    // single key, and after every backspace.
    for (const Customer &c : customers) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        EXPECT_EQ(c.invoice->Caption(), "");
        EXPECT_EQ(c.quotation->Caption(), "");
        QString typed;
        Click(c.edit);
        for (const QChar key : QStringLiteral("Via Po 3")) {
            Type(c.edit, QString(key));
            typed += key.toUpper();
            EXPECT_EQ(c.invoice->Caption(), typed);
            EXPECT_EQ(c.quotation->Caption(), typed);
        }
        // Backspaces are pressed until empty, so each step checks that the labels shrink with the
        // edit.
        while (!typed.isEmpty()) {
            PressKey(c.edit, Qt::Key_Backspace);
            typed.chop(1);
            EXPECT_EQ(c.invoice->Caption(), typed);
            EXPECT_EQ(c.quotation->Caption(), typed);
        }
    }
    // The layouts keep the customer while the composer is closed and shown again.
    Click(Form9->d1);
    Type(Form9->d1, "Bianchi");
    // The toggle hides the open composer and then shows it again. Both layouts still hold the
    // customer in capitals.
    Click(Form1->SpeedButton5);
    EXPECT_FALSE(Form9->isVisible());
    Click(Form1->SpeedButton5);
    EXPECT_EQ(QuickReport19->d1->Caption(), "BIANCHI");
    EXPECT_EQ(QuickReport20->d1->Caption(), "BIANCHI");
}

// --- select on click ---

TEST_F(Composer, AClickSelectsAQuantityOrRateWholeAndOnlyPlacesTheCaretElsewhere) {
    Basket({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"Chitarra", 250}});
    OpenComposer();
    Retype(Form9->w5, "20");
    Retype(Form9->d1, "Rossi");
    struct ClickCase {
        TEdit *edit;
        bool selectsAll;
    };
    for (const ClickCase &c : {ClickCase{Form9->q5, true}, ClickCase{Form9->w5, true}, ClickCase{Form9->a5, false},
                               ClickCase{Form9->p5, false}, ClickCase{Form9->d1, false}}) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        // Any selection seen after the click must come from the click itself.
        c.edit->deselect();
        Click(c.edit);
        // A click on a quantity or rate selects its whole text. Elsewhere, the click leaves no
        // selection.
        EXPECT_EQ(c.edit->selectedText(), c.selectsAll ? c.edit->Text() : QString());
        // Typing into a quantity or rate runs nothing: the text changes, nothing else.
        if (c.selectsAll) {
            // The digit replaces the whole selected text.
            Type(c.edit, "9");
            EXPECT_EQ(c.edit->Text(), "9");
        }
    }
}

// --- letterhead ---

TEST_F(Composer, LetterheadPreviewShowsOnePageWithThePictureAlone) {
    Basket({{"Chitarra", 250}});
    OpenComposer();
    Click(Form9->d1);
    Type(Form9->d1, "Rossi");
    TPrintCaptureScope capture;
    EXPECT_TRUE(PressAndPreview(Form9->Button2, [](TQRStandardPreview *preview) {
        EXPECT_EQ(preview->PageCount(), 1);
        Click(preview->findChild<QWidget *>("PrintButton"));
    }));
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const TCapturedJob job = capture->PrintedJobs().front();
    ASSERT_EQ(job.Pages.size(), 1);
    const TCapturedPage &page = job.Pages.front();
    // No text is printed. The typed customer and the basket do not reach the letterhead.
    EXPECT_TRUE(page.Texts().isEmpty());
    ASSERT_EQ(page.Pictures().size(), 1);
    const int dpi = capture->Dpi();
    // This is the same rectangle that Device would give for 12.12 mm from the corner and a size of
    // 84.93 by 36.25 mm.
    EXPECT_EQ(page.Pictures().front().Rect, QRect(MmToPixels(12.12, dpi), MmToPixels(12.12, dpi),
                                                  MmToPixels(12.12 + 84.93, dpi) - MmToPixels(12.12, dpi),
                                                  MmToPixels(12.12 + 36.25, dpi) - MmToPixels(12.12, dpi)));
    // After the preview closes, the composer is the active window again.
    EXPECT_EQ(Application->ActiveWindow(), Form9);
}

// --- the preview does not block ---

TEST_F(Composer, WhileThePreviewIsOpenTheComposerRefillsAndWritesTheLayouts) {
    Basket({{"Chitarra", 250}});
    OpenComposer();
    Retype(Form9->q1, "3");
    bool returned = false;
    bool acted = false;
    // The press comes from the event loop, as the clerk's would; the handler waits in the preview.
    Later press([&] {
        Click(Form9->Button3);
        returned = true;
    });
    // Runs once a preview is visible, while the press is still waiting inside it.
    Later act([] { return ShownPreview() != nullptr; },
              [&] {
                  TQRStandardPreview *preview = ShownPreview();
                  EXPECT_EQ(Application->ActiveWindow(), preview);
                  EXPECT_FALSE(returned);
                  // Back to the composer: activation runs the refill.
                  Click(Form9->p1);
                  EXPECT_EQ(Application->ActiveWindow(), Form9);
                  EXPECT_EQ(Form9->q1->Text(), "1");
                  Click(Form9->d1);
                  Type(Form9->d1, "Verdi");
                  // Typing the customer reaches both layouts even while the preview is still open.
                  EXPECT_EQ(QuickReport19->d1->Caption(), "VERDI");
                  EXPECT_EQ(QuickReport20->d1->Caption(), "VERDI");
                  EXPECT_TRUE(preview->isVisible());
                  EXPECT_FALSE(returned);
                  acted = true;
                  // Closing the preview lets the pending click return, which ends the wait below.
                  Click(preview->findChild<QWidget *>("CloseButton"));
              });
    EXPECT_TRUE(WaitFor([&] { return returned; }));
    EXPECT_TRUE(acted);
    EXPECT_EQ(ShownPreview(), nullptr);
    // The invoice was computed from the typed 3 before the preview opened.
    EXPECT_EQ(QuickReport19->t1->Caption(), "750");
}

// --- the end of the program with previews open ---

namespace {
struct EndCase {
    const char *name;
    // Pointers to members let each case choose which of the composer's buttons are pressed, and in
    // what order.
    QList<TButton * TForm9::*> presses; // each opens a preview that stays open
    bool byWindowSystem;                // the main window closed as Alt+F4 closes it, not by "Esci"
};

void PrintTo(const EndCase &c, std::ostream *os) {
    *os << c.name;
}

// Counts the visible previews. Each match adds 1 to the count.
int ShownPreviews() {
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<TQRStandardPreview *>(widget) && widget->isVisible();
    return count;
}
} // namespace

class EndWithPreviews : public ComposerFixture, public ::testing::WithParamInterface<EndCase> {};

// Every press waits in its preview; closing the main window ends them all and then the message loop.
TEST_P(EndWithPreviews, ClosingTheMainWindowEndsTheProgram) {
    const EndCase &c = GetParam();
    OpenComposer();
    int returned = 0;
    std::vector<std::unique_ptr<Later>> steps;
    // Step k waits until exactly k previews are shown and then presses button k. The presses
    // therefore happen one after another, each once the previous preview is open. returned counts
    // the presses that come back.
    for (int k = 0; k < c.presses.size(); ++k)
        steps.push_back(std::make_unique<Later>([k] { return ShownPreviews() == k; },
                                                [&, k] {
                                                    Click(Form9->*c.presses[k]);
                                                    ++returned;
                                                }));
    // Once all previews are open, the main window is closed either by close() or by SpeedButton7.
    Later end([&] { return ShownPreviews() == int(c.presses.size()); },
              [&] {
                  if (c.byWindowSystem)
                      Form1->close();
                  else
                      Click(Form1->SpeedButton7);
              });
    // Should the previews keep the program running, they are closed so that the test fails, not hangs.
    bool stuck = false;
    // A one-shot guard of 10 s marks the run as stuck, closes every preview and terminates the
    // application so that Run returns.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<TQRStandardPreview *>(widget))
                preview->Close();
        Application->Terminate();
    });
    guard.start(10000);

    // The message loop runs here until the program ends, with exit code 0.
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_TRUE(end.Done());
    EXPECT_FALSE(stuck);
    // Every waiting press must have returned, so no handler is left inside a preview.
    EXPECT_EQ(returned, c.presses.size());
    EXPECT_EQ(ShownPreviews(), 0);
    EXPECT_FALSE(Form1->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Composer, EndWithPreviews,
    ::testing::Values(EndCase{"InvoiceEsci", {&TForm9::Button3}, false},
                      EndCase{"QuotationEsci", {&TForm9::Button1}, false},
                      EndCase{"LetterheadClosedByTheWindowSystem", {&TForm9::Button2}, true},
                      EndCase{"AllThreeEsci", {&TForm9::Button3, &TForm9::Button1, &TForm9::Button2}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// --- computation ---

namespace {
// The texts typed into one line. A null a leaves the description as it is.
struct Typed {
    int line;
    const char *q, *p, *w, *a = nullptr;
};
// The righe fields expected for a line after the computation.
struct Basketed {
    int line, iva, imponibile;
    double totale;
};
struct Shown {
    QString label;
    QString caption;
};
struct ComputeCase {
    const char *name;
    QList<Typed> typed;
    QList<Basketed> basket;
    QList<Shown> invoice;
};

// The caption that an unused summary slot keeps.
const QString Free = QStringLiteral("_______%");

// The summary slots as expected: the listed ones filled, the rest free.
QList<Shown> Slots(const QList<std::array<QString, 3>> &filled) {
    // For example, Slots({{"4 %", "9", "0,36"}}) gives i1 "4 %", l1 "9" and m1 "0,36", and i2 to
    // i6 as Free with their l and m set to a blank.
    QList<Shown> shown;
    for (int k = 0; k < 6; ++k) {
        const bool used = k < filled.size();
        const QString n = QString::number(k + 1);
        shown << Shown{"i" + n, used ? filled[k][0] : Free} << Shown{"l" + n, used ? filled[k][1] : " "}
              << Shown{"m" + n, used ? filled[k][2] : " "};
    }
    return shown;
}

// QRLabel42 holds the taxable total, QRLabel47 the VAT total and QRLabel49 the grand total.
QList<Shown> Totals(const QString &taxable, const QString &vat, const QString &grand) {
    return {{"QRLabel42", taxable}, {"QRLabel47", vat}, {"QRLabel49", grand}};
}

// A blanked line prints a single blank for its quantity, price, rate and total.
QList<Shown> BlankRow(int line) {
    return {{Line('q', line), " "}, {Line('p', line), " "}, {Line('w', line), " "}, {Line('t', line), " "}};
}

void PrintTo(const ComputeCase &c, std::ostream *os) {
    *os << c.name;
}

ComputeCase WorkedExample() {
    return {"WorkedExample",
            {{1, "2", "75", "20"}, {2, "1", "9", "4"}},
            {{1, 20, 150, 180.0}, {2, 4, 9, 9.36}, {3, 0, 0, 0.0}},
            QList<Shown>{{"q1", "2"}, {"p1", "75"}, {"w1", "20"}, {"t1", "150"}, {"q2", "1"}, {"t2", "9"}} +
                Totals("159", "30,36", "189,36") + BlankRow(3) + BlankRow(13) +
                Slots({{"4 %", "9", "0,36"}, {"20 %", "150", "30"}})};
}
} // namespace

class Compute : public ComposerFixture, public ::testing::WithParamInterface<ComputeCase> {};

// This case opens the composer without a basket, so the typed values alone drive the computation.
TEST_P(Compute, FillsBasketLabelsAndVatSummary) {
    const ComputeCase &c = GetParam();
    OpenComposer();
    for (const Typed &t : c.typed) {
        Retype(Edit('q', t.line), t.q);
        Retype(Edit('p', t.line), t.p);
        Retype(Edit('w', t.line), t.w);
        if (t.a)
            Retype(Edit('a', t.line), t.a);
    }
    // Button3 computes the invoice, and PressAndPreview closes its preview again.
    EXPECT_TRUE(PressAndPreview(Form9->Button3));
    for (const Basketed &b : c.basket) {
        SCOPED_TRACE(b.line);
        EXPECT_EQ(righe[b.line].iva, b.iva);
        EXPECT_EQ(righe[b.line].imponibile, b.imponibile);
        // The stored doubles are compared exactly, for example 9.36 and 247.17.
        EXPECT_EQ(righe[b.line].totale, b.totale);
    }
    for (const Shown &s : c.invoice)
        EXPECT_EQ(Label(QuickReport19, s.label)->Caption(), s.caption) << s.label.toStdString();
}

// Seven rates: taxable 100+200+…+700 = 2800 and VAT 1+4+9+16+25+36+49 = 140, with the 7 % pair
// outside the six slots. Rates 0, -5 and 99: VAT 0 − 50 + 99 = 49. Return: 1000 − 1500 at 20 %
// nets −500, VAT −100, plus 50 at 10 %, giving −50. Wrapping: 9999×1000000 wraps to 1409065408 and
// 3000×1000000 to −1294967296, yet the totals add to 4114098112. Also, 231×1.07 gives 247.17 and
// 1069755936×1.08 gives 1155336410.88.
INSTANTIATE_TEST_SUITE_P(
    Composer, Compute,
    ::testing::Values(
        WorkedExample(),
        // Six slots: the seventh rate is not listed, yet counts in every total.
        ComputeCase{"SevenRates",
                    {{1, "1", "100", "1"},
                     {2, "2", "100", "2"},
                     {3, "1", "300", "3"},
                     {4, "4", "100", "4"},
                     {5, "1", "500", "5"},
                     {6, "6", "100", "6"},
                     {7, "1", "700", "7"}},
                    {{7, 7, 700, 749.0}},
                    Totals("2800", "140", "2940") + Slots({{"1 %", "100", "1"},
                                                           {"2 %", "200", "4"},
                                                           {"3 %", "300", "9"},
                                                           {"4 %", "400", "16"},
                                                           {"5 %", "500", "25"},
                                                           {"6 %", "600", "36"}})},
        // Rates 0 and below are never listed; 99, the highest, is.
        ComputeCase{"RateZeroNegativeAndHighest",
                    {{1, "1", "1000", "0"}, {2, "1", "1000", "-5"}, {3, "1", "100", "99"}},
                    {{1, 0, 1000, 1000.0}, {2, -5, 1000, 950.0}, {3, 99, 100, 199.0}},
                    Totals("2100", "49", "2149") + Slots({{"99 %", "100", "99"}})},
        // Rates in ascending order whatever the lines; a rate adding up to less than 0 is not listed.
        ComputeCase{"ReturnAtTheSameRate",
                    {{1, "1", "1000", "20"}, {2, "1", "-1500", "20"}, {3, "1", "500", "10"}},
                    {{2, 20, -1500, -1800.0}},
                    Totals("0", "-50", "-50") + Slots({{"10 %", "500", "50"}})},
        // Only the plain "0" blanks a row; the description stays.
        ComputeCase{
            "OnlyAPlainZeroBlanksARow",
            {{1, "00", "75", "20"}, {2, "0", "9", "4", "Solo descrizione"}, {3, " 0", "5", "4"}, {4, "+0", "5", "4"}},
            {{1, 20, 0, 0.0}},
            QList<Shown>{{"q1", "00"},
                         {"p1", "75"},
                         {"w1", "20"},
                         {"t1", "0"},
                         {"a2", "SOLO DESCRIZIONE"},
                         {"q3", " 0"},
                         {"t3", "0"},
                         {"q4", "+0"},
                         {"p4", "5"}} +
                BlankRow(2) + Totals("0", "0", "0") + Slots({})},
        // 32-bit products wrap without notice; the sums are formed in floating point and do not.
        ComputeCase{"ProductsWrapSumsDoNot",
                    {{1, "9999", "1000000", "0"},
                     {2, "3000", "1000000", "0"},
                     {3, "2000", "1000000", "10"},
                     {4, "2000", "1000000", "10"}},
                    {{1, 0, 1409065408, 1409065408.0}, {2, 0, -1294967296, -1294967296.0}},
                    QList<Shown>{{"t1", "1409065408"}, {"t2", "-1294967296"}, {"t3", "2000000000"}} +
                        Totals("4114098112", "400000000", "4514098112") + Slots({{"10 %", "4000000000", "400000000"}})},
        // A line total is worked out in extended precision and rounded to a double only when stored.
        ComputeCase{"LineTotalInExtendedPrecision",
                    {{1, "1", "231", "7"}},
                    {{1, 7, 231, 247.17}},
                    Totals("231", "16,17", "247,17") + Slots({{"7 %", "231", "16,17"}})},
        // The VAT total is the difference of the two totals as printed, not of the unrounded sums.
        ComputeCase{"VatTotalFromThePrintedTotals",
                    {{1, "1", "1069755936", "8"}},
                    {{1, 8, 1069755936, 1155336410.88}},
                    Totals("1069755936", "85580474,88", "1155336410,88") +
                        Slots({{"8 %", "1069755936", "85580474,88"}})},
        ComputeCase{"AllQuantitiesZero",
                    {},
                    {{1, 0, 0, 0.0}, {13, 0, 0, 0.0}},
                    BlankRow(1) + BlankRow(7) + BlankRow(13) + Totals("0", "0", "0") + Slots({})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Composer, QuotationShowsTheSameRowsAndTotalsAndLeavesTheInvoiceAlone) {
    Basket({{"Chitarra classica", 75}, {"Corde", 9}});
    OpenComposer();
    Retype(Form9->q1, "2");
    Retype(Form9->w1, "20");
    Retype(Form9->w2, "4");
    // The invoice is computed first, and its captions are recorded to show that the quotation
    // leaves them untouched.
    ASSERT_TRUE(PressAndPreview(Form9->Button3));

    QStringList invoiceBefore;
    for (const TQRLabel *label : QuickReport19->findChildren<TQRLabel *>())
        invoiceBefore << label->Caption();

    // The refill after the preview gives line 1 quantity 1 again.
    Retype(Form9->q1, "3");
    Retype(Form9->w2, "10");
    ASSERT_TRUE(PressAndPreview(Form9->Button1));
    // 3×75 = 225 and 9 at 10 % adds 0.9. VAT is 45 + 0.9 = 45.9, printed "45,9" without a trailing
    // zero, and the grand total is 279,9.
    const QList<Shown> quotation = QList<Shown>{{"a1", "CHITARRA CLASSICA"},
                                                {"q1", "3"},
                                                {"p1", "75"},
                                                {"w1", "20"},
                                                {"t1", "225"},
                                                {"a2", "CORDE"},
                                                {"w2", "10"},
                                                {"t2", "9"}} +
                                   Totals("234", "45,9", "279,9") + BlankRow(3);
    for (const Shown &s : quotation)
        EXPECT_EQ(Label(QuickReport20, s.label)->Caption(), s.caption) << s.label.toStdString();
    // The quotation computation also writes the shared righe entries.
    EXPECT_EQ(righe[1].imponibile, 225);
    EXPECT_EQ(righe[2].iva, 10);

    QStringList invoiceAfter;
    for (const TQRLabel *label : QuickReport19->findChildren<TQRLabel *>())
        invoiceAfter << label->Caption();
    // Every invoice caption is unchanged by the quotation press.
    EXPECT_EQ(invoiceAfter, invoiceBefore);
    EXPECT_EQ(QuickReport19->t1->Caption(), "150");
    EXPECT_EQ(QuickReport19->i1->Caption(), "4 %");
}

TEST_F(Composer, TheDecimalSeparatorComesFromTheSettings) {
    // The separator is set before the press and put back to ',' right after it, before any check.
    FormatSettings().DecimalSeparator = QLatin1Char('.');
    OpenComposer();
    const ComputeCase c = WorkedExample();
    for (const Typed &t : c.typed) {
        Retype(Edit('q', t.line), t.q);
        Retype(Edit('p', t.line), t.p);
        Retype(Edit('w', t.line), t.w);
    }
    const bool shown = PressAndPreview(Form9->Button3);
    // Restores the separator so that later tests see the comma again.
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    EXPECT_TRUE(shown);
    EXPECT_EQ(QuickReport19->QRLabel49->Caption(), "189.36");
    EXPECT_EQ(QuickReport19->QRLabel47->Caption(), "30.36");
    EXPECT_EQ(QuickReport19->m1->Caption(), "0.36");
}

// --- failures ---

struct FailureCase {
    const char *name;
    QList<std::pair<const char *, const char *>> typed; // edit, text
    const char *message;
    int ivaDone;        // lines whose iva holds the new value
    int imponibileDone; // lines whose imponibile holds the new value
};

void PrintTo(const FailureCase &c, std::ostream *os) {
    *os << c.name;
}

class ComputeFailure : public ComposerFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ComputeFailure, NamesTheFirstBadFieldAndLeavesLabelsAndTotalsAlone) {
    const FailureCase &c = GetParam();
    // Marker values fill entries 1 to 14, so any entry the computation touched shows up. Entry 14
    // must stay untouched too.
    for (int i = 1; i <= 14; ++i) {
        righe[i].iva = 77;
        righe[i].imponibile = 777;
        righe[i].totale = 7.5;
    }
    OpenComposer();
    // Rate i goes on line i, so a freshly written iva equals its line number.
    for (int i = 1; i <= 13; ++i)
        Retype(Edit('w', i), QString::number(i));
    // Quantity 2 everywhere makes a freshly written imponibile twice its price.
    for (int i = 1; i <= 13; ++i)
        Retype(Edit('q', i), "2");
    for (const auto &[edit, text] : c.typed)
        Retype(Edit(edit), text);

    for (QPushButton *button :
         {static_cast<QPushButton *>(Form9->Button3), static_cast<QPushButton *>(Form9->Button1)}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Records the message box shown during the press.
        BoxAnswer box;
        // The failure shows no preview, so the press returns false.
        EXPECT_FALSE(PressAndPreview(button));
        ASSERT_EQ(box.Count(), 1);
        EXPECT_EQ(box.Last().text, c.message);
        EXPECT_EQ(box.Last().icon, QMessageBox::Critical);
        for (int i = 1; i <= 14; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(righe[i].iva, i <= c.ivaDone ? i : 77);
            EXPECT_EQ(righe[i].imponibile, i <= c.imponibileDone ? 2 * righe[i].prezzo : 777);
            // totale is never written, because the failure comes before any totals.
            EXPECT_EQ(righe[i].totale, 7.5);
        }
        // This covers the line labels, the three totals and the l and m slots of both layouts. All
        // must still show their design caption "voce".
        const QRegularExpression filled("^[qapt]\\d+$|^QRLabel4[279]$|^[lm]\\d$");
        for (const TQuickRep *report :
             {static_cast<TQuickRep *>(QuickReport19), static_cast<TQuickRep *>(QuickReport20)})
            for (const TQRLabel *label : report->findChildren<TQRLabel *>()) {
                if (filled.match(label->objectName()).hasMatch()) {
                    EXPECT_EQ(label->Caption(), "voce") << label->objectName().toStdString();
                }
            }
        // The rate slot and the line's rate label also keep their design captions.
        EXPECT_EQ(QuickReport19->i1->Caption(), Free);
        EXPECT_EQ(QuickReport19->w1->Caption(), "%");
    }
    // After the error box the lines keep what was typed: no refill.
    for (const auto &[edit, text] : c.typed)
        EXPECT_EQ(Edit(edit)->Text(), QString(text).toUpper()) << edit;
}

INSTANTIATE_TEST_SUITE_P(
    Composer, ComputeFailure,
    ::testing::Values(
        // Every rate is converted before any quantity: the letter in w3 is named, not the empty q1.
        FailureCase{"RatesFirst", {{"w3", "x"}, {"q1", ""}}, "'X' is not a valid integer value.", 2, 0},
        FailureCase{"QuantityBeforeItsPrice", {{"q2", "2a"}, {"p2", "?"}}, "'2A' is not a valid integer value.", 13, 1},
        FailureCase{"EmptyPriceOfAFreeLine", {{"p5", ""}}, "'' is not a valid integer value.", 13, 4}),
    [](const auto &info) { return std::string(info.param.name); });

// --- the three documents as pictures ---

// The worked example with a customer, each document rendered as its preview prepared it. With
// QV_DOCS_DIR set, the pages are written there as letterhead.png, invoice.png and quotation.png.
TEST_F(Composer, RendersTheThreeDocumentsAsPrepared) {
    Basket({{"Chitarra classica Alhambra 1C", 75}, {"Corde Savarez 500CR", 9}});
    OpenComposer();
    // Quantities and rates come from the worked example, and the prices 75 and 9 come from the
    // basket.
    const ComputeCase c = WorkedExample();
    for (const Typed &t : c.typed) {
        Retype(Edit('q', t.line), t.q);
        Retype(Edit('w', t.line), t.w);
    }
    Click(Form9->d1);
    Type(Form9->d1, "Rossi Mario");
    Click(Form9->d2);
    Type(Form9->d2, "Via Roma, 1");
    Click(Form9->d3);
    Type(Form9->d3, "Vastrona (VN)");
    Click(Form9->d4);
    Type(Form9->d4, "01234567891");

    // Empty when the variable is not set, in which case nothing is written.
    const QString folder = qEnvironmentVariable("QV_DOCS_DIR");
    const int dpi = 150;
    struct Document {
        TButton *button;
        TQuickRep *report;
        const char *file;
    };
    for (const Document &d : {Document{Form9->Button2, QuickReport18, "letterhead.png"},
                              Document{Form9->Button3, QuickReport19, "invoice.png"},
                              Document{Form9->Button1, QuickReport20, "quotation.png"}}) {
        SCOPED_TRACE(d.file);
        // The lines as typed: a preview's return refills the quantities from the basket.
        Retype(Form9->q1, "2");
        ASSERT_TRUE(PressAndPreview(d.button));
        ASSERT_EQ(d.report->PageCount(), 1);
        const QImage page = d.report->PageImage(0, dpi);
        EXPECT_EQ(page.size(), QSize(MmToPixels(210, dpi), MmToPixels(297, dpi)));
        if (!folder.isEmpty()) {
            EXPECT_TRUE(page.save(QDir(folder).filePath(d.file)));
        }
    }
    // The last invoice computed is still in place: 2×75 at 20 % plus 9 at 4 %. The quotation,
    // computed from the same lines, also has VAT 30,36.
    EXPECT_EQ(QuickReport19->QRLabel49->Caption(), "189,36");
    EXPECT_EQ(QuickReport20->QRLabel47->Caption(), "30,36");
}
