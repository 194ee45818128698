// The about box, shown from the main window's "Info".
#include "shell/Unit13.h"
#include "fixtures/ProgramFixture.h"
#include "shell/Unit1.h"

#include <QApplication>

class AboutBox : public ProgramFixture {};

TEST_F(AboutBox, IsModalAndEnterPressesItsOkButton) {
    bool mainWindowBlocked = false;
    ShowModalFrom(Form1->SpeedButton8, Form13, [&] {
        EXPECT_EQ(Form13->Caption(), "Info Quintavolare Ver 1.0");
        // The main window takes no input meanwhile.
        Click(Form1->Button7);
        Click(Form1->SpeedButton1);
        // Read here, while the box is up: SpeedButton1 would have set statolibri to 0 had the
        // click reached the main window.
        mainWindowBlocked = Form13->isVisible() && statolibri == 1;
        EXPECT_EQ(Form13->DefaultButton(), Form13->BitBtn1);
        PressEnter(Form13);
    });
    EXPECT_TRUE(mainWindowBlocked);
    EXPECT_FALSE(Form13->isVisible());
    // Enter, sent to the box itself, acts through its default button BitBtn1 and gives the
    // activation back to the main window.
    EXPECT_EQ(Application->ActiveWindow(), Form1);
}

TEST_F(AboutBox, OkClickClosesItAndItOpensAgain) {
    // Two rounds, so a box closed by BitBtn1 must show again on the next SpeedButton8 press.
    for (int showing = 0; showing < 2; ++showing) {
        ShowModalFrom(Form1->SpeedButton8, Form13, [] { Click(Form13->BitBtn1); });
        EXPECT_FALSE(Form13->isVisible());
    }
}
