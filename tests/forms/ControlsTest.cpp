// Labels, panels, group boxes and pictures as the layouts use them.
#include "fixtures/GuiTest.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

class ControlsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        form = std::make_unique<TForm>(QStringLiteral("Form1"));
        form->SetClientSize(600, 400);
    }
    void TearDown() override {
        form.reset();
        GuiTest::TearDown();
    }
    std::unique_ptr<TForm> form;
};

TEST_F(ControlsTest, LabelTakesTheSizeOfItsTextUnlessStretchedAlongTheTop) {
    auto *label = new TLabel(form.get(), QStringLiteral("Label15"));
    // Only the position of these bounds is kept, because the label sizes itself to its caption.
    label->SetBounds(248, 536, 10, 10);
    label->SetCaption(QStringLiteral("Articoli inseriti: 0"));
    const QSize shortSize = label->size();
    EXPECT_EQ(label->pos(), QPoint(248, 536));
    // The size taken is exactly the label's size hint.
    EXPECT_EQ(shortSize, label->sizeHint());
    label->SetCaption(QStringLiteral("Articoli inseriti: 10 e molti altri"));
    EXPECT_GT(label->width(), shortSize.width());
    // A 14-point bold font must make the label taller than its 8-point-sized start.
    label->SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 14, fsBold));
    EXPECT_GT(label->height(), shortSize.height());

    auto *title = new TLabel(form.get(), QStringLiteral("Label1"));
    title->SetBounds(0, 0, 100, 24);
    // Top alignment stretches the label to the client width and keeps its height of 24.
    title->SetAlign(TAlign::alTop);
    title->SetAlignment(TAlignment::taCenter);
    title->SetCaption(QStringLiteral("Gestione Fatture"));
    // With a 600-wide client area the geometry is already stretched before the form is shown.
    EXPECT_EQ(title->geometry(), QRect(0, 0, 600, 24));
    form->resize(700, 400);
    form->Show();
    // After the resize the label follows the new 700 width.
    EXPECT_EQ(title->geometry(), QRect(0, 0, 700, 24));
}

TEST_F(ControlsTest, TopAlignedControlsStackInOrder) {
    // Created first, the panel takes the top, and each later top-aligned control goes below those
    // before it.
    auto *toolbar = new TPanel(form.get(), QStringLiteral("Panel1"));
    toolbar->SetBounds(0, 0, 10, 49);
    toolbar->SetAlign(TAlign::alTop);
    auto *title = new TLabel(form.get(), QStringLiteral("Label1"));
    title->SetBounds(0, 0, 10, 24);
    title->SetAlign(TAlign::alTop);
    EXPECT_EQ(toolbar->geometry(), QRect(0, 0, 600, 49));
    // The label starts at y 49, just under the 49-high panel, and both span the full 600 width.
    EXPECT_EQ(title->geometry(), QRect(0, 49, 600, 24));
}

TEST_F(ControlsTest, GroupBoxAndPanelFontsPassToControlsWithoutTheirOwn) {
    auto *group = new TGroupBox(form.get(), QStringLiteral("GroupBox1"));
    group->SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 8, fsBold, clNavy));
    // The button sets no font of its own, so it takes the group's bold navy font and its button
    // text colour.
    auto *inherits = new TButton(group, QStringLiteral("Button1"));
    auto *own = new TEdit(group, QStringLiteral("Edit1"));
    // The edit is given a plain default font, which stops the group's bold font from reaching it.
    own->SetFont(TFont());
    EXPECT_TRUE(inherits->font().bold());
    EXPECT_EQ(inherits->palette().color(QPalette::ButtonText), clNavy);
    EXPECT_FALSE(own->font().bold());
}

TEST_F(ControlsTest, PictureIsDrawnFromTheTopLeftAndClippedOrStretched) {
    // The picture is 100 by 100, red on top, with the lower 50 rows painted blue.
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    QPainter(&picture).fillRect(0, 50, 100, 50, QColor(0, 0, 255));

    auto *image = new TImage(form.get(), QStringLiteral("Image1"));
    image->SetBounds(0, 0, 100, 50);
    image->SetPicture(picture);
    // Unstretched, the 50-high control shows only the top-left 100 by 50, which is all red: y 5
    // and y 45 are both red.
    QImage drawn = image->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(50, 5), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(50, 45), QColor(255, 0, 0));

    image->SetStretch(true);
    // Stretched by half, control row 5 comes from picture row 10 (red) and row 45 from row 90
    // (blue).
    drawn = image->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(50, 5), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(50, 45), QColor(0, 0, 255));
}

// The edits raise OnClick through this tracker: only a left press and a left release inside make a click.
TEST_F(ControlsTest, ClickTrackerCountsOnlyALeftPressAndReleaseInside) {
    struct Case {
        const char *name;
        Qt::MouseButton press, release;
        QPointF releaseAt;
        bool clicked;
    };
    const Case cases[] = {
        {"left inside", Qt::LeftButton, Qt::LeftButton, {50, 10}, true},
        {"released outside", Qt::LeftButton, Qt::LeftButton, {150, 10}, false},
        {"right button", Qt::RightButton, Qt::RightButton, {50, 10}, false},
        {"right press, left release", Qt::RightButton, Qt::LeftButton, {50, 10}, false},
    };
    // The control is 100 by 20, so a release at x 150 falls outside it.
    QWidget control;
    control.resize(100, 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tracker per case keeps an earlier press from counting toward a later release.
        TClickTracker tracker;
        // Every press is at (50, 10), inside. Only the buttons and the release point vary.
        const QMouseEvent press(QEvent::MouseButtonPress, {50, 10}, {50, 10}, c.press, c.press, Qt::NoModifier);
        // After a release no button is still held, hence the NoButton state.
        const QMouseEvent release(QEvent::MouseButtonRelease, c.releaseAt, c.releaseAt, c.release, Qt::NoButton,
                                  Qt::NoModifier);
        tracker.Press(&press);
        EXPECT_EQ(tracker.Release(&control, &release), c.clicked);
        // A release without a press of its own is never a click.
        EXPECT_FALSE(tracker.Release(&control, &release));
    }
}

TEST_F(ControlsTest, TabOrderFollowsTheListNotTheOrderOfCreation) {
    QList<QWidget *> edits;
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4"})
        edits << new TEdit(form.get(), QString::fromLatin1(name));
    // The list order differs from creation order (Edit1 to Edit4), so the test can tell which
    // order Tab follows.
    SetTabOrder({edits[2], edits[0], edits[3], edits[1]});
    // What Tab visits from Edit3 on, the form itself taking no focus.
    QStringList visited;
    // The walk follows the focus chain from Edit3 and collects names until all four edits are
    // seen. It skips the form, which the chain passes through as it wraps.
    for (QWidget *w = edits[2]; visited.size() < edits.size(); w = w->nextInFocusChain())
        if (w != form.get())
            visited << w->objectName();
    EXPECT_EQ(visited, QStringList({"Edit3", "Edit1", "Edit4", "Edit2"}));
}

} // namespace
