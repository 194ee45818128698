// What the window manager is told: each window's owner (boxes and modal windows above the window they
// came from, kept-on-top windows included) and the frame each border style offers.
#include "platform/forms/WindowManager.h"
#include "fixtures/GuiTest.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

// No setup of its own; GuiTest provides the application and the helpers.
class FrameTest : public GuiTest {};

// _MOTIF_WM_HINTS functions and decorations.
enum : uint32_t { Resize = 2, Move = 4, Minimize = 8, Maximize = 16, Close = 32 };
enum : uint32_t { Border = 2, Handle = 4, Title = 8, Menu = 16, MinimizeBox = 32, MaximizeBox = 64 };

struct FrameCase {
    const char *name;
    TFormBorderStyle style;
    TShowing showing;
    // The five words of _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; flags
    // 2 marks only the functions as set, 3 functions and decorations.
    std::array<uint32_t, 5> motif;
    QList<QByteArray> types; // none: the window keeps Qt's own
    // True when minimum and maximum size are equal, so the frame cannot be resized.
    bool fixedSize;
};

// Listed first, ahead of the window's usual type, in every case here that sets types.
const QByteArray Toolbar = "_NET_WM_WINDOW_TYPE_TOOLBAR";

// A window manager may take the functions from the window type only (openbox): a window that must not be
// minimized is a toolbar to it, which it never minimizes, nor the windows below with it.
TEST_F(FrameTest, EachBorderStyleOffersItsOwnFrameFunctionsAndAModalWindowNeitherMinimizeNorMaximize) {
    const auto modeless = TShowing::Modeless;
    const auto modal = TShowing::Modal;
    const QList<QByteArray> dialog = {Toolbar, "_NET_WM_WINDOW_TYPE_DIALOG"};
    const QList<QByteArray> tool = {Toolbar, "_NET_WM_WINDOW_TYPE_UTILITY"};
    // A modal window loses Minimize and Maximize from its functions even where the modeless style
    // has them (bsSizeable against bsSizeable modal); bsNone gets no decorations, and functions
    // only when modal.
    const FrameCase cases[] = {
        {"bsNone", TFormBorderStyle::bsNone, modeless, {2, 0, 0, 0, 0}, {}, false},
        {"bsNone modal",
         TFormBorderStyle::bsNone,
         modal,
         {3, Move | Resize | Close, 0, 0, 0},
         {Toolbar, "_NET_WM_WINDOW_TYPE_NORMAL"},
         false},
        {"bsSingle",
         TFormBorderStyle::bsSingle,
         modeless,
         {3, Move | Minimize | Maximize | Close, Border | Title | Menu | MinimizeBox | MaximizeBox, 0, 0},
         {},
         true},
        {"bsSizeable",
         TFormBorderStyle::bsSizeable,
         modeless,
         {3, Move | Resize | Minimize | Maximize | Close, Border | Handle | Title | Menu | MinimizeBox | MaximizeBox, 0,
          0},
         {},
         false},
        {"bsSizeable modal",
         TFormBorderStyle::bsSizeable,
         modal,
         {3, Move | Resize | Close, Border | Handle | Title | Menu, 0, 0},
         dialog,
         false},
        {"bsDialog",
         TFormBorderStyle::bsDialog,
         modeless,
         {3, Move | Close, Border | Title | Menu, 0, 0},
         dialog,
         true},
        {"bsToolWindow",
         TFormBorderStyle::bsToolWindow,
         modeless,
         {3, Move | Close, Border | Title | Menu, 0, 0},
         tool,
         true},
        {"bsSizeToolWin modal",
         TFormBorderStyle::bsSizeToolWin,
         modal,
         {3, Move | Resize | Close, Border | Handle | Title | Menu, 0, 0},
         tool,
         false},
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The hints come from style and showing alone and are checked both as the property words
        // and as the window-type list.
        const TFrameHints hints = TForm::FrameHintsFor(c.style, c.showing);
        EXPECT_EQ(MotifWmHints(hints), c.motif);
        EXPECT_EQ(WindowTypes(hints), c.types);

        // A real form with the same style is then shown to check the Qt side.
        TForm form(QStringLiteral("Form4"));
        form.SetBorderStyle(c.style);
        form.SetClientSize(381, 245);
        if (c.showing == modal) {
            // Closes the modal form from inside its loop so ShowModal returns.
            Later close(Later::ModalShown(&form), [&form] { form.Close(); });
            form.ShowModal();
        } else {
            form.Show();
        }
        // The client size survives whatever frame the style adds.
        EXPECT_EQ(form.size(), QSize(381, 245));
        EXPECT_EQ(form.minimumSize() == form.maximumSize(), c.fixedSize);
        const Qt::WindowFlags flags = form.windowFlags();
        // A style without decorations must give a frameless window.
        EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), !hints.decorated);
        // For decorated modeless windows that may not be minimized, the Qt buttons follow the
        // hints too: no minimize or maximize, close kept.
        if (hints.decorated && c.showing == modeless && !hints.minimize) {
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        }
    }
}

TEST_F(FrameTest, AFixedFrameTakesItsNewSizeFromTheLayout) {
    TForm form(QStringLiteral("Form16"));
    form.SetClientSize(200, 100);
    form.SetBorderStyle(TFormBorderStyle::bsToolWindow);
    EXPECT_EQ(form.size(), QSize(200, 100));
    // SetSize gives the outer size; the client shrinks by the tool frame, 8 across and 25 down, so
    // 565×338 leaves 557×313.
    form.SetSize(565, 338);
    EXPECT_EQ(form.size(), QSize(565 - 8, 338 - 25));
    // A fixed frame stays fixed, now at the new size.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    form.SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    // A sizeable tool frame frees the size again.
    EXPECT_NE(form.minimumSize(), form.maximumSize());
}

// --- owners ---

class OwnerTest : public GuiTest {
protected:
    // Each window is made on the heap with delete on close and a 300×200 client.
    static TForm *Window(const QString &name, TFormBorderStyle style) {
        auto *form = new TForm(name);
        form->SetBorderStyle(style);
        form->SetClientSize(300, 200);
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    }
};

TEST_F(OwnerTest, AWindowShownWithoutBlockingBelongsToTheWindowActiveWhenItOpens) {
    std::unique_ptr<TForm> main(Window(QStringLiteral("Form1"), TFormBorderStyle::bsNone));
    std::unique_ptr<TForm> section(Window(QStringLiteral("Form2"), TFormBorderStyle::bsNone));
    main->Show();
    section->Show();
    // main was active when section showed, so it becomes the owner; the first window has none.
    EXPECT_EQ(WindowManager::Owner(section.get()), main.get());
    EXPECT_EQ(WindowManager::Owner(main.get()), nullptr);

    // Shown again from another window, it follows.
    section->Hide();
    std::unique_ptr<TForm> other(Window(QStringLiteral("Form9"), TFormBorderStyle::bsNone));
    other->Show();
    section->Show();
    // The owner is taken anew at each show: now the other window, active at that moment.
    EXPECT_EQ(WindowManager::Owner(section.get()), other.get());
}

TEST_F(OwnerTest, BoxesAndModalWindowsBelongToTheWindowActiveWhenTheyOpenAndStayAboveKeptOnTopWindows) {
    std::unique_ptr<TForm> main(Window(QStringLiteral("Form1"), TFormBorderStyle::bsNone));
    std::unique_ptr<TForm> entry(Window(QStringLiteral("Form3"), TFormBorderStyle::bsNone));
    // Kept on top, and shown modally from main below.
    entry->SetFormStyle(TFormStyle::fsStayOnTop);
    std::unique_ptr<TForm> dialog(Window(QStringLiteral("Form4"), TFormBorderStyle::bsToolWindow));
    main->Show();

    struct Seen {
        QWidget *owner = nullptr;
        bool onTop = false;
    };
    QHash<QString, Seen> seen;
    // Reads owner and stay-on-top flag at the moment each window appears, since the boxes are gone
    // by the time of the checks.
    const auto record = [&seen](QWidget *window) {
        seen[window->objectName()] = {WindowManager::Owner(window),
                                      window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
    };
    // Windows are matched by object name: the two box kinds and the dialog.
    WhenShown confirmShown(QString::fromLatin1(TMessageBox::MessageDlgName), record);
    WhenShown errorShown(QString::fromLatin1(TMessageBox::ErrorBoxName), record);
    WhenShown dialogShown(QStringLiteral("Form4"), record);

    auto *button = new TButton(entry.get(), QStringLiteral("Button1"));
    button->SetBounds(10, 10, 75, 25);
    // The confirmation box, then the exception escaping the handler, bring two boxes in a row, the
    // second being the error box.
    button->OnClick = [](QObject *) {
        MessageDlg(QStringLiteral("Cancello?"), TMsgDlgType::mtConfirmation, mbYes | mbNo, 0);
        throw EConvertError(QStringLiteral("'' is not a valid floating point value"));
    };
    Later press(Later::ModalShown(entry.get()), [&] {
        // Answers the confirmation with No and then the error box with OK.
        BoxAnswer answers({QStringLiteral("&No"), QStringLiteral("OK")});
        Click(button);
        EXPECT_EQ(answers.Count(), 2);
        Later close(Later::ModalShown(dialog.get()), [&] { dialog->Close(); });
        // A modal window opened from the modal entry window belongs to it.
        dialog->ShowModal();
        entry->Close();
    });
    entry->ShowModal();

    // entry itself belongs to main, active when it opened.
    EXPECT_EQ(WindowManager::Owner(entry.get()), main.get());
    const QString confirm = QString::fromLatin1(TMessageBox::MessageDlgName);
    const QString error = QString::fromLatin1(TMessageBox::ErrorBoxName);
    EXPECT_EQ(seen[confirm].owner, entry.get());
    // Owned by a kept-on-top window, each box is kept on top as well, so it stays above it.
    EXPECT_TRUE(seen[confirm].onTop);
    EXPECT_EQ(seen[error].owner, entry.get());
    EXPECT_TRUE(seen[error].onTop);
    EXPECT_EQ(seen[QStringLiteral("Form4")].owner, entry.get());

    // With no kept-on-top window shown, a box is owned and no more.
    BoxAnswer answer;
    // entry is closed and main active, so the box belongs to main and gets no on-top flag.
    TMessageBox::ShowError(QStringLiteral("Errore"));
    EXPECT_EQ(seen[error].owner, main.get());
    EXPECT_FALSE(seen[error].onTop);
}

} // namespace

namespace {

// --- a modal window hidden by the window manager ---

class ModalWindowBackTest : public GuiTest {};

TEST_F(ModalWindowBackTest, AClickAKeyOrAnActivationOfABlockedWindowBringsTheMinimizedModalWindowBack) {
    TForm main(QStringLiteral("Form1"));
    main.SetClientSize(400, 300);
    auto *edit = new TEdit(&main, QStringLiteral("Edit1"));
    edit->SetBounds(10, 10, 100, 21);
    auto *button = new TButton(&main, QStringLiteral("Button1"));
    button->SetBounds(10, 50, 75, 25);
    bool clicked = false;
    button->OnClick = [&](QObject *) { clicked = true; };
    TForm dialog(QStringLiteral("Form15"));
    dialog.SetBorderStyle(TFormBorderStyle::bsToolWindow);
    dialog.SetClientSize(300, 200);
    main.Show();

    // Each road is tried on the blocked main window while the dialog is minimized.
    const struct {
        const char *road;
        std::function<void()> act;
    } roads[] = {
        // The window manager gives the blocked window the focus (the clerk clicked it, or Alt+Tab).
        {"activation", [&] { QApplication::setActiveWindow(&main); }},
        // A key and a click that reach the blocked window's controls themselves (the window system drops
        // them before they get there, the activation above comes first).
        {"key", [&] { QTest::keyClick(edit, Qt::Key_A); }},
        {"click", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        bool back = false;
        // Inside the modal loop: minimize, take the road, then check the dialog is restored and
        // active before closing it.
        Later minimize(Later::ModalShown(&dialog), [&] {
            dialog.showMinimized();
            EXPECT_TRUE(WaitFor([&] { return dialog.isMinimized(); }));
            road.act();
            back = !dialog.isMinimized() && WaitForActive(&dialog);
            dialog.Close();
        });
        dialog.ShowModal();
        // Done confirms the lambda ran, so back was really computed.
        EXPECT_TRUE(minimize.Done());
        EXPECT_TRUE(back);
        // The blocked window's controls got neither the click nor the key.
        EXPECT_FALSE(clicked);
        EXPECT_EQ(edit->Text(), QString());
        // Once the dialog closes, the main window is active again.
        EXPECT_EQ(application->ActiveWindow(), &main);
    }
}

// --- close requests ---

class CloseRequestTest : public GuiTest {};

TEST_F(CloseRequestTest, AWindowManagerCloseRunsTheRequestHandlerOrClosesAndABlockedWindowRefusesIt) {
    TForm form(QStringLiteral("Form2"));
    form.SetClientSize(300, 200);
    int closes = 0;
    // Counts the closes that run through the form's own closing.
    form.OnClose = [&](QObject *, TCloseAction &) { ++closes; };
    form.Show();
    // With no request handler, Qt's close runs OnClose once and hides the form, while the call
    // itself reports false.
    EXPECT_FALSE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closes, 1);

    int requests = 0;
    // With a request handler set, a close only calls it: OnClose does not run and the form stays
    // shown.
    form.OnCloseRequest = [&](QObject *) { ++requests; };
    form.Show();
    form.close();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(form.isVisible());

    TForm dialog(QStringLiteral("Form4"));
    dialog.SetBorderStyle(TFormBorderStyle::bsToolWindow);
    // While the modal dialog runs the form is blocked, so its close request is refused before it
    // reaches the handler.
    Later tryClose(Later::ModalShown(&dialog), [&] {
        form.close();
        dialog.Close();
    });
    dialog.ShowModal();
    // The handler has still run only once, and the form is still shown.
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(form.isVisible());
}

} // namespace
