// Every caption of every window fits the room its layout gives it, in the fonts that stand in for the
// layouts' own: a caption wider than that runs into the control beside it or is cut off.
//
// A caption's width is that of its ink: from where the text starts to its last painted pixel (an italic
// overhang counts, trailing blanks do not), plus the glyph beside it on a button.
// The room of a caption:
// - a label that sizes itself to its caption (AutoSize): from its left edge to the nearest control to its
//   right on the same lines, or to its parent's right edge (a maximized window has no fixed edge);
// - a label of fixed size: its own width;
// - a check box or radio button: its width less the box and the gap the style draws before the text;
// - a push button: its width less the frame and margins the style keeps and a blank column inside the frame on
//   each side, shared with its glyph and with the shift of the pressed button;
// - a speed button: glyph and caption as the button places them, clear of the bevel of each face it shows
//   (raised, pressed, disabled, flat under the mouse) by a blank column;
// - a group box: its width less the title's indent on both sides.
#include "fixtures/ProgramFixture.h"
#include "invoicing/Unit9.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/StdCtrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <climits>
#include <optional>

namespace {

struct Overflow {
    QString control; // window/control
    QString caption;
    int needed = 0;
    int room = 0;
};

std::string Describe(const QList<Overflow> &overflows) {
    std::string text;
    for (const Overflow &o : overflows)
        text += QStringLiteral("\n  %1 \"%2\": %3 px in %4 px")
                    .arg(o.control, o.caption)
                    .arg(o.needed)
                    .arg(o.room)
                    .toStdString();
    return text;
}

// From the pen's start to the last pixel the text paints.
int InkWidth(const QWidget *control, const QString &text) {
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    const QRect ink = control->fontMetrics().tightBoundingRect(shown);
    return ink.isEmpty() ? 0 : ink.right() + 1;
}

// Windows whose right edge follows the screen rather than the layout.
bool FollowsTheScreen(const QWidget *parent) {
    const auto *form = qobject_cast<const TForm *>(parent);
    return form && form->WindowState() == TWindowState::wsMaximized;
}

bool SameLines(const QRect &a, const QRect &b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// From the label's left edge to the nearest control to its right on the same lines, or to the parent's edge.
int RoomRightOf(const QWidget *label) {
    const QRect bounds = label->geometry();
    int right = FollowsTheScreen(label->parentWidget()) ? INT_MAX : label->parentWidget()->width();
    for (const QObject *child : label->parentWidget()->children()) {
        const auto *sibling = qobject_cast<const QWidget *>(child);
        if (!sibling || sibling == label || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        if (other.left() > bounds.left() && SameLines(bounds, other))
            right = qMin(right, other.left());
    }
    return right - bounds.left();
}

// A caption on a button keeps a blank column between its ink and the button's frame.
constexpr int ClearOfTheFrame = 1;

int GlyphWidth(const QAbstractButton *button, int gap) {
    if (button->icon().isNull())
        return 0;
    return button->icon().actualSize(button->iconSize()).width() + (button->text().isEmpty() ? 0 : gap);
}

// The caption's width and its room, for a control that shows a caption.
std::optional<Overflow> Measure(const QWidget *control) {
    if (const auto *label = qobject_cast<const TLabel *>(control)) {
        const int needed = InkWidth(label, label->Caption());
        return Overflow{{}, label->Caption(), needed, label->AutoSize() ? RoomRightOf(label) : label->width()};
    }
    if (const auto *box = qobject_cast<const QCheckBox *>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        return Overflow{{}, box->text(), InkWidth(box, box->text()), text.width()};
    }
    if (const auto *radio = qobject_cast<const QRadioButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect text = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return Overflow{{}, radio->text(), InkWidth(radio, radio->text()), text.width()};
    }
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The style puts 4 pixels between glyph and caption, and moves both right when the button is pressed.
        const int shift = button->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, button);
        const int needed = GlyphWidth(button, 4) + InkWidth(button, button->text()) + shift;
        return Overflow{{}, button->text(), needed, contents.width() - 2 * ClearOfTheFrame};
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        return Overflow{{}, group->title(), InkWidth(group, group->title()), group->width() - 2 * title.left()};
    }
    return std::nullopt;
}

// The invoice window's hidden button only carries the letterhead picture: a 794 x 412 glyph on a 75 x 25 button
// that no face could fit, never drawn. It is checked to stay hidden instead.
const QString NeverShown = QStringLiteral("Form9/BitBtn1");

// The faces a speed button shows: the bevel drawn round it (a flat button draws one only under the mouse), and
// how far the caption moves right (pressed; or its etched copy, disabled).
struct Face {
    const char *name;
    int bevel;
    int shift;
};
const Face Faces[] = {
    {"raised", 2, 0}, {"pressed", 2, 1}, {"disabled", 2, 1}, {"flat under the mouse", 1, 0}, {"flat pressed", 1, 1},
};

// Glyph and caption as the button places them, in each face: they keep a blank column clear of the bevel on
// both sides. The room is the width between those blank columns; what the content takes of it runs from the
// room's left edge to the caption's last ink column, or beyond the whole room where the content starts left of it.
QList<Overflow> MeasureSpeedButton(const TSpeedButton *speed) {
    QList<Overflow> measured;
    const QRect caption = speed->CaptionRect();
    const int left = caption.left() - GlyphWidth(speed, 2);
    const int inkEnd = caption.left() + InkWidth(speed, speed->Caption());
    for (const Face &face : Faces) {
        const int first = face.bevel + ClearOfTheFrame;
        const int last = speed->width() - face.bevel - ClearOfTheFrame;
        const int room = last - first;
        const int end = inkEnd + face.shift;
        const int needed = left < first ? room + (first - left) + qMax(0, end - last) : end - first;
        measured.append(
            Overflow{QStringLiteral(" (%1)").arg(QLatin1String(face.name)), speed->Caption(), needed, room});
    }
    return measured;
}

QList<Overflow> OverflowsIn(const QWidget *window) {
    QList<Overflow> found;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (control->window() != window ||
            window->objectName() + QLatin1Char('/') + control->objectName() == NeverShown)
            continue;
        QList<Overflow> measured;
        if (const auto *speed = qobject_cast<const TSpeedButton *>(control))
            measured = MeasureSpeedButton(speed);
        else if (std::optional<Overflow> one = Measure(control))
            measured.append(*one);
        for (Overflow &m : measured)
            if (!m.caption.isEmpty() && m.needed > m.room) {
                m.control.prepend(window->objectName() + QLatin1Char('/') + control->objectName());
                found.append(m);
            }
    }
    return found;
}

class CaptionFit : public ProgramFixture {};

TEST_F(CaptionFit, EveryCaptionOfEveryWindowFitsItsRoom) {
    QList<Overflow> overflows;
    QStringList windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<TForm *>(window)) {
            windows.append(window->objectName());
            overflows += OverflowsIn(window);
        }
    EXPECT_TRUE(windows.contains(QStringLiteral("Form1")) && windows.contains(QStringLiteral("Form16")));
    EXPECT_TRUE(overflows.isEmpty()) << Describe(overflows);
    EXPECT_TRUE(Form9->BitBtn1->isHidden());
}

// The check itself, on a window of its own: each kind of caption, once with room and once without.
struct FitCase {
    const char *name;
    std::function<void(QWidget *, const QString &)> build; // builds the control named "Captioned"
    bool fits;
};

void PrintTo(const FitCase &c, std::ostream *os) {
    *os << c.name;
}

class CaptionCheck : public GuiTest, public ::testing::WithParamInterface<FitCase> {};

const QString Wide = QStringLiteral("Articolo Acquistato");

void LabelBeforeEdit(QWidget *window, int editLeft) {
    auto *label = new TLabel(window, QStringLiteral("Captioned"));
    label->SetFont(TFont::Points(QStringLiteral("Arial"), 10));
    label->move(10, 10);
    label->SetCaption(Wide);
    auto *edit = new QLineEdit(window);
    edit->setGeometry(editLeft, 6, 100, 21);
}

template <class Button> void ButtonOfWidth(QWidget *window, int width) {
    auto *button = new Button(window, QStringLiteral("Captioned"));
    button->SetFont(TFont::Points(QStringLiteral("Arial"), 10));
    button->SetBounds(10, 10, width, 25);
    button->SetCaption(Wide);
}

TEST_P(CaptionCheck, FindsACaptionWiderThanItsRoom) {
    QWidget window;
    window.setObjectName(QStringLiteral("Window"));
    window.resize(400, 100);
    GetParam().build(&window, Wide);
    const QList<Overflow> overflows = OverflowsIn(&window);
    if (GetParam().fits) {
        EXPECT_TRUE(overflows.isEmpty()) << Describe(overflows);
    } else {
        ASSERT_FALSE(overflows.isEmpty());
        for (const Overflow &o : overflows) {
            EXPECT_TRUE(o.control.startsWith(QStringLiteral("Window/Captioned"))) << o.control.toStdString();
            EXPECT_EQ(o.caption, Wide);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CaptionCheck,
    ::testing::Values(
        FitCase{"LabelBeforeAFarEdit", [](QWidget *w, const QString &) { LabelBeforeEdit(w, 200); }, true},
        FitCase{"LabelRunningIntoItsEdit", [](QWidget *w, const QString &) { LabelBeforeEdit(w, 80); }, false},
        FitCase{"LabelRunningOffItsParent",
                [](QWidget *w, const QString &) {
                    LabelBeforeEdit(w, 300);
                    w->resize(80, 100);
                },
                false},
        FitCase{"FixedLabelTooNarrow",
                [](QWidget *w, const QString &caption) {
                    auto *label = new TLabel(w, QStringLiteral("Captioned"));
                    label->SetAutoSize(false);
                    label->SetBounds(10, 10, 60, 20);
                    label->SetCaption(caption);
                },
                false},
        FitCase{"WideButton", [](QWidget *w, const QString &) { ButtonOfWidth<TButton>(w, 200); }, true},
        FitCase{"NarrowButton", [](QWidget *w, const QString &) { ButtonOfWidth<TButton>(w, 100); }, false},
        FitCase{"WideSpeedButton", [](QWidget *w, const QString &) { ButtonOfWidth<TSpeedButton>(w, 200); }, true},
        FitCase{"NarrowSpeedButton", [](QWidget *w, const QString &) { ButtonOfWidth<TSpeedButton>(w, 100); }, false},
        FitCase{"SpeedButtonCaptionOnItsBevel",
                [](QWidget *w, const QString &caption) {
                    ButtonOfWidth<TSpeedButton>(w, 200);
                    auto *button = w->findChild<TSpeedButton *>(QStringLiteral("Captioned"));
                    // Room for the ink across the whole button, not clear of the raised bevel.
                    button->SetWidth(InkWidth(button, caption) + 2);
                },
                false},
        FitCase{"NarrowCheckBox", [](QWidget *w, const QString &) { ButtonOfWidth<TCheckBox>(w, 110); }, false},
        FitCase{"NarrowGroupBox", [](QWidget *w, const QString &) { ButtonOfWidth<TGroupBox>(w, 100); }, false}),
    [](const ::testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

} // namespace
