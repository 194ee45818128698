/*
 * Backs the control templates with four helpers: top alignment, font colour, click detection and
 * tab order. Top alignment keeps one TopAligner object per parent, found again by its object name;
 * it filters the parent's resize events and restacks the flagged controls each time. TClickTracker
 * needs Press before Release on the same control, and each Release clears the pressed state.
 */
#include "platform/forms/Controls.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>

namespace ControlDetail {
namespace {
const char *const AlignTopProperty = "qvAlignTop";

// Watches a parent's size and stacks its alTop controls along its top edge, in creation order.
class TopAligner : public QObject {
public:
    explicit TopAligner(QWidget *parent) : QObject(parent), parent(parent) {
        setObjectName(QString::fromLatin1(Name));
        parent->installEventFilter(this);
    }
    // AlignTop looks for this object name among the parent's direct children, so a second alTop
    // control reuses the first one's aligner.
    static constexpr const char *Name = "qvTopAligner";

    void Arrange() {
        int y = 0;
        // Controls come in the order children() lists them. Each keeps its height and spans the
        // parent's width: heights 20 and 30 give tops 0 and 20.
        for (QObject *child : parent->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (!control || control->isWindow() || !control->property(AlignTopProperty).toBool() || control->isHidden())
                continue;
            control->setGeometry(0, y, parent->width(), control->height());
            y += control->height();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == parent && event->type() == QEvent::Resize)
            Arrange();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *parent;
};
} // namespace

void AlignTop(QWidget *control) {
    QWidget *parent = control->parentWidget();
    if (!parent)
        return;
    control->setProperty(AlignTopProperty, true);
    auto *aligner = dynamic_cast<TopAligner *>(
        parent->findChild<QObject *>(QString::fromLatin1(TopAligner::Name), Qt::FindDirectChildrenOnly));
    if (!aligner)
        aligner = new TopAligner(parent);
    aligner->Arrange();
}

void ApplyFontColor(QWidget *widget, const TColor &color) {
    QPalette p = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, color);
    widget->setPalette(p);
}
} // namespace ControlDetail

void TClickTracker::Press(const QMouseEvent *event) {
    // A press of any other button clears the flag, so a right press followed by a left release is
    // no click.
    pressedInside = event->button() == Qt::LeftButton;
}

bool TClickTracker::Release(const QWidget *control, const QMouseEvent *event) {
    const bool clicked =
        pressedInside && event->button() == Qt::LeftButton && control->rect().contains(event->position().toPoint());
    pressedInside = false;
    return clicked;
}

void SetTabOrder(const QList<QWidget *> &order) {
    // Chains neighbours pairwise: {a, b, c} sets a before b, then b before c. Fewer than two
    // widgets do nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
