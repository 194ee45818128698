// The navigator as the browse windows and the instalment archive use it: only its delete button.
#include "BooksFormTest.h"
#include "platform/forms/DBGrids.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// Puts a navigator on the books form that shows only its delete button and is bound to the
// fixture's data source. Each test then opens the books it needs.
class DBNavigatorTest : public BooksFormTest {
protected:
    void SetUp() override {
        BooksFormTest::SetUp();
        form->SetClientSize(400, 200);
        navigator = new TDBNavigator(form.get(), QStringLiteral("DBNavigator1"));
        // The navigator is 102 pixels wide. One visible button takes all 102, and two visible
        // buttons split it into 51 + 51, as the first test checks.
        navigator->SetBounds(40, 40, 102, 25);
        // Only the delete button is visible. The other buttons still exist, and Button() returns
        // them hidden.
        navigator->SetVisibleButtons(nbDelete);
        navigator->SetDataSource(source);
    }
    // Builds one record per code with book() and opens the table on them in the given order. An
    // empty list opens an empty table.
    void Open(const QStringList &codes) {
        QList<Record> records;
        for (const QString &code : codes)
            records << book(code);
        OpenBooks(records);
    }
    // The delete button as a plain widget, so it can be clicked and its enabled state read.
    QWidget *DeleteButton() const { return navigator->Button(nbDelete); }

    TDBNavigator *navigator = nullptr;
};

TEST_F(DBNavigatorTest, OnlyTheVisibleButtonsShowAndShareTheWidth) {
    Open({QStringLiteral("A")});
    // Every button kind other than delete must be hidden.
    for (TNavigateBtn other : {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbEdit, nbPost, nbCancel, nbRefresh})
        EXPECT_TRUE(navigator->Button(other)->isHidden());
    EXPECT_FALSE(DeleteButton()->isHidden());
    // Geometry is relative to the navigator, so the lone button covers the whole 102 x 25 area.
    EXPECT_EQ(DeleteButton()->geometry(), QRect(0, 0, 102, 25));
    // With a second visible button the width is shared evenly, 102 / 2 = 51 each. First is placed
    // before delete even though delete was made visible first.
    navigator->SetVisibleButtons(nbDelete | nbFirst);
    EXPECT_EQ(navigator->Button(nbFirst)->geometry(), QRect(0, 0, 51, 25));
    EXPECT_EQ(DeleteButton()->geometry(), QRect(51, 0, 51, 25));
}

// Each case removes exactly one condition: the navigator is disabled, the table is closed, or the
// table has no records.
TEST_F(DBNavigatorTest, DeleteActsOnlyWhenEnabledOnAnOpenTableWithRecords) {
    const struct {
        const char *what;
        bool enabled, open;
        QStringList codes;
    } cases[] = {
        {"navigator disabled", false, true, {QStringLiteral("A")}},
        {"table closed", true, false, {QStringLiteral("A")}},
        {"table empty", true, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reopens its own books, and DropBooks at the end of the loop clears them for
        // the next case.
        Open(c.codes);
        navigator->SetEnabled(c.enabled);
        if (!c.open)
            books->table->Close();
        EXPECT_FALSE(DeleteButton()->isEnabled());
        // This answerer expects no boxes, so any confirmation box shown would raise its count
        // above zero.
        BoxAnswer none(QStringList{});
        // Both a mouse click and a direct BtnClick call must do nothing. The refusal therefore
        // cannot rest on the button being disabled alone.
        Click(DeleteButton());
        navigator->BtnClick(nbDelete);
        // A short wait lets any box posted to the event loop appear before the count is read.
        QTest::qWait(30);
        EXPECT_EQ(none.Count(), 0);
        // The file still holds exactly the codes it was opened with, so nothing was deleted.
        EXPECT_EQ(FileCodes(), c.codes);
        DropBooks();
    }
}

TEST_F(DBNavigatorTest, DeleteAsksAndTheBoxTakesTheActivation) {
    const struct {
        const char *what;
        QString answer;
        QStringList left;
    } cases[] = {
        {"OK", QStringLiteral("OK"), {QStringLiteral("A"), QStringLiteral("C")}},
        {"Cancel", QStringLiteral("Cancel"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"box closed", BoxAnswer::Escape, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        navigator->SetEnabled(true);
        // Moves from A to B, so a confirmed delete removes B and leaves A and C.
        books->table->Next();
        ASSERT_TRUE(DeleteButton()->isEnabled());
        // As the browse windows do: losing the activation disables the navigator.
        int deactivations = 0;
        // Does what the browse windows do: the navigator is disabled when the form loses the
        // activation. The confirmation box takes the activation, so the navigator is already
        // disabled by the time the box is answered.
        form->OnDeactivate = [&](QObject *) {
            ++deactivations;
            navigator->SetEnabled(false);
        };
        BoxAnswer answer(c.answer);
        Click(DeleteButton());
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().caption, QStringLiteral("Confirm"));
        EXPECT_EQ(answer.Last().text, QStringLiteral("Delete record?"));
        EXPECT_EQ(answer.Last().buttons, QStringList({QStringLiteral("OK"), QStringLiteral("Cancel")}));
        // The box takes the activation exactly once. On OK the delete still happens, even though
        // the handler has disabled the navigator by then.
        EXPECT_EQ(deactivations, 1);
        EXPECT_EQ(FileCodes(), c.left);
        // Cleared before the next case, because the lambda captures deactivations, which lives
        // only in this iteration.
        form->OnDeactivate = nullptr;
        DropBooks();
    }
}

// The table is closed as the box takes the activation, so after OK the delete fails. The table's
// error comes as a second box, answered by the second OK.
TEST_F(DBNavigatorTest, DeleteOnATableClosedWhileTheBoxIsOpenShowsTheTablesError) {
    Open({QStringLiteral("A")});
    form->OnDeactivate = [this](QObject *) { books->table->Close(); };
    BoxAnswer answers({QStringLiteral("OK"), QStringLiteral("OK")});
    Click(DeleteButton());
    ASSERT_EQ(answers.Count(), 2);
    // The error text is prefixed with the table's name.
    EXPECT_EQ(answers.Last().text, QStringLiteral("Table1: Cannot perform this operation on a closed dataset."));
    // Record A survives because the delete never reached the file.
    EXPECT_EQ(FileCodes(), QStringList(QStringLiteral("A")));
}

TEST_F(DBNavigatorTest, DeleteButtonFollowsTheTable) {
    Open({QStringLiteral("A")});
    EXPECT_TRUE(DeleteButton()->isEnabled());
    books->table->Close();
    EXPECT_FALSE(DeleteButton()->isEnabled());
    books->table->Open();
    // Deleting the only record leaves the table empty, and the button turns off.
    books->table->Delete();
    EXPECT_FALSE(DeleteButton()->isEnabled());
    // Append gives the table a new record in insert state, and that alone enables delete again.
    books->table->Append();
    EXPECT_TRUE(DeleteButton()->isEnabled()); // a new record can be dropped
}

TEST_F(DBNavigatorTest, DeleteGlyphIsASmallMinus) {
    Open({QStringLiteral("A")});
    // Renders the icon at 15 x 15 and collects every black pixel into a count and a bounding box.
    const QImage glyph = static_cast<QAbstractButton *>(DeleteButton())->icon().pixmap(15, 15).toImage();
    int black = 0;
    QRect box;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixelColor(x, y) == QColor(Qt::black)) {
                ++black;
                // QRect |= unites rectangles, so box grows from a null rect until it covers every
                // black pixel.
                box |= QRect(x, y, 1, 1);
            }
    EXPECT_GT(black, 0);
    // A minus is more than twice as wide as it is high, for example 9 x 2. A plus would be about
    // square.
    EXPECT_GT(box.width(), 2 * box.height()); // wider than high: a minus, not a plus
}

} // namespace
