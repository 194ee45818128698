// Start-up: the twenty windows and layouts in their fixed order, and the fatal error that ends it.
#include "shell/Program.h"
#include "catalogue/Unit11.h"
#include "catalogue/Unit12.h"
#include "catalogue/Unit2.h"
#include "catalogue/Unit3.h"
#include "catalogue/Unit6.h"
#include "catalogue/Unit7.h"
#include "fixtures/GuiTest.h"
#include "fixtures/WorkingFolder.h"
#include "invoicing/Unit18.h"
#include "invoicing/Unit19.h"
#include "invoicing/Unit20.h"
#include "invoicing/Unit9.h"
#include "labels/Unit14.h"
#include "labels/Unit17.h"
#include "payments/Unit15.h"
#include "payments/Unit16.h"
#include "payments/Unit8.h"
#include "platform/rtl/Exceptions.h"
#include "shell/Unit1.h"
#include "shell/Unit13.h"
#include "warehouse/Unit10.h"
#include "warehouse/Unit4.h"
#include "warehouse/Unit5.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace {
// The references in the order start-up creates them.
QList<QObject *> Created() {
    // Read at call time, so after CreateForms it shows which global references were set. Form3
    // comes after Form10 in start-up order. Each index must match the same index in Names.
    return {Form1,  Form2,  Form4,  Form5,  Form6,  Form7,  Form8,       Form9,         Form10,        Form3,
            Form11, Form12, Form13, Form14, Form15, Form16, QRLabelForm, QuickReport18, QuickReport19, QuickReport20};
}

// The expected object names, position by position with Created; both lists hold twenty entries.
const char *const Names[] = {"Form1",  "Form2",       "Form4",         "Form5",         "Form6",
                             "Form7",  "Form8",       "Form9",         "Form10",        "Form3",
                             "Form11", "Form12",      "Form13",        "Form14",        "Form15",
                             "Form16", "QRLabelForm", "QuickReport18", "QuickReport19", "QuickReport20"};

// Only top-level TForm windows count, so an open message box does not make this true.
bool AnyFormVisible() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<TForm *>(window) && window->isVisible())
            return true;
    return false;
}

// Clears all twenty global references, so Created in a later run sees only what that run set.
void ForgetReferences() {
    Form1 = nullptr, Form2 = nullptr, Form4 = nullptr, Form5 = nullptr, Form6 = nullptr, Form7 = nullptr;
    Form8 = nullptr, Form9 = nullptr, Form10 = nullptr, Form3 = nullptr, Form11 = nullptr, Form12 = nullptr;
    Form13 = nullptr, Form14 = nullptr, Form15 = nullptr, Form16 = nullptr, QRLabelForm = nullptr;
    QuickReport18 = nullptr, QuickReport19 = nullptr, QuickReport20 = nullptr;
}
} // namespace

class StartUp : public GuiTest {
protected:
    // The base teardown runs first, then the references are cleared, so no pointer to a window
    // from this test carries into the next one.
    void TearDown() override {
        GuiTest::TearDown();
        ForgetReferences();
    }
};

TEST_F(StartUp, CreatesEveryWindowHiddenWithTheMainWindowFirst) {
    WorkingFolder folder;
    CreateForms();
    const QList<QObject *> created = Created();
    for (int i = 0; i < created.size(); ++i) {
        ASSERT_NE(created[i], nullptr) << Names[i];
        EXPECT_EQ(created[i]->objectName(), Names[i]);
    }
    // The first window created, Form1, must be the application's main window.
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_FALSE(AnyFormVisible());
    // These three tables are opened during creation itself, before any window is shown.
    EXPECT_TRUE(Form8->Table1->Active());
    EXPECT_TRUE(Form15->Table1->Active());
    EXPECT_TRUE(QRLabelForm->MasterTable->Active());
}

// A table that cannot be opened stops the creation at its window: what came before it exists.
TEST_F(StartUp, TableErrorEscapesFromTheWindowThatOpensIt) {
    const struct {
        const char *missing;
        int created; // windows created before the failing one, in start-up order
    } cases[] = {{"paga1.db", 6}, {"codice.db", 16}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.missing);
        WorkingFolder folder;
        folder.Remove(c.missing);
        // A fresh GUI state and cleared references for each case, so Created reflects this run
        // alone.
        GuiTest::TearDown();
        GuiTest::SetUp();
        ForgetReferences();
        EXPECT_THROW(CreateForms(), EDatabaseError);
        const QList<QObject *> created = Created();
        for (int i = 0; i < created.size(); ++i)
            EXPECT_EQ(created[i] != nullptr, i < c.created) << Names[i];
        EXPECT_FALSE(AnyFormVisible());
    }
}

// The program block's handling of that error: the fatal box, then the end with exit code 1, before any
// window is shown.
TEST(StartUpDeathTest, MissingInstalmentTableEndsTheProgramWithExitCode1) {
    // The threadsafe style runs the child in a freshly started copy of the test binary instead of
    // forking the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            WorkingFolder folder;
            folder.Remove("paga1.db");
            TApplication application;
            application.Initialize();
            Later answer([] { return QApplication::activeModalWidget() != nullptr; },
                         [] {
                             // Once a modal box appears, prints its title, its text with line
                             // breaks shown as " / ", and whether any window is visible, which the
                             // expected pattern below matches on stderr.
                             auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                             if (!box)
                                 return;
                             std::fprintf(stderr, "[%s] [%s] [%s]\n", qPrintable(box->windowTitle()),
                                          qPrintable(box->text().replace('\n', " / ")),
                                          AnyFormVisible() ? "a window is visible" : "no window visible");
                             // Closes the box, so the fatal-error handling can go on and end the
                             // process.
                             PressEnter(box);
                         });
            try {
                // If nothing throws, std::exit(0) ends the child with 0, so exit code 1 can only
                // come from the error handling below.
                CreateForms();
            } catch (const std::exception &error) {
                Application->ShowFatalStartupError(error);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "\\[Application Error\\] \\[Exception E[A-Za-z]+ in module test_shell at [0-9A-F]+\\. / "
        "[^]]*paga1\\.db[^]]*\\] "
        "\\[no window visible\\]");
}
