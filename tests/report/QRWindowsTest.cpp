// The pack's windows: the preview, which waits without blocking, and the progress window of direct
// printing, which takes the activation and stops the job on Cancel.
#include "fixtures/GuiTest.h"
#include "platform/forms/StdCtrls.h"
#include "platform/printing/PrintCapture.h"
#include "platform/printing/SystemPrintDevice.h"
#include "platform/report/QuickRep.h"
#include "tools/tablemaker/TableMaker.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// Only visible previews count, so a preview that still exists but has been hidden or closed is
// left out.
QList<TForm *> visiblePreviews() {
    QList<TForm *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("QRStandardPreview") && widget->isVisible())
            shown << qobject_cast<TForm *>(widget);
    return shown;
}

// Returns the first top-level form with the name, whether visible or not; returns nullptr when no
// such widget exists or the match is not a TForm.
TForm *topLevelForm(const QString &name) {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            if (auto *form = qobject_cast<TForm *>(widget))
                return form;
    return nullptr;
}

// Created through application->CreateForm in the tests that check which window owns the previews.
class MainWindow : public TForm {
public:
    MainWindow() : TForm(QStringLiteral("Form1")) {}
};

// Counts a form's activations.
struct ActivationCount {
    // Replaces any handlers the form already had. The lambdas hold this, so the counter must stay
    // at its address while the form can still be activated.
    explicit ActivationCount(TForm &form) {
        form.OnActivate = [this](QObject *) { ++activated; };
        form.OnDeactivate = [this](QObject *) { ++deactivated; };
    }
    int activated = 0;
    int deactivated = 0;
};

// Calls back when the progress window shows, before the job's first page.
class ProgressWatch : public QObject {
public:
    // Filters the whole application, so it sees the Show event of a window created anywhere; the
    // destructor removes the filter.
    explicit ProgressWatch(std::function<void(TForm *)> shown) : shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

protected:
    // Always returns false, so the Show event still reaches the form. The callback runs on every
    // show of a TForm named QRProgressForm.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("QRProgressForm"))
            if (auto *form = qobject_cast<TForm *>(watched))
                shown(form);
        return false;
    }

private:
    std::function<void(TForm *)> shown;
};

class QRWindowsTest : public GuiTest {
protected:
    // The previous folder is saved before the switch so TearDown can restore it. The table name
    // "codice.db" is then looked up in the temporary folder where makeLabels writes it.
    void SetUp() override {
        GuiTest::SetUp();
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        band->SetBounds(0, 0, 69.85, 37.04);
        text->SetBounds(16.93, 6.35, 12.17, 17.20);
        text->SetDataSet(&table);
        text->SetDataField(QStringLiteral("Cod"));
        report.Page.Columns = 3;
        report.SetDataSet(&table);
        table.SetTableName(QStringLiteral("codice.db"));
    }
    void TearDown() override {
        // The table is closed before the working folder is restored and before the temporary
        // folder is removed with its files.
        table.Close();
        QDir::setCurrent(previousFolder);
        GuiTest::TearDown();
    }
    // Two pages of labels.
    void makeLabels() { tablemaker::makeLabels(folder.path(), QStringList(30, QStringLiteral("*AB*"))); }

    QTemporaryDir folder;
    QString previousFolder;
    QObject owner;
    TTable table{&owner, QStringLiteral("MasterTable")};
    TQuickRep report{&owner, QStringLiteral("QuickRep1")};
    TQRBand *band = new TQRBand(&report, QStringLiteral("DetailBand1"), TQRBandType::rbDetail);
    TQRDBText *text = new TQRDBText(band, QStringLiteral("QRDBText1"));
};

TEST_F(QRWindowsTest, PreviewReturnsWhenItsWindowClosesWhileTheOtherWindowsWork) {
    makeLabels();
    TPrintCaptureScope capture;
    TForm composer(QStringLiteral("Form9"));
    auto *edit = new TEdit(&composer, QStringLiteral("d1"));
    edit->SetBounds(10, 10, 200, 21);
    ActivationCount count(composer);
    composer.Show();
    ASSERT_EQ(count.activated, 1);

    // Stays false until Preview returns; the action checks it while the preview is open, which
    // shows Preview has not returned yet.
    bool returned = false;
    // The action runs once a preview form exists, while report.Preview() below is still waiting
    // for its window to close.
    Later inPreview(
        [] { return topLevelForm(QStringLiteral("QRStandardPreview")) != nullptr; },
        [&] {
            TForm *preview = topLevelForm(QStringLiteral("QRStandardPreview"));
            EXPECT_TRUE(preview->isVisible());
            EXPECT_EQ(preview->Caption(), QStringLiteral("Print Preview"));
            EXPECT_EQ(Application->ActiveWindow(), preview);
            // Showing the preview took the activation from the composer once.
            EXPECT_EQ(count.deactivated, 1);
            EXPECT_EQ(Find<QLabel>(preview, QStringLiteral("StatusLabel"))->text(), QStringLiteral("Page 1 of 2"));
            Click(Find<QPushButton>(preview, QStringLiteral("NextPage")));
            EXPECT_EQ(Find<QLabel>(preview, QStringLiteral("StatusLabel"))->text(), QStringLiteral("Page 2 of 2"));

            // The composer takes clicks and keys while the preview is open.
            Click(edit);
            // Clicking the composer's edit takes the activation back, which counts as its second
            // activation.
            EXPECT_EQ(Application->ActiveWindow(), &composer);
            EXPECT_EQ(count.activated, 2);
            Type(edit, QStringLiteral("rossi"));

            // Printing from the preview records one job and leaves the activation with the
            // preview, and Preview still has not returned.
            Click(Find<QPushButton>(preview, QStringLiteral("PrintButton")));
            EXPECT_EQ(Application->ActiveWindow(), preview);
            EXPECT_EQ(capture->PrintedJobs().size(), 1);
            EXPECT_FALSE(returned);
            Click(Find<QPushButton>(preview, QStringLiteral("CloseButton")));
        });
    report.Preview();
    returned = true;

    EXPECT_TRUE(inPreview.Done());
    EXPECT_EQ(edit->Text(), QStringLiteral("rossi"));
    // Closing the preview gives the activation back to the composer.
    EXPECT_EQ(Application->ActiveWindow(), &composer);
    // Three activations are the first show, the click on the edit and the return after the preview
    // closes. Two deactivations are the preview opening and the click on Print.
    EXPECT_EQ(count.activated, 3);
    EXPECT_EQ(count.deactivated, 2);
    EXPECT_EQ(topLevelForm(QStringLiteral("QRStandardPreview")), nullptr);
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    EXPECT_EQ(capture->PrintedJobs()[0].Pages.size(), 2);
    // The 30 labels put 24 texts on the first page, which leaves 6 for the second.
    EXPECT_EQ(capture->PrintedJobs()[0].Pages[0].Texts().size(), 24);
    // With one job only, Jobs()[0] and PrintedJobs()[0] are the same job.
    EXPECT_TRUE(capture->Jobs()[0].Pages[0].Texts().value(0).Text == QStringLiteral("*AB*"));
}

// With no dataset only the title band prints. The caption changes after the preview opened, and
// the printed page still shows ROSSI, so Print in the preview prints the pages already prepared.
TEST_F(QRWindowsTest, ThePreviewShowsThePagesAsPreparedWhateverChangesAfter) {
    auto *title = new TQRBand(&report, QStringLiteral("TitleBand1"), TQRBandType::rbTitle);
    title->SetBounds(0, 0, 170, 20);
    auto *label = new TQRLabel(title, QStringLiteral("d1"));
    label->SetCaption(QStringLiteral("ROSSI"));
    report.SetDataSet(nullptr);
    TPrintCaptureScope capture;
    Later inPreview([] { return topLevelForm(QStringLiteral("QRStandardPreview")) != nullptr; },
                    [&] {
                        TForm *preview = topLevelForm(QStringLiteral("QRStandardPreview"));
                        auto *view = Find<QWidget>(preview, QStringLiteral("PageView"));
                        Click(Find<QPushButton>(preview, QStringLiteral("Zoom100")));
                        EXPECT_EQ(view->size(), QSize(794, 1123)); // 100 %: A4 at 96 pixels per inch
                        Click(Find<QPushButton>(preview, QStringLiteral("ZoomFit")));
                        const QSize room =
                            Find<QScrollArea>(preview, QStringLiteral("PageScroller"))->viewport()->size();
                        EXPECT_LE(view->width(), room.width());
                        EXPECT_LE(view->height(), room.height());
                        // For a viewport 500 pixels high, the fitted page must be taller than 485.
                        EXPECT_GT(view->height(), room.height() * 97 / 100); // zoom in whole percents
                        label->SetCaption(QStringLiteral("VERDI"));
                        Click(Find<QPushButton>(preview, QStringLiteral("PrintButton")));
                        preview->Close();
                    });
    report.Preview();
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    EXPECT_NE(capture->PrintedJobs()[0].Pages[0].FindText(QStringLiteral("ROSSI")), nullptr);
    EXPECT_EQ(capture->PrintedJobs()[0].Pages[0].FindText(QStringLiteral("VERDI")), nullptr);
}

// The headless screen is 800 x 600, where a preview of A4 at 100 % does not fit.
TEST_F(QRWindowsTest, ThePreviewOpensMaximizedWithEveryButtonAndThePagesWholeWidthInView) {
    makeLabels();
    const QStringList buttons{"ZoomFit",  "Zoom100",  "ZoomToWidth", "FirstPage",  "PrevPage",
                              "NextPage", "LastPage", "PrintButton", "CloseButton"};
    // The available geometry leaves out panels and docks, so the checks are against the area a
    // window can use.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // True when the widget is visible and its whole rectangle, in global coordinates, lies inside
    // the available area.
    const auto onScreen = [&screen](const QWidget *widget) {
        return widget->isVisible() && screen.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    };
    Later inPreview(
        [] { return topLevelForm(QStringLiteral("QRStandardPreview")) != nullptr; },
        [&] {
            TForm *preview = topLevelForm(QStringLiteral("QRStandardPreview"));
            // Maximized by the window system, frame and all on the screen.
            EXPECT_TRUE(preview->isMaximized());
            EXPECT_TRUE(WaitFor([&] { return preview->frameGeometry() == screen; }, 2000));
            QRect previous;
            // Buttons are checked in layout order. Each must be on screen, at least as wide as its
            // caption's advance, and clear of the one before it.
            for (const QString &name : buttons) {
                auto *button = Find<QPushButton>(preview, name);
                EXPECT_TRUE(onScreen(button)) << name.toStdString();
                EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
                    << name.toStdString();
                EXPECT_FALSE(button->geometry().intersects(previous)) << name.toStdString();
                previous = button->geometry();
            }
            EXPECT_TRUE(onScreen(Find<QLabel>(preview, QStringLiteral("StatusLabel"))));

            auto *scroller = Find<QScrollArea>(preview, QStringLiteral("PageScroller"));
            auto *view = Find<QWidget>(preview, QStringLiteral("PageView"));
            // At the report's zoom where it fits, fitted to the width where it does not.
            EXPECT_LE(view->width(), scroller->viewport()->width());
            // 794 is A4 at 100 % and 96 pixels per inch; otherwise the page must be fitted to
            // within 95 % of the viewport width.
            EXPECT_TRUE(view->width() == 794 || view->width() > scroller->viewport()->width() * 95 / 100)
                << view->width();
            EXPECT_TRUE(onScreen(scroller->verticalScrollBar()));

            Click(Find<QPushButton>(preview, QStringLiteral("Zoom100")));
            EXPECT_EQ(view->width(), 794);
            // Wider than the room, the page scrolls sideways with a bar on the screen.
            EXPECT_TRUE(WaitFor(
                [&] {
                    return view->width() <= scroller->viewport()->width() || onScreen(scroller->horizontalScrollBar());
                },
                2000));
            // The scroll bars follow the page a moment later.
            Click(Find<QPushButton>(preview, QStringLiteral("ZoomToWidth")));
            EXPECT_TRUE(WaitFor([&] { return view->width() <= scroller->viewport()->width(); }, 2000));
            Click(Find<QPushButton>(preview, QStringLiteral("ZoomFit")));
            // The viewport expanded to the view's size stays unchanged only when the page fits in
            // both width and height.
            EXPECT_TRUE(WaitFor(
                [&] { return scroller->viewport()->size().expandedTo(view->size()) == scroller->viewport()->size(); },
                2000));
            Click(Find<QPushButton>(preview, QStringLiteral("CloseButton")));
        });
    report.Preview();
    EXPECT_TRUE(inPreview.Done());
}

// Restored, the preview takes the middle of the screen, three quarters of its width and height. The window system
// resizes it after it shows: the page keeps its whole width in view until the clerk picks a zoom, which then stays.
TEST_F(QRWindowsTest, RestoredInTheMiddleOfTheScreenAndTheWholeWidthOfThePageInView) {
    makeLabels();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Later inPreview([] { return topLevelForm(QStringLiteral("QRStandardPreview")) != nullptr; },
                    [&] {
                        TForm *preview = topLevelForm(QStringLiteral("QRStandardPreview"));
                        auto *view = Find<QWidget>(preview, QStringLiteral("PageView"));
                        auto *scroller = Find<QScrollArea>(preview, QStringLiteral("PageScroller"));
                        // Leaves the maximized state so the restored geometry can be checked.
                        preview->showNormal();
                        EXPECT_TRUE(WaitFor(
                            [&] {
                                // For an 800 x 600 available area, the window must be 600 x 450
                                // with the same centre and its frame wholly on screen.
                                return preview->geometry().center() == screen.center() &&
                                       preview->size() == screen.size() * 3 / 4 &&
                                       screen.contains(preview->frameGeometry());
                            },
                            2000))
                            << preview->frameGeometry().width() << " x " << preview->frameGeometry().height();
                        // Asks for the width at a height of 500 and waits until the window system
                        // applies that width.
                        const auto resized = [&](int width) {
                            preview->resize(width, 500);
                            return WaitFor([&] { return preview->width() == width; }, 2000);
                        };
                        EXPECT_TRUE(resized(500));
                        EXPECT_LE(view->width(), scroller->viewport()->width());
                        EXPECT_GT(view->width(), scroller->viewport()->width() * 90 / 100);
                        EXPECT_TRUE(resized(1000)); // room for the whole page: the report's zoom
                        EXPECT_EQ(view->width(), 794);

                        // Once a zoom is picked, resizing no longer refits the page, so the width
                        // stays at the picked value.
                        Click(Find<QPushButton>(preview, QStringLiteral("ZoomFit")));
                        const int picked = view->width();
                        EXPECT_TRUE(resized(700));
                        EXPECT_EQ(view->width(), picked);
                        preview->Close();
                    });
    report.Preview();
    EXPECT_TRUE(inPreview.Done());
}

TEST_F(QRWindowsTest, ASecondPreviewOfAReportTakesThePlaceOfTheOpenOne) {
    makeLabels();
    MainWindow *main = nullptr;
    application->CreateForm(main);
    main->Show();
    TForm composer(QStringLiteral("Form9"));
    composer.Show();
    QStringList log;
    QPointer<TForm> first;
    // Fires once exactly one preview is visible and it is not the first one, so the second Preview
    // has replaced the first.
    Later second([&] { return first && visiblePreviews().size() == 1 && visiblePreviews()[0] != first; },
                 [&] {
                     TForm *preview = visiblePreviews()[0];
                     EXPECT_EQ(WindowManager::Owner(preview), main);
                     EXPECT_EQ(Application->ActiveWindow(), preview);
                     log << QStringLiteral("second shown");
                     preview->Close();
                 });
    Later inFirst([] { return visiblePreviews().size() == 1; },
                  [&] {
                      // A QPointer turns null if the form is deleted. After the inner Preview
                      // returns, the first preview still exists but is hidden.
                      first = visiblePreviews()[0];
                      EXPECT_EQ(WindowManager::Owner(first), main);
                      // The activation goes back to the composer first; both previews are still
                      // owned by the main window.
                      ClickAt(&composer, QPoint(5, 5)); // back to the window that opened it
                      report.Preview();
                      log << QStringLiteral("second returned");
                      EXPECT_TRUE(first);
                      EXPECT_FALSE(first && first->isVisible());
                  });
    report.Preview();
    log << QStringLiteral("first returned");
    // The inner Preview returns before the outer one, so the first call waits until its
    // replacement has closed.
    EXPECT_EQ(log, (QStringList{"second shown", "second returned", "first returned"}));
    EXPECT_TRUE(visiblePreviews().isEmpty());
    // Closing the last preview gives the activation back to the composer, the window active before
    // it.
    EXPECT_EQ(Application->ActiveWindow(), &composer);
}

TEST_F(QRWindowsTest, APrinterErrorInThePreviewShowsTheErrorBoxAndThePreviewStays) {
    makeLabels();
    // The previous device is kept by hand and restored after Preview returns; the null printer
    // info makes Print in the preview fail.
    auto previous = SetPrintDevice(std::make_unique<TSystemPrintDevice>([] { return QPrinterInfo(); }));
    BoxAnswer answer;
    bool stillOpen = false;
    Later inPreview([] { return topLevelForm(QStringLiteral("QRStandardPreview")) != nullptr; },
                    [&] {
                        TForm *preview = topLevelForm(QStringLiteral("QRStandardPreview"));
                        Click(Find<QPushButton>(preview, QStringLiteral("PrintButton")));
                        // Read right after the click returns, so it shows the preview survived the
                        // error box.
                        stillOpen = preview->isVisible();
                        preview->Close();
                    });
    report.Preview();
    SetPrintDevice(std::move(previous));
    ASSERT_EQ(answer.Count(), 1);
    // The box's text ends with a full stop, which the printer exception's message does not have.
    EXPECT_EQ(answer.Last().text, QStringLiteral("There is no default printer currently selected."));
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(report.Printing());
}

TEST_F(QRWindowsTest, PrintShowsTheProgressWindowWhichTakesTheActivationUntilTheJobEnds) {
    makeLabels();
    TPrintCaptureScope capture;
    TForm composer(QStringLiteral("Form9"));
    ActivationCount count(composer);
    composer.Show();

    QList<int> progress;
    bool shownActive = false;
    ProgressWatch watch([&](TForm *form) {
        EXPECT_EQ(form->Caption(), QStringLiteral("Printing progress"));
        EXPECT_EQ(Find<QPushButton>(form, QStringLiteral("CancelButton"))->text(), QStringLiteral("Cancel"));
        auto *bar = Find<QProgressBar>(form, QStringLiteral("ProgressBar"));
        // Each value of the bar is logged. The state while the progress window is active is
        // recorded, and Print is called again from inside the running job.
        QObject::connect(bar, &QProgressBar::valueChanged, form, [&, form](int value) {
            progress.append(value);
            shownActive = Application->ActiveWindow() == form && count.deactivated == 1;
            // Only one print at a time: a second request while this one runs is ignored.
            report.Print();
        });
    });
    report.Print();

    // One value per page: 1 after the first page and 2 after the second. A single job in the
    // capture shows the nested Print calls started nothing.
    EXPECT_EQ(progress, (QList<int>{1, 2}));
    EXPECT_TRUE(shownActive);
    EXPECT_EQ(Application->ActiveWindow(), &composer);
    // The composer is activated twice: once when it is shown and again when the progress window
    // closes.
    EXPECT_EQ(count.activated, 2);
    EXPECT_EQ(topLevelForm(QStringLiteral("QRProgressForm")), nullptr);
    ASSERT_EQ(capture->Jobs().size(), 1);
    EXPECT_EQ(capture->Jobs()[0].State, TJobState::Ended);
    EXPECT_EQ(capture->Jobs()[0].Pages.size(), 2);
    EXPECT_FALSE(report.Printing());
}

// The label sheet's way: a modal window prints, closes when the progress window takes the activation,
// and the clerk cancels after the first page.
TEST_F(QRWindowsTest, CancelInTheProgressWindowStopsTheJobAlsoOverAModalWindow) {
    makeLabels();
    TPrintCaptureScope capture;
    MainWindow *main = nullptr;
    application->CreateForm(main);
    main->Show();
    TForm sheet(QStringLiteral("Form14"));
    auto *print = new TButton(&sheet, QStringLiteral("Button1"));
    print->SetBounds(10, 10, 120, 25);
    // The sheet closes itself on deactivation, which happens when the progress window takes the
    // activation.
    print->OnClick = [this](QObject *) { report.Print(); };
    sheet.OnDeactivate = [&sheet](QObject *) { sheet.Close(); };

    ProgressWatch watch([&](TForm *form) {
        auto *bar = Find<QProgressBar>(form, QStringLiteral("ProgressBar"));
        auto *cancel = Find<QPushButton>(form, QStringLiteral("CancelButton"));
        // Cancel is clicked when the bar reaches 1, that is, after the first page.
        QObject::connect(bar, &QProgressBar::valueChanged, form, [cancel](int value) {
            if (value == 1)
                Click(cancel);
        });
    });
    // The click on Print runs once the sheet is shown modally, so it happens inside ShowModal
    // below.
    Later clickPrint(Later::ModalShown(&sheet), [print] { Click(print); });
    sheet.ShowModal();

    EXPECT_TRUE(clickPrint.Done());
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(Application->ActiveWindow(), main);
    ASSERT_EQ(capture->Jobs().size(), 1);
    // The cancelled job ends Aborted with the one page it had, and it does not appear among the
    // printed jobs.
    EXPECT_EQ(capture->Jobs()[0].State, TJobState::Aborted);
    EXPECT_EQ(capture->Jobs()[0].Pages.size(), 1);
    EXPECT_TRUE(capture->PrintedJobs().isEmpty());
    EXPECT_EQ(topLevelForm(QStringLiteral("QRProgressForm")), nullptr);

    // The next print runs whole.
    report.ShowProgress = false;
    // With ShowProgress off, no progress window shows, so nothing can cancel this job.
    report.Print();
    EXPECT_EQ(capture->PrintedJobs().size(), 1);
}

} // namespace
