// The application object and TForm: error handling of events, activation, modal showing, keys, placement,
// start-up.
#include "platform/forms/Forms.h"
#include "fixtures/GuiTest.h"
#include "platform/db/DB.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <iostream>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// A form that writes its activation events into a shared log.
class LoggedForm : public TForm {
public:
    // A test form with one edit and one button. Each activation and deactivation is appended to
    // the shared log as "<name> activate" or "<name> deactivate", so the order can be checked
    // across forms.
    LoggedForm(const QString &name, QStringList &log) : TForm(name) {
        SetClientSize(300, 200);
        // The log is captured by reference, so it must outlive the form.
        OnActivate = [this, &log](QObject *) { log << objectName() + QStringLiteral(" activate"); };
        OnDeactivate = [this, &log](QObject *) { log << objectName() + QStringLiteral(" deactivate"); };
        Edit = new TEdit(this, QStringLiteral("Edit1"));
        Edit->SetBounds(10, 10, 100, 21);
        Button = new TButton(this, QStringLiteral("Button1"));
        Button->SetBounds(10, 50, 75, 25);
    }
    TEdit *Edit;
    TButton *Button;
};

class RaiseEventTest : public GuiTest {};

// An error thrown in a handler run by RaiseEvent is shown in one box: the application name as
// caption, the critical icon and a single OK. The expected text gains a full stop for the file and
// runtime errors but not for the database error.
TEST_F(RaiseEventTest, ErrorBoxShowsMessageWithFullStopTitleAndErrorIcon) {
    struct Case {
        std::function<void()> fail;
        QString text;
    } cases[] = {
        {[] { throw EFOpenError(QStringLiteral("Cannot open file BOOKSHUT.BMP")); },
         QStringLiteral("Cannot open file BOOKSHUT.BMP.")},
        {[] { throw EDatabaseError(QStringLiteral("Errore (chiave)")); }, QStringLiteral("Errore (chiave)")},
        {[] { throw std::runtime_error("boom"); }, QStringLiteral("boom.")},
    };
    for (const Case &c : cases) {
        BoxAnswer answer;
        bool after = false;
        // The handler is run with a null sender.
        RaiseEvent(
            [&](QObject *) {
                c.fail();
                after = true;
            },
            nullptr);
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().text, c.text);
        EXPECT_EQ(answer.Last().caption, QCoreApplication::applicationName());
        EXPECT_EQ(answer.Last().icon, QMessageBox::Critical);
        EXPECT_EQ(answer.Last().buttons, QStringList{QStringLiteral("OK")});
        // The throw ends the handler, so the line after it never runs.
        EXPECT_FALSE(after);
    }
    // After every case the handler depth is back to 0, even though each handler threw.
    EXPECT_EQ(application->handlerDepth, 0);
}

TEST_F(RaiseEventTest, AbortEndsTheHandlerSilently) {
    BoxAnswer answer;
    bool after = false;
    RaiseEvent(
        [&](QObject *) {
            // Abort ends the handler like an error does, but the test expects no box.
            Abort();
            after = true;
        },
        nullptr);
    // The wait gives a posted box time to appear before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(answer.Count(), 0);
    EXPECT_FALSE(after);
}

TEST_F(RaiseEventTest, NestedErrorTravelsToTheOutermostHandler) {
    BoxAnswer answer;
    QStringList steps;
    TNotifyEvent inner = [&](QObject *) {
        steps << QStringLiteral("inner");
        throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
    };
    RaiseEvent(
        [&](QObject *) {
            // The inner RaiseEvent does not show its error. The error passes out through the outer
            // handler, which stops too, so only one box appears.
            RaiseEvent(inner, nullptr);
            steps << QStringLiteral("outer after inner");
        },
        nullptr);
    EXPECT_EQ(steps, QStringList{QStringLiteral("inner")});
    ASSERT_EQ(answer.Count(), 1);
    // The box shows the inner message with a full stop added.
    EXPECT_EQ(answer.Last().text, QStringLiteral("'x' is not a valid integer value."));
}

TEST_F(RaiseEventTest, ErrorOfAnExitHandlerRunByFocusChangeTravelsOutOfSetFocus) {
    QStringList log;
    LoggedForm form(QStringLiteral("A"), log);
    auto *second = new TEdit(&form, QStringLiteral("Edit2"));
    second->SetBounds(120, 10, 100, 21);
    form.Show();
    ASSERT_TRUE(WaitForActive(&form));
    form.Edit->SetFocus();
    ASSERT_TRUE(WaitForFocus(form.Edit));
    // Set only after the focus is already on Edit, so the SetFocus above does not trigger it.
    form.Edit->OnExit = [](QObject *) { throw EConvertError(QStringLiteral("'' is not a valid date")); };
    bool after = false;
    form.Button->OnClick = [&](QObject *) {
        // Moving the focus runs Edit's OnExit, whose error must come out of SetFocus and end this
        // handler.
        second->SetFocus();
        after = true;
    };

    BoxAnswer answer;
    form.Button->Click();
    EXPECT_FALSE(after);
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().text, QStringLiteral("'' is not a valid date."));
    // No error is left pending once the box has been shown.
    EXPECT_EQ(application->pendingError, nullptr);
}

class ActivationTest : public GuiTest {
protected:
    QStringList log;
};

TEST_F(ActivationTest, ShowingAnotherFormDeactivatesTheFirstBeforeActivatingTheSecond) {
    LoggedForm a(QStringLiteral("A"), log), b(QStringLiteral("B"), log);
    a.Show();
    b.Show();
    // Deactivation of the old form is logged before activation of the new one. The log is read
    // right after Show, without waiting.
    EXPECT_EQ(log, (QStringList{"A activate", "A deactivate", "B activate"}));
    EXPECT_EQ(application->ActiveWindow(), &b);
    EXPECT_TRUE(WaitForActive(&b));
    // Showing the form that is already active logs nothing more, so the size stays 3.
    b.Show(); // already active: nothing
    EXPECT_EQ(log.size(), 3);
}

TEST_F(ActivationTest, ClickIntoAnInactiveFormActivatesItBeforeTheClickActs) {
    LoggedForm a(QStringLiteral("A"), log), b(QStringLiteral("B"), log);
    a.Button->OnClick = [this](QObject *) { log << QStringLiteral("A click"); };
    a.Show();
    b.Show();
    ASSERT_TRUE(WaitForActive(&b));
    log.clear();
    Click(a.Button);
    // B is deactivated and A activated before A's click handler runs.
    EXPECT_EQ(log, (QStringList{"B deactivate", "A activate", "A click"}));
    EXPECT_TRUE(WaitForActive(&a));
}

TEST_F(ActivationTest, ConfirmationBoxTakesTheActivationAndGivesItBack) {
    LoggedForm a(QStringLiteral("A"), log);
    a.Show();
    QStringList atBox;
    int result = mrNone;
    a.Button->OnClick = [&](QObject *) { result = TMessageBox::ConfirmDelete() ? mrOk : mrCancel; };
    // When a message box becomes the active modal widget, the log is copied, which records it
    // while the box is open.
    Later look([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
               [&] { atBox = log; });
    BoxAnswer answer(QStringLiteral("Cancel"));
    a.Button->Click();
    // While the box is open A has been deactivated and not yet reactivated.
    EXPECT_EQ(atBox, (QStringList{"A activate", "A deactivate"}));
    EXPECT_EQ(log, (QStringList{"A activate", "A deactivate", "A activate"}));
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(application->ActiveWindow(), &a);
}

TEST_F(ActivationTest, ErrorBoxDoesNotTakeTheActivation) {
    LoggedForm a(QStringLiteral("A"), log);
    a.Show();
    a.Button->OnClick = [](QObject *) { throw EDatabaseError(QStringLiteral("Table does not exist")); };
    BoxAnswer answer;
    a.Button->Click();
    ASSERT_EQ(answer.Count(), 1);
    QTest::qWait(50);
    // Unlike the confirmation box, the error box leaves A active: only the first activation is
    // logged.
    EXPECT_EQ(log, QStringList{"A activate"});
    EXPECT_TRUE(WaitForActive(&a));
}

TEST_F(ActivationTest, SwitchingToAnotherProgramAndBackCountsForNothingTheWindowSystemsSwitchDoes) {
    LoggedForm a(QStringLiteral("A"), log), b(QStringLiteral("B"), log);
    a.Show();
    ASSERT_TRUE(WaitForActive(&a));
    // A null active window stands for another program having the focus. Leaving for it and coming
    // back logs nothing.
    QApplication::setActiveWindow(nullptr); // another program
    QTest::qWait(20);
    QApplication::setActiveWindow(&a);
    QTest::qWait(20);
    EXPECT_EQ(log, QStringList{"A activate"});

    b.Show();
    ASSERT_TRUE(WaitForActive(&b));
    log.clear();
    // A switch between two of the program's own forms is logged as usual, and at once.
    QApplication::setActiveWindow(&a); // as a window manager would on a click into its frame
    EXPECT_EQ(log, (QStringList{"B deactivate", "A activate"}));
    EXPECT_EQ(application->ActiveWindow(), &a);
}

TEST_F(ActivationTest, ModalFormIsDeactivatedAsItClosesAndItsOpenerBecomesActive) {
    LoggedForm a(QStringLiteral("A"), log), m(QStringLiteral("M"), log);
    m.SetBorderStyle(TFormBorderStyle::bsToolWindow);
    a.Show();
    int result = -1;
    a.Button->OnClick = [&](QObject *) { result = m.ShowModal(); };
    // Once M is shown modally, it is closed with Close, which makes ShowModal return mrCancel.
    Later close(Later::ModalShown(&m), [&] { m.Close(); });
    a.Button->Click();
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(m.isVisible());
    // A is deactivated as M opens and M is deactivated as it closes; only then is A activated
    // again.
    EXPECT_EQ(log, (QStringList{"A activate", "A deactivate", "M activate", "M deactivate", "A activate"}));
    EXPECT_EQ(application->ActiveWindow(), &a);
}

TEST_F(ActivationTest, WhileAModalFormIsShownClicksIntoOtherWindowsDoNothing) {
    LoggedForm a(QStringLiteral("A"), log), m(QStringLiteral("M"), log);
    bool clicked = false;
    a.Button->OnClick = [&](QObject *) { clicked = true; };
    a.Show();
    // A click into A while M is modal must not reach A's handler; M is then closed so ShowModal
    // returns.
    Later tryOther(Later::ModalShown(&m), [&] {
        Click(a.Button);
        m.Close();
    });
    m.ShowModal();
    EXPECT_FALSE(clicked);
    // The blocked click adds no activation events.
    EXPECT_EQ(log, (QStringList{"A activate", "A deactivate", "M activate", "M deactivate", "A activate"}));
}

class MainFormTest : public GuiTest {};

// The main form's OnCreate sets created and then throws, to show that CreateForm reports the error
// and carries on.
class MainWindow : public TForm {
public:
    MainWindow() : TForm(QStringLiteral("Form1")) {
        SetBorderStyle(TFormBorderStyle::bsNone);
        SetWindowState(TWindowState::wsMaximized);
        OnCreate = [this](QObject *) {
            created = true;
            throw EFOpenError(QStringLiteral("Cannot open file BOOKSHUT.BMP"));
        };
        OnActivate = [this](QObject *) { ++activations; };
    }
    bool created = false;
    int activations = 0;
};

// OnCreate moves this maximized form to top 50, so it fills the screen below that line.
class SectionWindow : public TForm {
public:
    SectionWindow() : TForm(QStringLiteral("Form2")) {
        SetBorderStyle(TFormBorderStyle::bsNone);
        SetWindowState(TWindowState::wsMaximized);
        OnCreate = [this](QObject *) {
            SetLeft(0);
            SetTop(50);
        };
    }
};

// The constructor throws, so CreateForm fails before any form exists.
class BrokenWindow : public TForm {
public:
    BrokenWindow() : TForm(QStringLiteral("Form8")) {
        throw EDBEngineError(QStringLiteral("Table does not exist. File: paga1.db"));
    }
};

TEST_F(MainFormTest, CreateFormShowsOnCreateErrorsAndGoesOnFirstFormIsMain) {
    MainWindow *main = nullptr;
    SectionWindow *section = nullptr;
    BoxAnswer answer;
    // CreateForm fills the pointer, and the first form created becomes the main form.
    application->CreateForm(main);
    application->CreateForm(section);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(main->created);
    // Only MainWindow's OnCreate error is shown; SectionWindow's OnCreate does not throw.
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().text, QStringLiteral("Cannot open file BOOKSHUT.BMP."));
    EXPECT_EQ(application->MainForm(), main);
    // Creating a form does not show it.
    EXPECT_FALSE(main->isVisible());

    // The pointer starts as non-null 1 and is never dereferenced. It only lets the test see that
    // CreateForm sets it to nullptr when the constructor throws.
    BrokenWindow *broken = reinterpret_cast<BrokenWindow *>(1);
    // A constructor error is not shown in a box, unlike an OnCreate error; it propagates to the
    // caller.
    EXPECT_THROW(application->CreateForm(broken), EDBEngineError);
    EXPECT_EQ(broken, nullptr);
}

TEST_F(MainFormTest, MaximizedFormsFillTheScreenBelowTheirTopAndToolWindowsAreCentred) {
    MainWindow *main = nullptr;
    SectionWindow *section = nullptr;
    BoxAnswer answer;
    application->CreateForm(main);
    application->CreateForm(section);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    main->Show();
    // The maximized borderless main form at top 0 covers the whole primary screen.
    EXPECT_EQ(main->geometry(), screen);
    section->Show();
    // The section form keeps top 50 from OnCreate, so on a 1920 x 1080 screen it is 0,50 and 1920
    // x 1030.
    EXPECT_EQ(section->geometry(), QRect(0, 50, screen.width(), screen.height() - 50));

    TForm dialog(QStringLiteral("Form4"));
    dialog.SetBorderStyle(TFormBorderStyle::bsToolWindow);
    dialog.SetPosition(TPosition::poScreenCenter);
    dialog.SetClientSize(381, 245);
    dialog.Show();
    // The size equals the client size asked for.
    EXPECT_EQ(dialog.size(), QSize(381, 245));
    // poScreenCenter puts the centre of the dialog on the centre of the primary screen.
    EXPECT_EQ(dialog.geometry().center(), screen.center());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
}

TEST_F(MainFormTest, RunShowsTheMainFormAndEndsWhenItCloses) {
    MainWindow *main = nullptr;
    SectionWindow *section = nullptr;
    BoxAnswer answer;
    application->CreateForm(main);
    application->CreateForm(section);
    // Once Run has shown the main form, the section form is shown and the main form closed.
    Later open([&] { return main->isVisible(); },
               [&] {
                   section->Show();
                   main->Close(); // a section window still open does not keep the program running
               });
    // Run returns 0 once the main form closes, even with the section form still visible.
    EXPECT_EQ(application->Run(), 0);
    EXPECT_TRUE(open.Done());
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(application->Terminated());
}

// A handler waiting in a nested loop goes on and ends when the main form closes, and then the message loop
// ends; a nested loop started after that waits for nothing.
TEST_F(MainFormTest, ClosingTheMainFormEndsTheNestedLoopsAndThenTheMessageLoop) {
    MainWindow *main = nullptr;
    BoxAnswer answer;
    application->CreateForm(main);
    TForm dialog(QStringLiteral("Form13"));
    QStringList log;
    Later open([&] { return main->isVisible(); },
               [&] {
                   // Started after the main form shows. The first ShowModal waits until the main
                   // form closes; the second starts after that.
                   log << QStringLiteral("result %1").arg(dialog.ShowModal());
                   log << QStringLiteral("again %1").arg(dialog.ShowModal());
               });
    // The main form closes while the first ShowModal is waiting.
    Later close(Later::ModalShown(&dialog), [&] { main->Close(); });
    // Should the dialog keep waiting, it is answered so that the test fails, not hangs.
    QTimer guard;
    // After 5 s the dialog is answered with mrAbort. A dialog still waiting then yields a wrong
    // log instead of a hang.
    QObject::connect(&guard, &QTimer::timeout, [&] { dialog.SetModalResult(mrAbort); });
    guard.start(5000);
    EXPECT_EQ(application->Run(), 0);
    // Both calls return 0: the first is ended by the main form closing, and the second does not
    // wait.
    EXPECT_EQ(log, (QStringList{"result 0", "again 0"}));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MainFormTest, HidingTheActiveSectionWindowActivatesTheMainForm) {
    MainWindow *main = nullptr;
    SectionWindow *section = nullptr;
    BoxAnswer answer;
    application->CreateForm(main);
    application->CreateForm(section);
    QStringList log;
    section->OnDeactivate = [&](QObject *) { log << QStringLiteral("section deactivate"); };
    main->Show();
    section->Show();
    // Activations from the earlier Show calls are counted in before, so only the new one is
    // checked.
    const int before = main->activations;
    section->Close();
    // Closing the section form deactivates it once and activates the main form once more.
    EXPECT_EQ(log, QStringList{"section deactivate"});
    EXPECT_EQ(main->activations, before + 1);
    EXPECT_EQ(application->ActiveWindow(), main);
}

// --- modal showing and keys ---

class Dialog : public TForm {
public:
    // A modal dialog with an edit and OK/Cancel BitBtns. OK's handler records "OK " followed by
    // the ModalResult it sees, so its number shows the result already set when the handler runs.
    Dialog() : TForm(QStringLiteral("Form4")) {
        SetBorderStyle(TFormBorderStyle::bsToolWindow);
        SetPosition(TPosition::poScreenCenter);
        SetClientSize(381, 245);
        Edit1 = new TEdit(this, QStringLiteral("Edit1"));
        Edit1->SetBounds(144, 96, 75, 21);
        BitBtn1 = new TBitBtn(this, QStringLiteral("BitBtn1"));
        BitBtn1->SetBounds(48, 184, 75, 25);
        BitBtn1->SetKind(TBitBtnKind::bkOK);
        BitBtn2 = new TBitBtn(this, QStringLiteral("BitBtn2"));
        BitBtn2->SetBounds(248, 184, 75, 25);
        BitBtn2->SetKind(TBitBtnKind::bkCancel);
        BitBtn1->OnClick = [this](QObject *) { presses << QStringLiteral("OK ") + QString::number(ModalResult()); };
        BitBtn2->OnClick = [this](QObject *) { presses << QStringLiteral("Cancel"); };
    }
    TEdit *Edit1;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn2;
    QStringList presses;
};

class ClassicLookTest : public GuiTest {};

TEST_F(ClassicLookTest, WindowsAndBoxesDrawInTheClassicStyleAndStandardColours) {
    const struct {
        QPalette::ColorRole role;
        TColor color;
    } scheme[] = {
        {QPalette::Window, TColor(192, 192, 192)},   {QPalette::Button, TColor(192, 192, 192)},
        {QPalette::Midlight, TColor(192, 192, 192)}, {QPalette::Light, TColor(255, 255, 255)},
        {QPalette::Dark, TColor(128, 128, 128)},     {QPalette::Shadow, TColor(0, 0, 0)},
        {QPalette::Base, TColor(255, 255, 255)},     {QPalette::Highlight, TColor(0, 0, 128)},
    };
    TForm form(QStringLiteral("Form1"));
    TEdit edit(&form, QStringLiteral("Edit1"));
    form.Show();
    // The form and the edit inside it both use the style named windows.
    EXPECT_EQ(form.style()->name(), QStringLiteral("windows"));
    EXPECT_EQ(edit.style()->name(), QStringLiteral("windows"));
    // Each palette role must hold its classic colour, for example Window and Button 192,192,192
    // and Highlight 0,0,128.
    for (const auto &entry : scheme)
        EXPECT_EQ(edit.palette().color(entry.role), entry.color) << entry.role;

    BoxAnswer answer;
    TMessageBox::ShowError(QStringLiteral("Errore"));
    ASSERT_EQ(answer.Count(), 1);
    // The error box uses the same style and the clBtnFace button face.
    EXPECT_EQ(answer.Last().styleName, QStringLiteral("windows"));
    EXPECT_EQ(answer.Last().buttonFace, clBtnFace);
}

TEST_F(ClassicLookTest, EditsColouredInactiveBorderStandOutFromAWhiteWindow) {
    TForm form(QStringLiteral("Form9"));
    form.SetColor(clWhite);
    form.SetClientSize(200, 100);
    TEdit edit(&form, QStringLiteral("d1"));
    edit.SetBounds(10, 10, 150, 21);
    edit.SetColor(clInactiveBorder);
    form.Show();
    const QImage shot = form.grab().toImage();
    // The corner pixel, outside the edit, is the form's white.
    EXPECT_EQ(shot.pixelColor(5, 5), clWhite);
    // The edit's centre x is about 84, so +60 is about 144, still inside the edit at 10..159.
    // There it shows clInactiveBorder as grey 192,192,192.
    EXPECT_EQ(shot.pixelColor(edit.geometry().center() + QPoint(60, 0)), TColor(192, 192, 192));
}

class LockWaitTest : public GuiTest {};

TEST_F(LockWaitTest, ClickThatWaitsOnALockedTableShowsTheBusyCursorThenTheMessageAndStoresNothing) {
    QTemporaryDir folder;
    // The database lives in a temporary folder; encodeName gives the path bytes passed to sqlite.
    const QByteArray file = QFile::encodeName(folder.filePath(QStringLiteral("prove.db")));
    // A second connection to the same file that stands for another program.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(file.constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE prove (Nome VARCHAR(10))", nullptr, nullptr, nullptr), SQLITE_OK);
    // Counts rows through the other connection, to check at the end that nothing was stored.
    const auto stored = [other] {
        sqlite3_stmt *count = nullptr;
        sqlite3_prepare_v2(other, "SELECT count(*) FROM prove", -1, &count, nullptr);
        sqlite3_step(count);
        const int n = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        return n;
    };

    TTable table(nullptr, QStringLiteral("Table1"));
    table.SetTableName(QString::fromUtf8(file));
    QStringList log;
    LoggedForm form(QStringLiteral("A"), log);
    // The click opens the table, appends a record, fills Nome and posts. The post is where it has
    // to wait on the lock.
    form.Button->OnClick = [&](QObject *) {
        table.Open();
        table.Append();
        table.FieldByName(QStringLiteral("Nome"))->SetAsString(QStringLiteral("Rossi"));
        table.Post();
    };
    form.Show();
    // What the window shows while the click waits.
    std::optional<Qt::CursorShape> whileWaiting;
    // SetLockWaitHook returns the previous hook. Installing an empty one reads it, and the test's
    // hook calls it first so the application's own handling still runs.
    const TLockWaitHook application = SetLockWaitHook({});
    SetLockWaitHook([&](TLockWait event) {
        if (application)
            application(event);
        // When the wait starts, records the override cursor shape, or the arrow if none is set.
        if (event == TLockWait::Started)
            whileWaiting =
                QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    });

    // BEGIN IMMEDIATE takes the write lock on the other connection, so the table's Post cannot
    // write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); // another program writes
    BoxAnswer answer;
    Click(form.Button);
    // Waits up to 10 s for the error box to be answered.
    ASSERT_TRUE(answer.WaitAnswered(1, 10000));
    // The previous hook is put back before the checks, since the test's hook captures locals of
    // this test.
    SetLockWaitHook(application);
    EXPECT_EQ(whileWaiting, Qt::WaitCursor);
    // The busy cursor is removed once the wait ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(answer.Last().text, QStringLiteral("database is locked."));
    // Releases the lock, then confirms that no row reached the file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(stored(), 0);
    table.Close();
    sqlite3_close(other);
}

class ModalTest : public GuiTest {};

TEST_F(ModalTest, BitBtnKindsGiveTheirResultEscPressesCancelEnterPressesOk) {
    struct Case {
        const char *name;
        std::function<void(Dialog &)> act;
        int result;
        QStringList presses;
    } cases[] = {
        {"click OK", [](Dialog &d) { Click(d.BitBtn1); }, mrOk, {"OK 1"}},
        {"click Cancel", [](Dialog &d) { Click(d.BitBtn2); }, mrCancel, {"Cancel"}},
        {"Esc in the edit",
         [](Dialog &d) {
             d.Edit1->SetFocus();
             // Escape in the edit presses Cancel.
             PressEscape(d.Edit1);
         },
         mrCancel,
         {"Cancel"}},
        {"Enter in the edit",
         [](Dialog &d) {
             d.Edit1->SetFocus();
             // Enter in the edit presses OK, the default button.
             PressEnter(d.Edit1);
         },
         mrOk,
         {"OK 1"}},
        {"Enter on focused Cancel",
         [](Dialog &d) {
             d.BitBtn2->SetFocus();
             // Enter on the focused Cancel presses Cancel, not the default.
             PressEnter(d.BitBtn2);
         },
         mrCancel,
         {"Cancel"}},
        {"close box", [](Dialog &d) { d.close(); }, mrCancel, {}},
    };
    // One dialog is reused for every case, so its presses are cleared each time.
    Dialog dialog;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog.presses.clear();
        // The action runs once the dialog is shown modally.
        Later act(Later::ModalShown(&dialog), [&] { c.act(dialog); });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_TRUE(act.Done());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.presses, c.presses);
    }
    // The bkOK kind makes BitBtn1 the default button, and the kinds give both buttons their
    // captions.
    EXPECT_EQ(dialog.DefaultButton(), dialog.BitBtn1);
    EXPECT_EQ(dialog.BitBtn1->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.BitBtn2->Caption(), QStringLiteral("Cancel"));
}

TEST_F(ModalTest, ModalResultIsSetBeforeTheHandlerSoAFailingHandlerStillEndsTheShowing) {
    Dialog dialog;
    dialog.BitBtn1->OnClick = [](QObject *) { throw EDatabaseError(QStringLiteral("Index not found")); };
    BoxAnswer answer;
    Later act(Later::ModalShown(&dialog), [&] { Click(dialog.BitBtn1); });
    // The result is mrOk even though the handler threw, because it was set before the handler ran.
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().text, QStringLiteral("Index not found."));
}

TEST_F(ModalTest, OnCloseRunsOnceAsTheModalShowingEndsAndCanKeepItOpen) {
    Dialog dialog;
    int closes = 0;
    // The first OnClose sets caNone, which keeps the dialog open after Cancel; the second lets it
    // close.
    dialog.OnClose = [&](QObject *, TCloseAction &action) {
        if (++closes == 1)
            action = TCloseAction::caNone;
    };
    Later first(Later::ModalShown(&dialog), [&] { Click(dialog.BitBtn2); });
    // The second click waits until the first action has run and OnClose has been called once.
    Later second([&] { return first.Done() && closes == 1; }, [&] { Click(dialog.BitBtn1); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(closes, 2);
    // Both handlers ran, and the result comes from the second click.
    EXPECT_EQ(dialog.presses, (QStringList{"Cancel", "OK 1"}));
}

TEST_F(ModalTest, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus) {
    QStringList log;
    LoggedForm form(QStringLiteral("A"), log);
    auto *other = new TButton(&form, QStringLiteral("Button2"));
    other->SetBounds(100, 50, 75, 25);
    QStringList presses;
    form.Button->SetDefault(true);
    form.Button->OnClick = [&](QObject *) { presses << QStringLiteral("default"); };
    other->OnClick = [&](QObject *) { presses << QStringLiteral("other"); };
    form.Show();
    ASSERT_TRUE(WaitForActive(&form));

    form.Edit->SetFocus();
    ASSERT_TRUE(WaitForFocus(form.Edit));
    // Enter in an edit presses the default button.
    PressEnter();
    other->SetFocus();
    ASSERT_TRUE(WaitForFocus(other));
    // Enter with the other button focused presses that button.
    PressEnter();
    EXPECT_EQ(presses, (QStringList{"default", "other"}));

    // Without a default button Enter in an edit presses nothing.
    form.Button->SetDefault(false);
    form.Edit->SetFocus();
    ASSERT_TRUE(WaitForFocus(form.Edit));
    PressEnter();
    EXPECT_EQ(presses.size(), 2);
}

// --- the fatal start-up box ---

TEST(FatalStartupErrorTest, TextNamesTheClassModuleAndAddressThenTheMessage) {
    // The module is the file name of the test executable.
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const struct {
        std::function<void()> fail;
        QString className;
        QString message;
    } cases[] = {
        {[] { throw EDBEngineError(QStringLiteral("Table does not exist. File: paga1.db")); },
         QStringLiteral("EDBEngineError"), QStringLiteral("Table does not exist. File: paga1.db")},
        {[] { throw std::runtime_error("engine missing"); }, QStringLiteral("std::runtime_error"),
         QStringLiteral("engine missing")},
    };
    for (const auto &c : cases) {
        try {
            c.fail();
        } catch (const std::exception &error) {
            // The text has two lines: a header naming the class, module and a 16-digit hex
            // address, then the message.
            const QStringList lines = TApplication::FatalStartupErrorText(error).split(QLatin1Char('\n'));
            ASSERT_EQ(lines.size(), 2);
            // The module name is escaped because a file name may contain dots.
            const QRegularExpression first(QStringLiteral("^Exception %1 in module %2 at [0-9A-F]{16}\\.$")
                                               .arg(c.className, QRegularExpression::escape(module)));
            EXPECT_TRUE(first.match(lines[0]).hasMatch()) << lines[0].toStdString();
            EXPECT_EQ(lines[1], c.message);
        }
    }
}

TEST(FatalStartupErrorDeathTest, BoxIsShownThenTheProcessEndsWithExitCode1) {
    // The threadsafe style re-executes the test binary for the death test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TApplication app;
            app.Initialize();
            Later report([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
                         [] {
                             // Prints the box's caption and text to stderr for the matcher below,
                             // then presses Enter to close the box.
                             auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                             std::cerr << "caption: " << box->windowTitle().toStdString() << "\n"
                                       << box->text().toStdString() << std::endl;
                             PressEnter(box);
                         });
            try {
                throw EDBEngineError(QStringLiteral("Table does not exist. File: codice.db"));
            } catch (const std::exception &error) {
                // The box is shown, and the process must then end with exit code 1.
                app.ShowFatalStartupError(error);
            }
        },
        ::testing::ExitedWithCode(1),
        "caption: Application Error\nException EDBEngineError in module test_forms at [0-9A-F]+\\.\n"
        "Table does not exist\\. File: codice\\.db");
}

} // namespace
