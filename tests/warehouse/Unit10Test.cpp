// The warehouse window closing itself when another window of the program becomes active.
#include "warehouse/Unit10.h"
#include "fixtures/ProgramFixture.h"
#include "shell/Unit1.h"

class WarehouseWindow : public ProgramFixture {};

TEST_F(WarehouseWindow, ClosesItselfAndItsTablesWhenTheMainWindowIsClicked) {
    Click(Form1->SpeedButton6);
    ASSERT_TRUE(Form10->isVisible());
    EXPECT_EQ(Application->ActiveWindow(), Form10);
    EXPECT_EQ(Form10->Left(), 0);
    EXPECT_EQ(Form10->Top(), 50);
    Form10->Table1->Open();
    Form10->Table3->Open();
    Form10->DBGrid1->show();
    Form10->Button1->show();

    Click(Form1->Label14);
    EXPECT_FALSE(Form10->isVisible());
    for (TTable *table : {Form10->Table1, Form10->Table2, Form10->Table3})
        EXPECT_FALSE(table->Active());
    EXPECT_TRUE(Form10->DBGrid1->isHidden());
    EXPECT_TRUE(Form10->Button1->isHidden());
    EXPECT_EQ(statomagazzino, 0);
    EXPECT_FALSE(Form1->SpeedButton5->isEnabled());
}
