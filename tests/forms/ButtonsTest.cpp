// TSpeedButton and TBitBtn: two-image glyphs, files that cannot be opened, focus, standard kinds.
#include "platform/forms/Buttons.h"
#include "fixtures/GuiTest.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Does the widget, as drawn, show a pixel of exactly this colour?
bool Shows(QWidget *widget, const QColor &colour) {
    // Converting to RGB32 makes every pixel compare as an exact opaque colour. Blended or dimmed
    // shades of red or blue therefore do not count.
    const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The scan returns at the first match. An empty grab has no pixels and so yields false.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A two-image glyph: a red square on the left, a blue one on the right, on a white background.
QImage TwoImageGlyph() {
    // The 32 by 16 image holds two 16 by 16 halves. Red covers x 3 to 12 and blue covers x 19 to
    // 28, so each colour appears in only one half.
    QImage glyph(32, 16, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QPainter painter(&glyph);
    painter.fillRect(3, 3, 10, 10, QColor(255, 0, 0));
    painter.fillRect(19, 3, 10, 10, QColor(0, 0, 255));
    return glyph;
}

class ButtonsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Stops the test if the temporary folder could not be made, before the current folder is
        // changed.
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        // Making the temporary folder current lets the bare file names used by the tests load from
        // it.
        QDir::setCurrent(folder.path());
        // Writes the two-image glyph as a BMP that every test can load by its bare name.
        ASSERT_TRUE(TwoImageGlyph().save(QStringLiteral("BOOKSHUT.BMP"), "BMP"));
        form = std::make_unique<TForm>(QStringLiteral("Form1"));
        form->SetClientSize(300, 120);
    }
    void TearDown() override {
        // The form goes first, then the old folder is restored. The temporary folder member is
        // destroyed only after TearDown.
        form.reset();
        QDir::setCurrent(previous);
        GuiTest::TearDown();
    }
    QTemporaryDir folder;
    QString previous;
    std::unique_ptr<TForm> form;
};

TEST_F(ButtonsTest, SpeedButtonShowsTheLeftImageWhileEnabledAndTheRightOneWhileDisabled) {
    auto *button = new TSpeedButton(form.get(), QStringLiteral("SpeedButton1"));
    button->SetBounds(16, 8, 81, 33);
    button->SetCaption(QStringLiteral("Libri"));
    button->LoadGlyphFromFile(QStringLiteral("BOOKSHUT.BMP"));
    form->Show();
    // The image loaded from the file yields two glyph images.
    EXPECT_EQ(button->NumGlyphs(), 2);

    // The choice between the halves must not depend on whether the button is flat or raised.
    for (bool flat : {true, false}) {
        button->SetFlat(flat);
        button->SetEnabled(true);
        // Enabled shows the left (red) half only, and disabled shows the right (blue) half only.
        EXPECT_TRUE(Shows(button, QColor(255, 0, 0)));
        EXPECT_FALSE(Shows(button, QColor(0, 0, 255)));
        button->SetEnabled(false);
        EXPECT_FALSE(Shows(button, QColor(255, 0, 0)));
        EXPECT_TRUE(Shows(button, QColor(0, 0, 255)));
    }
}

TEST_F(ButtonsTest, GlyphFileThatCannotBeOpenedRaisesTheFileErrorAndKeepsTheGlyph) {
    auto *button = new TSpeedButton(form.get(), QStringLiteral("SpeedButton1"));
    button->LoadGlyphFromFile(QStringLiteral("BOOKSHUT.BMP"));
    QFile notAPicture(QStringLiteral("BOOKOPEN.BMP"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a bitmap");
    notAPicture.close();

    // The first name has no file at all and the second is a text file saved with a picture name.
    // Both must raise the same open error.
    for (const QString &name : {QStringLiteral("FCABSHUT.BMP"), QStringLiteral("BOOKOPEN.BMP")}) {
        try {
            button->LoadGlyphFromFile(name);
            // Reached only if no exception was thrown.
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const EFOpenError &error) {
            EXPECT_EQ(error.Message, QStringLiteral("Cannot open file ") + name);
        }
        // The failed load leaves the earlier glyph in place. The expected image is converted to
        // the stored format so that only the pixels are compared.
        EXPECT_EQ(button->Glyph().Image(), TwoImageGlyph().convertToFormat(button->Glyph().Image().format()));
    }
}

TEST_F(ButtonsTest, SpeedButtonClickRunsOnClickAndLeavesTheFocusWhereItWas) {
    auto *edit = new TEdit(form.get(), QStringLiteral("Edit1"));
    edit->SetBounds(10, 60, 100, 21);
    auto *button = new TSpeedButton(form.get(), QStringLiteral("SpeedButton7"));
    button->SetBounds(150, 8, 73, 33);
    int clicks = 0;
    button->OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    form->Show();
    edit->SetFocus();
    // Clicking before the edit really has the focus would prove nothing about the focus staying
    // put.
    ASSERT_TRUE(WaitForFocus(edit));
    Click(button);
    EXPECT_EQ(clicks, 1);
    // The speed button takes no focus, so the edit still has it after the click.
    EXPECT_TRUE(edit->hasFocus());
    button->SetEnabled(false);
    Click(button);
    // A disabled button ignores the click, so the count stays at one.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonsTest, StandardBitBtnGlyphsAndCustomTwoImageGlyph) {
    const struct {
        TBitBtnKind kind;
        QColor colour;
    } kinds[] = {{TBitBtnKind::bkOK, QColor(0, 128, 0)}, {TBitBtnKind::bkCancel, QColor(192, 0, 0)}};
    form->Show();
    for (const auto &k : kinds) {
        // A stack button per kind is destroyed at the end of each pass, so the same name can be
        // used again.
        TBitBtn button(form.get(), QStringLiteral("BitBtn1"));
        // 184 - 120 gives a top of 64 inside the 120-high client area.
        button.SetBounds(48, 184 - 120, 75, 25);
        button.SetKind(k.kind);
        button.show();
        EXPECT_TRUE(Shows(&button, k.colour));
        button.SetEnabled(false);
        EXPECT_FALSE(Shows(&button, k.colour));
    }

    TBitBtn custom(form.get(), QStringLiteral("BitBtn1"));
    custom.SetBounds(40, 64, 90, 25);
    custom.SetCaption(QStringLiteral("Ok"));
    custom.SetGlyph(TBitmap(TwoImageGlyph()));
    custom.show();
    // Setting a custom glyph and an Ok caption must not turn the button into a kind with a modal
    // result, or make it the form's default button.
    EXPECT_EQ(custom.ModalResult(), mrNone);
    EXPECT_NE(form->DefaultButton(), &custom);
    EXPECT_TRUE(Shows(&custom, QColor(255, 0, 0)));
    custom.SetEnabled(false);
    // Disabled, the custom glyph switches to its right (blue) image just as the speed button does.
    EXPECT_TRUE(Shows(&custom, QColor(0, 0, 255)));
}

} // namespace
