/*
 * Draws and drives a data grid and a button navigator over a table component. The grid keeps in
 * Impl only the rows around the table's current record. Data-source signals mark them dirty
 * through invalidate, and a queued refreshPending, or ensureFresh when an action needs them now,
 * reads them again. Keys, clicks and scroll-bar actions move the table's cursor or change its
 * state inside guarded, and the signals that follow bring the rows up to date. A frameless line
 * edit over the selected cell collects typing for commitEditor to write. The navigator enables its
 * buttons from the table's state and turns each click into one table call.
 */
#include "platform/forms/DBGrids.h"

#include "platform/db/DB.h"
#include "platform/forms/Dialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Drawn width of the indicator column; indicatorWidth adds one pixel for its border line.
constexpr int IndicatorWidth = 11;
constexpr int CellMargin = 2;
// Pixels either side of a title-row column border that a press or hover counts as being on that
// border.
constexpr int ResizeGrip = 3;
// A resize drag never narrows a column below this many pixels.
constexpr int MinColumnWidth = 8;
// Rows that could not be read while another program held the file are read again this often.
constexpr int RetryMs = 250;
// The vertical scroll bar only tells first, somewhere in between, or last: the grid never counts.
constexpr int ScrollTop = 0, ScrollMiddle = 2, ScrollBottom = 4;

// Lines between cells, then the light and dark edges that make the title and indicator cells look
// raised.
const QColor LineColour(192, 192, 192);
const QColor LightEdge(255, 255, 255);
const QColor DarkEdge(128, 128, 128);

// Only float fields align right, in the cells and in the cell editor alike.
bool RightAligned(const TField *field) {
    return field->DataType() == TFieldType::ftFloat;
}

// A raised cell of the title row or the indicator column.
void DrawFixedCell(QPainter &p, const QRect &r, const QColor &face) {
    // Light edges on the top and left, dark edges on the bottom and right. Callers shrink the
    // rectangle by one pixel at the right and bottom so the edges stay inside the cell.
    p.fillRect(r, face);
    p.setPen(LightEdge);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(DarkEdge);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// The mark in the current row's indicator cell, chosen in paint from the table's state.
enum class Mark { Current, Editing, Inserting };

void DrawIndicator(QPainter &p, const QRect &r, Mark mark) {
    const QPoint c = r.center();
    // The pen and brush are restored afterwards, so later cells draw with their own.
    p.save();
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    switch (mark) {
    case Mark::Current:
        // A solid triangle pointing right, 8 pixels tall and 4 wide, around the centre.
        p.drawPolygon(QPolygon({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()), QPoint(c.x() - 2, c.y() + 4)}));
        break;
    case Mark::Editing: // an I-beam
        p.drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
        p.drawLine(c.x() - 2, c.y() - 4, c.x() + 2, c.y() - 4);
        p.drawLine(c.x() - 2, c.y() + 4, c.x() + 2, c.y() + 4);
        break;
    case Mark::Inserting: // an asterisk
        p.drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
        p.drawLine(c.x() - 3, c.y() - 2, c.x() + 3, c.y() + 2);
        p.drawLine(c.x() - 3, c.y() + 2, c.x() + 3, c.y() - 2);
        break;
    }
    p.restore();
}

// Accepts nullptr. An insert counts as editing, as an edit does.
bool IsEditing(const TTable *t) {
    return t && (t->State() == TDataSetState::dsEdit || t->State() == TDataSetState::dsInsert);
}

} // namespace

// ================================================================================================ grid

struct TDBGrid::Impl {
    explicit Impl(TDBGrid *grid);

    // field is a QPointer, so if its field object is destroyed the column reads null. It is then
    // skipped for drawing, text and editing.
    struct Column {
        QPointer<TField> field;
        int width = 0;
    };
    // A row as shown: a record of the view, or the new record being inserted.
    struct Row {
        // 0 for the new record, which has no bookmark yet. A click on another row goes to that
        // row's record by this value.
        qint64 bookmark = 0;
        // Values follow the order of the table's Fields(), where cellText looks them up by field.
        // A column the clerk has moved still finds its own value.
        QList<QVariant> values;
        bool isNew = false;
    };

    TDBGrid *q;
    QList<Column> columns;
    QList<Row> rows;
    // -1 while no row is shown, as with a closed table or a failed read.
    int current = -1; // index in rows
    // Whether the view has records above the first row or below the last. They set the scroll bar
    // and Tab's end test.
    bool moreBefore = false, moreAfter = false;
    qint64 beyondTop = 0, beyondBottom = 0; // the records just outside the rows, to follow a step
    // The rows no longer match the table. Set by invalidate, and again by a read that found the
    // file locked.
    bool dirty = true;
    // A queued refresh is already waiting, so a burst of signals posts only one.
    bool refreshPosted = false;
    // Single-shot timer that runs refreshPending again after a locked read.
    QTimer *retry = nullptr;
    bool appending = false; // the new record shows after the last record rather than at the cursor
    int leftColumn = 0;     // the first column shown right of the indicator: always shown whole
    QLineEdit *editor = nullptr;
    // The field's text when the editor opened or last committed; editorModified compares the
    // editor against it.
    QString editorOriginal;
    bool forwardingKey = false; // a key of the grid is on its way through the editor

    // A drag that starts with a press in the title row: resizing a column by its border, or moving
    // the column to another place.
    enum class Drag { None, Resize, Move };
    Drag drag = Drag::None;
    int dragColumn = -1;
    // The press's x and the column's width at that moment, so the width follows the pointer's
    // distance from the press.
    int dragStartX = 0;
    int dragStartWidth = 0;

    TTable *table() const;
    // options is a flag set; each option is one bit of it.
    bool has(TDBGridOption option) const { return (q->options & option) != 0; }

    // Metrics.
    int rowHeight() const { return q->fontMetrics().height() + 3; }
    // Example: a font 13 pixels high gives rows 16 pixels high and, with dgRowLines, a pitch of
    // 17.
    int rowPitch() const { return rowHeight() + (has(dgRowLines) ? 1 : 0); }
    // The title row uses the title font plus four pixels, and titlePitch adds a one-pixel line.
    // Both are 0 without dgTitles.
    int titleHeight() const { return has(dgTitles) ? QFontMetrics(q->titleFont.ToQFont()).height() + 4 : 0; }
    int titlePitch() const { return has(dgTitles) ? titleHeight() + 1 : 0; }
    int lineWidth() const { return has(dgColLines) ? 1 : 0; }
    int indicatorWidth() const { return has(dgIndicator) ? IndicatorWidth + 1 : 0; }
    // Whole rows only, and at least one. A viewport 200 pixels high with a title pitch of 20 and a
    // row pitch of 17 fits 180 / 17 = 10 rows.
    int rowsThatFit() const { return std::max(1, (q->viewport()->height() - titlePitch()) / rowPitch()); }
    // The width right of the indicator, never negative.
    int dataWidth() const { return std::max(0, q->viewport()->width() - indicatorWidth()); }
    int columnLeft(int column) const;
    int lastLeftColumn() const;
    int wholeColumnsShown() const;
    QRect cellRect(int row, int column) const;
    int defaultWidth(const TField *field) const;
    int columnAt(int x) const;
    int rowAt(int y) const;

    // The rows around the current record, read again when something changed: before the next paint,
    // or at once when an action needs them. A paint shows only what was read.
    void invalidate();
    void ensureFresh();
    void refreshPending();
    void syncColumns();
    void refresh();
    void readAround();
    // The row index where the current record is to stand after the next read.
    int placeOfCurrent(qint64 bookmark, bool inserting) const;
    void readRows(TTable *t, int place, int count);
    void updateScrollBars();
    QString cellText(int row, int column) const;

    // Actions, each as the clerk's key or click starts it.
    void guarded(const std::function<void()> &action);
    // True when the grid took the key; false lets it go on to the editor or the window.
    bool handleKey(QKeyEvent *event);
    void moveBy(int delta);
    void nextRow();
    void priorRow();
    void selectColumn(int column);
    void tabForward(bool forward);
    void insertRecord(bool atEnd);
    void deleteRecord();
    void escape();

    // The cell editor.
    void showEditor(const QString *typed);
    void placeEditor();
    // Only an open editor whose text differs from the field's text counts as changed.
    bool editorModified() const { return editor->isVisible() && editor->text() != editorOriginal; }
    void commitEditor();
    void hideEditor();
    void focusLeft(QWidget *now);

    void paint(QPainter &p);
};

TDBGrid::Impl::Impl(TDBGrid *grid) : q(grid) {
    // A child of the viewport, so it scrolls and clips with the cells. The grid filters its
    // events, so navigation keys reach handleKey before the editor sees them.
    editor = new QLineEdit(q->viewport());
    editor->setObjectName(QStringLiteral("InplaceEditor"));
    editor->setFrame(false);
    editor->hide();
    editor->installEventFilter(q);
    // Single-shot: refresh starts it again for as long as reads keep finding the file locked.
    retry = new QTimer(q);
    retry->setSingleShot(true);
    retry->setInterval(RetryMs);
    QObject::connect(retry, &QTimer::timeout, q, [this] { refreshPending(); });
}

TTable *TDBGrid::Impl::table() const {
    return q->dataSource ? q->dataSource->DataSet() : nullptr;
}

int TDBGrid::Impl::columnLeft(int column) const {
    int x = indicatorWidth();
    for (int i = leftColumn; i < column && i < columns.size(); ++i)
        x += columns[i].width + lineWidth();
    for (int i = std::max(0, column); i < leftColumn && i < columns.size(); ++i)
        x -= columns[i].width + lineWidth();
    return x;
}

// The grid scrolls sideways by whole columns, as far as shows the last column whole.
int TDBGrid::Impl::lastLeftColumn() const {
    const int last = int(columns.size()) - 1;
    int used = 0;
    for (int c = last; c >= 0; --c) {
        used += columns[c].width;
        if (used > dataWidth())
            return std::min(c + 1, last);
        used += lineWidth();
    }
    return 0;
}

// Counts the columns from leftColumn whose right edge lies inside the viewport; this becomes the
// horizontal page step.
int TDBGrid::Impl::wholeColumnsShown() const {
    int shown = 0;
    for (int c = leftColumn; c < columns.size() && columnLeft(c) + columns[c].width <= q->viewport()->width(); ++c)
        ++shown;
    return shown;
}

QRect TDBGrid::Impl::cellRect(int row, int column) const {
    // Row -1 is the title row. Any other cell out of range, or the title row without dgTitles,
    // gives an empty rectangle.
    if (column < 0 || column >= columns.size() || row < -1 || row >= rows.size())
        return {};
    if (row == -1 && !has(dgTitles))
        return {};
    const int top = row < 0 ? 0 : titlePitch() + row * rowPitch();
    const int height = row < 0 ? titleHeight() : rowHeight();
    const QRect cell(columnLeft(column), top, columns[column].width, height);
    // Clipped to the area right of the indicator. A cell scrolled out of view comes back empty,
    // and placeEditor then moves the editor off-screen.
    return cell.intersected(
        QRect(indicatorWidth(), 0, q->viewport()->width() - indicatorWidth(), q->viewport()->height()));
}

// DisplayWidth characters of the cell font, and never narrower than the title.
int TDBGrid::Impl::defaultWidth(const TField *field) const {
    // Example: DisplayWidth 10 and a '0' 7 pixels wide give 74 pixels. With titles shown it widens
    // to the label's width plus 4.
    int width = field->DisplayWidth() * q->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 4;
    if (has(dgTitles))
        width = std::max(width, QFontMetrics(q->titleFont.ToQFont()).horizontalAdvance(field->DisplayLabel()) + 4);
    return width;
}

int TDBGrid::Impl::columnAt(int x) const {
    if (x < indicatorWidth())
        return -1;
    for (int i = 0; i < columns.size(); ++i) {
        const int left = columnLeft(i);
        // A column owns the line on its right. Positions in the indicator or right of the last
        // column give -1.
        if (x >= left && x < left + columns[i].width + lineWidth())
            return i;
    }
    return -1;
}

int TDBGrid::Impl::rowAt(int y) const {
    if (y < titlePitch())
        return -1;
    // Example: title pitch 20 and row pitch 17 put y = 50 in row (50 - 20) / 17 = 1. Below the
    // last row shown the result is -2, kept apart from the title band's -1.
    const int row = (y - titlePitch()) / rowPitch();
    return row < rows.size() ? row : -2;
}

// Marks the rows stale, asks for a repaint and posts one refreshPending. refreshPosted stays set
// until the posted call runs, so repeated signals post it only once.
void TDBGrid::Impl::invalidate() {
    dirty = true;
    q->viewport()->update();
    if (refreshPosted)
        return;
    refreshPosted = true;
    // Ahead of the paint, which the window system asks for at a lower priority.
    QMetaObject::invokeMethod(
        q,
        [this] {
            refreshPosted = false;
            refreshPending();
        },
        Qt::QueuedConnection);
}

// Getters and actions call this so that they work on rows matching the table now, instead of
// waiting for the posted refresh.
void TDBGrid::Impl::ensureFresh() {
    if (dirty)
        refresh();
}

void TDBGrid::Impl::refreshPending() {
    // Does nothing when ensureFresh has already read the rows; after a read the viewport repaints
    // with them.
    if (!dirty)
        return;
    refresh();
    q->viewport()->update();
}

// The grid's columns are the table component's fields; the clerk's widths and order stay while the
// fields stay the same.
void TDBGrid::Impl::syncColumns() {
    TTable *t = table();
    const QList<TField *> fields = t ? t->Fields() : QList<TField *>();
    // The columns are kept when there are as many fields as columns and each column's field is
    // still among them. Order is not compared, so a column the clerk moved stays where it was put.
    bool same = fields.size() == columns.size();
    for (int i = 0; same && i < columns.size(); ++i)
        same = columns[i].field && fields.contains(columns[i].field.data());
    if (same)
        return;
    // Otherwise every column starts again at its default width, in the table's field order.
    columns.clear();
    for (TField *field : fields)
        columns.append(Column{field, defaultWidth(field)});
    // The selection is clamped into the new columns; with no fields it becomes 0.
    q->selectedColumn = std::clamp(q->selectedColumn, 0, std::max(0, int(columns.size()) - 1));
}

// Where the current record should stand: where it stood already, one row beyond the top or bottom when
// the cursor stepped out of the rows, else at the cursor's row.
int TDBGrid::Impl::placeOfCurrent(qint64 bookmark, bool inserting) const {
    // The row of the new record, if the rows hold one.
    int newRowAt = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].isNew)
            newRowAt = i;
    // An insert that is already shown stays in its row.
    if (inserting && newRowAt >= 0)
        return newRowAt;
    const int last = rowsThatFit() - 1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].isNew || rows[i].bookmark != bookmark)
            continue;
        // An insert just begun: the new row goes where the record stands, or just below it when
        // appending, and never past the last row that fits.
        if (inserting)
            return std::min(appending ? i + 1 : i, last);
        // Rows below a new record that went away move up into its place.
        return std::min(newRowAt >= 0 && i > newRowAt ? i - 1 : i, last);
    }
    // A step just past the bottom row puts the record in the last row, so the rows move up by one;
    // a step just above the top row puts it in the first row.
    if (bookmark && bookmark == beyondBottom)
        return last;
    if (bookmark && bookmark == beyondTop)
        return 0;
    // Any other move keeps the current row's place on the screen.
    return std::clamp(current, 0, last);
}

// Reads count records with the current one at place (fewer above it near the start of the view, more
// above it near the end so that the rows stay full).
void TDBGrid::Impl::readRows(TTable *t, int place, int count) {
    // One record more each way tells whether the rows reach the ends of the view, and which record
    // comes next beyond them.
    const auto readBefore = [this, t](int wanted) {
        // The list runs nearest first, which the reversed append below relies on. The extra record
        // at its end is the one just above the top row.
        QList<TRecordRow> list = t->RecordsBefore(wanted + 1);
        moreBefore = list.size() > wanted;
        beyondTop = moreBefore ? list.takeLast().Bookmark : 0;
        return list;
    };
    QList<TRecordRow> before = readBefore(place);
    // Example: place 3 of 10 rows reads 3 records before, so 6 are wanted after and 7 are asked
    // for.
    const int wantedAfter = count - 1 - int(before.size());
    QList<TRecordRow> after = t->RecordsAfter(wantedAfter + 1);
    moreAfter = after.size() > wantedAfter;
    beyondBottom = moreAfter ? after.takeLast().Bookmark : 0;
    // Near the end of the view: if only 2 records come after, 3 + 1 + 2 falls short of 10. So 7
    // are read before instead, and the rows are full.
    if (!moreAfter && moreBefore && before.size() + 1 + after.size() < count)
        before = readBefore(count - 1 - int(after.size()));
    // Farthest record first, so the rows run from top to bottom.
    for (auto it = before.crbegin(); it != before.crend(); ++it)
        rows.append(Row{it->Bookmark, it->Values, false});
    const TRecordRow record = t->CurrentRecord();
    current = int(rows.size());
    rows.append(Row{record.Bookmark, record.Values, false});
    for (const TRecordRow &r : after)
        rows.append(Row{r.Bookmark, r.Values, false});
}

// The grid only shows the records: it never waits for a file another program holds locked. It keeps
// the rows it has and reads them again shortly; the clerk's own actions on the table wait and say so.
void TDBGrid::Impl::refresh() {
    // Cleared before the read; a read that meets a lock sets it again, so the retry reads once
    // more.
    dirty = false;
    // The rows as they stand now, put back when the read meets a lock, so the last rows read stay
    // on screen.
    const auto held = std::tuple(rows, current, moreBefore, moreAfter, beyondTop, beyondBottom);
    // While the guard lives, reads do not wait for locks, and FoundLocked tells a locked file
    // apart from other errors.
    const TNoLockWait noWait;
    try {
        readAround();
    } catch (const std::exception &) {
        if (noWait.FoundLocked()) {
            std::tie(rows, current, moreBefore, moreAfter, beyondTop, beyondBottom) = held;
            dirty = true;
            retry->start();
        } else {
            // The error is shown once the action that asked for the rows is over; the rows stay empty.
            rows.clear();
            current = -1;
            // The error goes round the event loop and is raised through DeliverEvent with the grid
            // as target, not out of whatever called refresh.
            QTimer::singleShot(0, q, [error = std::current_exception(), grid = q] {
                DeliverEvent([&error](QObject *) { std::rethrow_exception(error); }, grid);
            });
        }
    }
    // Runs after success and failure alike, so the bars always match the rows held.
    updateScrollBars();
}

void TDBGrid::Impl::readAround() {
    // Columns come first, since the field list may have changed with the table.
    syncColumns();
    TTable *t = table();
    const bool active = t && t->Active();
    const bool inserting = active && t->State() == TDataSetState::dsInsert;
    const qint64 bookmark = active ? t->Bookmark() : 0;
    // Worked out before the rows are cleared, because it looks at the rows last shown.
    const int place = active ? placeOfCurrent(bookmark, inserting) : 0;
    rows.clear();
    current = -1;
    moreBefore = moreAfter = false;
    beyondTop = beyondBottom = 0;
    if (active) {
        const int fit = rowsThatFit();
        // An insert takes one of the rows that fit, leaving one fewer for stored records.
        const int browseRows = inserting ? fit - 1 : fit;
        // With no bookmark (0) nothing is read, and an insert then shows only the new row, at the
        // top.
        if (bookmark && browseRows > 0) {
            // When appending, the new row goes below the record, so the record stands one place
            // higher. Example: 10 rows fit and the place is 9: the record is read into row 8, and
            // the new row takes row 9.
            const int recordPlace = inserting ? std::clamp(appending ? place - 1 : place, 0, browseRows - 1)
                                              : std::clamp(place, 0, browseRows - 1);
            readRows(t, recordPlace, browseRows);
        }
        if (inserting) {
            // With no stored rows the new row comes first. Otherwise it goes at the current
            // record, or just below it when appending.
            const int at = current < 0 ? 0 : appending ? current + 1 : current;
            rows.insert(at, Row{0, {}, true});
            current = at;
        }
    }
}

void TDBGrid::Impl::updateScrollBars() {
    QScrollBar *v = q->verticalScrollBar();
    // The vertical bar has three positions: top when nothing lies above the current record, bottom
    // when nothing lies below it, middle otherwise.
    v->setRange(ScrollTop, ScrollBottom);
    v->setPageStep(1);
    const bool before = current > 0 || moreBefore;
    const bool after = (current >= 0 && current < rows.size() - 1) || moreAfter;
    const int position = !before ? ScrollTop : !after ? ScrollBottom : ScrollMiddle;
    {
        // Blocked so that the new position reaches no slot of the bar, the scroll area's
        // scrollContentsBy among them.
        const QSignalBlocker block(v);
        v->setValue(position);
    }
    QScrollBar *h = q->horizontalScrollBar();
    // Clamped first, since a wider viewport or narrower columns can leave fewer columns to scroll
    // past.
    leftColumn = std::clamp(leftColumn, 0, lastLeftColumn());
    h->setRange(0, lastLeftColumn());
    h->setSingleStep(1);
    // A page step moves as many columns as show whole.
    h->setPageStep(std::max(1, wholeColumnsShown()));
    h->setValue(leftColumn);
}

QString TDBGrid::Impl::cellText(int row, int column) const {
    if (row < 0 || row >= rows.size() || column < 0 || column >= columns.size() || !columns[column].field)
        return {};
    TField *field = columns[column].field;
    TTable *t = table();
    // The current record shows what its buffer holds now: an edit, a new record, a search key.
    if (row == current && t && (IsEditing(t) || t->State() == TDataSetState::dsSetKey))
        return field->AsString();
    // Values are indexed by the table's field order, not by column order, which a moved column
    // changes.
    const qsizetype at = t ? t->Fields().indexOf(field) : -1;
    if (at < 0 || at >= rows[row].values.size())
        return {};
    return field->TextOf(rows[row].values[at]);
}

// Key and mouse actions come from Qt: their errors go to the error box, never through Qt.
void TDBGrid::Impl::guarded(const std::function<void()> &action) {
    DeliverEvent([&action](QObject *) { action(); }, q);
}

void TDBGrid::Impl::moveBy(int delta) {
    TTable *t = table();
    if (!t || !t->Active())
        return;
    // Typed text goes into the record before the cursor leaves it.
    commitEditor();
    hideEditor();
    // One step at a time, stopping once Eof or Bof holds; a page up with 3 records above takes at
    // most 3 steps.
    for (int i = 0; i < delta && !t->Eof(); ++i)
        t->Next();
    for (int i = 0; i > delta && !t->Bof(); --i)
        t->Prior();
}

void TDBGrid::Impl::nextRow() {
    TTable *t = table();
    if (!t || !t->Active())
        return;
    // A new record counts as untouched when neither its buffer nor the editor holds a change.
    if (t->State() == TDataSetState::dsInsert && !t->Modified() && !editorModified()) {
        // An untouched new record at the end stays; one in the middle is let go.
        if (appending)
            return;
        hideEditor();
        t->Cancel();
        return;
    }
    commitEditor();
    hideEditor();
    t->Next();
    // Down past the last record starts a new one.
    if (t->Eof() && has(dgEditing))
        insertRecord(true);
}

void TDBGrid::Impl::priorRow() {
    TTable *t = table();
    if (!t || !t->Active())
        return;
    // Up drops an untouched new record whether it was appended or not.
    if (t->State() == TDataSetState::dsInsert && !t->Modified() && !editorModified()) {
        hideEditor();
        t->Cancel();
        return;
    }
    commitEditor();
    hideEditor();
    t->Prior();
}

void TDBGrid::Impl::selectColumn(int column) {
    if (columns.isEmpty())
        return;
    // Requests out of range are clamped, so Left on the first column and Right on the last stay
    // where they are.
    column = std::clamp(column, 0, int(columns.size()) - 1);
    if (column != q->selectedColumn) {
        // The editor's text goes to the old column's field before the selection moves.
        commitEditor();
        hideEditor();
        q->selectedColumn = column;
    }
    // The selected column comes into view whole, the columns moving by whole columns.
    if (column < leftColumn)
        leftColumn = column;
    // Scrolls right one column at a time until the column's right edge fits, or until it is the
    // first column shown. Example: viewport 150, indicator 12, widths 50, 60 and 70. Selecting
    // column 2 (right edge 194) moves leftColumn to 1 (right edge 143).
    while (leftColumn < column && columnLeft(column) + columns[column].width > q->viewport()->width())
        ++leftColumn;
    updateScrollBars();
    q->viewport()->update();
}

// Tab moves cell by cell and on to the next record; at either end of the table the focus moves on.
void TDBGrid::Impl::tabForward(bool forward) {
    TTable *t = table();
    const int last = int(columns.size()) - 1;
    if (forward && q->selectedColumn < last) {
        selectColumn(q->selectedColumn + 1);
        return;
    }
    if (!forward && q->selectedColumn > 0) {
        selectColumn(q->selectedColumn - 1);
        return;
    }
    // The end test below needs rows that are fresh.
    ensureFresh();
    // Going forward stops at the last record only without dgEditing; with it, nextRow goes on past
    // the end into a new record. Going backward stops at the first record.
    const bool atEnd =
        !t || !t->Active() ||
        (forward ? !moreAfter && current >= rows.size() - 1 && !has(dgEditing) : !moreBefore && current <= 0);
    if (atEnd) {
        commitEditor();
        hideEditor();
        // The grid's own Tab leaves it: the focus moves to the next or previous control of the
        // window.
        q->focusNextPrevChild(forward);
        return;
    }
    // The next record is entered at its first cell going forward, and the previous one at its last
    // cell going back.
    if (forward) {
        nextRow();
        selectColumn(0);
    } else {
        priorRow();
        selectColumn(last);
    }
}

void TDBGrid::Impl::insertRecord(bool atEnd) {
    TTable *t = table();
    if (!t || !t->Active() || !has(dgEditing))
        return;
    commitEditor();
    hideEditor();
    // Rows are read before Insert, so current still marks the record the insert starts from.
    ensureFresh();
    // A new record with no rows shown counts as appended.
    appending = atEnd || current < 0;
    t->Insert();
}

// Ctrl+Delete acts on an open table that holds a record, and asks first with dgConfirmDelete; a table
// closed while the box was open answers with its own error.
void TDBGrid::Impl::deleteRecord() {
    // A QPointer: if the table object is destroyed while the confirmation box is open, it reads
    // null and nothing is deleted.
    QPointer<TTable> t = table();
    if (!t || !t->Active() || t->IsEmpty())
        return;
    if (has(dgConfirmDelete) && !TMessageBox::ConfirmDelete())
        return;
    // The editor's text is dropped, not written, since the record is going.
    hideEditor();
    if (t)
        t->Delete();
}

// Esc drops what the cell editor holds; with nothing typed there, the record's edit or the new record.
void TDBGrid::Impl::escape() {
    TTable *t = table();
    // First Esc: the editor gets the field's text back and closes, and the record stays in its
    // edit state.
    if (editorModified()) {
        editor->setText(editorOriginal);
        hideEditor();
        return;
    }
    hideEditor();
    if (IsEditing(t))
        t->Cancel();
}

void TDBGrid::Impl::showEditor(const QString *typed) {
    TTable *t = table();
    // Reads the rows first, so the state and the selected column are current.
    ensureFresh();
    if (!t || !t->Active() || !has(dgEditing) || columns.isEmpty())
        return;
    TField *field = columns[q->selectedColumn].field;
    if (!field)
        return;
    // Opening the editor puts a browsed record into edit state.
    if (!IsEditing(t)) {
        appending = true; // an empty table starts a new record here
        t->Edit();
    }
    // Read again after Edit, so the current row matches the record now in edit.
    ensureFresh();
    // The buffer's text becomes the baseline that editorModified compares against.
    editorOriginal = field->AsString();
    // The same limit as the data edit: a sized text field's size, otherwise the line edit's
    // default of 32767.
    editor->setMaxLength(field->DataType() == TFieldType::ftString && field->Size() > 0 ? field->Size() : 32767);
    editor->setFont(q->font());
    editor->setAlignment(RightAligned(field) ? Qt::AlignRight : Qt::AlignLeft);
    // A typed first character replaces the cell's text. F2 and a double-click keep the text, all
    // of it selected.
    editor->setText(typed ? *typed : editorOriginal);
    if (!typed)
        editor->selectAll();
    placeEditor();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

void TDBGrid::Impl::placeEditor() {
    if (editor->isHidden())
        return;
    const QRect cell = cellRect(current, q->selectedColumn);
    if (cell.isEmpty()) {
        // Moved off-screen instead of hidden, so a cell scrolled out of view keeps its editor,
        // text and focus.
        editor->setGeometry(-1000, -1000, 10, 10);
        return;
    }
    // One pixel in from the cell's top and left edges.
    editor->setGeometry(cell.adjusted(1, 1, 0, 0));
}

// The editor's text goes into the field of the record being edited.
void TDBGrid::Impl::commitEditor() {
    if (!editorModified())
        return;
    TTable *t = table();
    // Nothing is written unless the table is in edit or insert state.
    if (!IsEditing(t) || columns.isEmpty() || !columns[q->selectedColumn].field)
        return;
    // SetAsString may throw on a text the field cannot take. editorOriginal then keeps its old
    // value, so the text still counts as changed.
    columns[q->selectedColumn].field->SetAsString(editor->text());
    // The new baseline stops a second commit from writing the same text again.
    editorOriginal = editor->text();
}

void TDBGrid::Impl::hideEditor() {
    if (editor->isHidden())
        return;
    // When the editor had the focus it goes back to the grid, so keys keep reaching the grid.
    const bool hadFocus = editor->hasFocus();
    // Hiding never writes the text; callers that want it kept commit first.
    editor->hide();
    editorOriginal.clear();
    if (hadFocus)
        q->setFocus(Qt::OtherFocusReason);
    q->viewport()->update();
}

// The focus went to another control of the window: a new record nobody typed into is dropped
// (dgCancelOnExit), otherwise the editor's text is kept in the record.
void TDBGrid::Impl::focusLeft(QWidget *now) {
    // Nothing to do when the focus went nowhere (another application), stayed in the grid or its
    // editor, or moved to another window such as a dialog.
    if (!now || now == q || now == editor || now->window() != q->window())
        return;
    TTable *t = table();
    // Errors from the write are reported like those of the clerk's other actions.
    guarded([&] {
        if (has(dgCancelOnExit) && t && t->State() == TDataSetState::dsInsert && !t->Modified() && !editorModified()) {
            hideEditor();
            t->Cancel();
            return;
        }
        commitEditor();
        if (!editor->isHidden()) {
            // The editor is closed here directly, and the focus stays where it went.
            editor->hide();
            editorOriginal.clear();
        }
    });
}

bool TDBGrid::Impl::handleKey(QKeyEvent *event) {
    // Only Shift, Ctrl and Alt count; the keypad flag and any others are ignored.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mods & Qt::ControlModifier;
    const bool editing = !editor->isHidden();
    switch (event->key()) {
    case Qt::Key_Up:
        guarded([this] { priorRow(); });
        return true;
    case Qt::Key_Down:
        guarded([this] { nextRow(); });
        return true;
    case Qt::Key_PageUp:
        // A page is as many records as there are rows that fit.
        guarded([this] { moveBy(-rowsThatFit()); });
        return true;
    case Qt::Key_PageDown:
        guarded([this] { moveBy(rowsThatFit()); });
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Ctrl+Home and Ctrl+End go to the first and the last record.
        if (ctrl) {
            const bool first = event->key() == Qt::Key_Home;
            guarded([this, first] {
                TTable *t = table();
                if (!t || !t->Active())
                    return;
                commitEditor();
                hideEditor();
                first ? t->First() : t->Last();
            });
            return true;
        }
        // Plain Home, End, Left and Right move an open editor's cursor. With no editor open they
        // move between columns.
        if (editing)
            return false;
        guarded([this, event] { selectColumn(event->key() == Qt::Key_Home ? 0 : int(columns.size()) - 1); });
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (editing)
            return false;
        guarded([this, event] { selectColumn(q->selectedColumn + (event->key() == Qt::Key_Left ? -1 : 1)); });
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Without dgTabs, or with Ctrl held, Tab goes on to the window as its focus key.
        if (!has(dgTabs) || ctrl)
            return false;
        // Shift+Tab arrives either as Backtab or as Tab with Shift; both go backward.
        guarded(
            [this, event] { tabForward(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier)); });
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!editing)
            return false; // the window's default button
        // Enter writes the editor's text into the field and closes the editor.
        guarded([this] {
            commitEditor();
            hideEditor();
        });
        return true;
    case Qt::Key_Escape:
        if (!editing && !IsEditing(table()))
            return false; // the window's cancel button
        guarded([this] { escape(); });
        return true;
    case Qt::Key_Insert:
        // Only a plain Insert starts a new record, at the current record.
        if (mods != Qt::NoModifier || !has(dgEditing))
            return false;
        guarded([this] { insertRecord(false); });
        return true;
    case Qt::Key_Delete:
        // A plain Delete belongs to the editor's text; Ctrl+Delete deletes the record.
        if (!ctrl)
            return false;
        guarded([this] { deleteRecord(); });
        return true;
    case Qt::Key_F2:
        if (!has(dgEditing))
            return false;
        guarded([this] {
            // F2 on an editor that is already open changes nothing.
            if (editor->isHidden())
                showEditor(nullptr);
        });
        return true;
    default:
        break;
    }
    return false;
}

void TDBGrid::Impl::paint(QPainter &p) {
    const QRect area = q->viewport()->rect();
    p.fillRect(area, q->palette().color(QPalette::Base));
    const QColor face = q->palette().color(QPalette::Button);
    const int indicator = indicatorWidth();
    const int pitch = rowPitch();
    const int titleRows = titlePitch();
    // The selection shows only while the grid or its editor has the focus, unless
    // dgAlwaysShowSelection is set.
    const bool showSelection = q->hasFocus() || editor->hasFocus() || has(dgAlwaysShowSelection);
    TTable *t = table();

    // Titles and cells scroll sideways; the indicator column stays.
    p.save();
    // The clip stays right of the indicator, which is drawn after the restore.
    p.setClipRect(QRect(indicator, 0, std::max(0, area.width() - indicator), area.height()));
    for (int c = leftColumn; c < columns.size(); ++c) {
        const int left = columnLeft(c);
        const int width = columns[c].width;
        // Columns lie left to right, so the first one starting past the right edge ends the loop.
        if (left > area.width())
            break;
        TField *field = columns[c].field;
        if (has(dgTitles)) {
            // The title cell also covers the column's line.
            const QRect title(left, 0, width + lineWidth(), titleRows);
            DrawFixedCell(p, title.adjusted(0, 0, -1, -1), face);
            p.setFont(q->titleFont.ToQFont());
            p.setPen(q->titleFont.Color);
            if (field)
                p.drawText(title.adjusted(CellMargin, 0, -CellMargin, -1), Qt::AlignLeft | Qt::AlignVCenter,
                           field->DisplayLabel());
        }
        p.setFont(q->font());
        for (int r = 0; r < rows.size(); ++r) {
            const QRect cell(left, titleRows + r * pitch, width, rowHeight());
            // Only the selected cell of the current row is highlighted, not the whole row.
            const bool selected = r == current && c == q->selectedColumn && showSelection;
            if (selected)
                p.fillRect(cell, q->palette().color(QPalette::Highlight));
            p.setPen(selected ? q->palette().color(QPalette::HighlightedText) : q->palette().color(QPalette::Text));
            if (field)
                p.drawText(cell.adjusted(CellMargin, 0, -CellMargin, 0),
                           (RightAligned(field) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, cellText(r, c));
        }
        if (has(dgColLines)) {
            p.setPen(LineColour);
            const int x = left + width;
            // The column line runs from below the titles to the last row shown, not down the empty
            // space below it.
            p.drawLine(x, titleRows, x, titleRows + int(rows.size()) * pitch - 1);
        }
    }
    if (has(dgRowLines)) {
        p.setPen(LineColour);
        // Row lines stop at the last column's right edge or at the viewport's, whichever is
        // nearer.
        const int right = std::min(area.width(), columnLeft(int(columns.size())));
        for (int r = 0; r < rows.size(); ++r) {
            const int y = titleRows + r * pitch + rowHeight();
            p.drawLine(indicator, y, right, y);
        }
    }
    p.restore();

    // Drawn outside the clip, so the indicator stays in place while the columns scroll.
    if (has(dgIndicator)) {
        if (has(dgTitles))
            DrawFixedCell(p, QRect(0, 0, indicator, titleRows).adjusted(0, 0, -1, -1), face);
        for (int r = 0; r < rows.size(); ++r) {
            // Each indicator cell spans the row's full pitch, its row line included.
            const QRect cell(0, titleRows + r * pitch, indicator, pitch);
            DrawFixedCell(p, cell.adjusted(0, 0, -1, -1), face);
            // Only the current row carries a mark.
            if (r != current || !t)
                continue;
            const TDataSetState state = t->State();
            DrawIndicator(p, cell,
                          state == TDataSetState::dsInsert ? Mark::Inserting
                          : state == TDataSetState::dsEdit ? Mark::Editing
                                                           : Mark::Current);
        }
    }
}

TDBGrid::TDBGrid(QWidget *parent, const QString &name)
    : TWinControl<QAbstractScrollArea>(parent, name), d(new Impl(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // Always shown, since the vertical bar only tells where the current record stands.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Mouse tracking lets mouseMoveEvent show the resize cursor without a button held down.
    viewport()->setMouseTracking(true);
    // The bar's actions move the table's cursor; the bar itself never scrolls the rows.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        d->guarded([this, action] {
            TTable *t = d->table();
            if (!t || !t->Active())
                return;
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                d->moveBy(1);
                break;
            case QAbstractSlider::SliderSingleStepSub:
                d->moveBy(-1);
                break;
            case QAbstractSlider::SliderPageStepAdd:
                d->moveBy(d->rowsThatFit());
                break;
            case QAbstractSlider::SliderPageStepSub:
                d->moveBy(-d->rowsThatFit());
                break;
            case QAbstractSlider::SliderToMinimum:
                t->First();
                break;
            case QAbstractSlider::SliderToMaximum:
                t->Last();
                break;
            case QAbstractSlider::SliderMove: {
                const int position = verticalScrollBar()->sliderPosition();
                d->commitEditor();
                d->hideEditor();
                // A slider drag acts only at the ends, ScrollTop and ScrollBottom, going to First
                // or Last. The positions between them move nothing, so a drag to the middle snaps
                // back below.
                if (position <= ScrollTop)
                    t->First();
                else if (position >= ScrollBottom)
                    t->Last();
                break;
            }
            default:
                break;
            }
        });
        // The rows are read now, not at the posted refresh, so the bar shows where the record
        // stands once the action is over.
        d->ensureFresh();
        d->updateScrollBars();
        // Qt applies the slider position after this signal returns. Setting it back to the value
        // keeps the slider at the three-position indicator.
        verticalScrollBar()->setSliderPosition(verticalScrollBar()->value());
    });
    // Every focus change in the application arrives here; only one away from the grid or its
    // editor matters.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && (old == this || old == d->editor))
            d->focusLeft(now);
    });
}

TDBGrid::~TDBGrid() {
    // The grid alone owns Impl.
    delete d;
}

void TDBGrid::SetDataSource(TDataSource *source) {
    if (dataSource == source)
        return;
    // Drops every connection from the old source to the grid.
    if (dataSource)
        disconnect(dataSource, nullptr, this, nullptr);
    // The editor's text belonged to the old table's field and is dropped without being written.
    d->hideEditor();
    dataSource = source;
    if (dataSource) {
        connect(dataSource, &TDataSource::DataChange, this, [this] { d->invalidate(); });
        connect(dataSource, &TDataSource::StateChange, this, [this] {
            // A post or cancel made elsewhere ends the record's edit, and the editor closes with
            // it.
            if (!IsEditing(d->table()))
                d->hideEditor();
            d->invalidate();
        });
        // UpdateData only repaints, since the cells of a record in edit read its buffer when they
        // are painted.
        connect(dataSource, &TDataSource::UpdateData, viewport(), qOverload<>(&QWidget::update));
    }
    d->invalidate();
}

void TDBGrid::SetOptions(TDBGridOptions value) {
    // XOR keeps only the flags that differ: turning on dgRowLines alone sets layoutChanged, while
    // turning on dgTabs does not.
    const bool layoutChanged = ((options ^ value) & (dgTitles | dgIndicator | dgColLines | dgRowLines)) != 0;
    options = value;
    if (!(options & dgEditing) && !d->editor->isHidden()) {
        // The editor's text stays in the record, posted or not as the record is; a text the field
        // cannot take is dropped here, so that the caller's steps (a window shutting its edit lock)
        // all run.
        try {
            d->commitEditor();
        } catch (const std::exception &) {
        }
        d->hideEditor();
    }
    if (layoutChanged)
        d->columns.clear(); // widths follow the title font and lines
    d->invalidate();
}

void TDBGrid::SetTitleFont(const TFont &font) {
    titleFont = font;
    // Widths depend on the title font, so the columns are rebuilt, and the clerk's widths and
    // order are lost.
    d->columns.clear();
    d->invalidate();
}

int TDBGrid::VisibleRowCount() const {
    // Getters read the rows at once instead of waiting for the posted refresh.
    d->ensureFresh();
    return int(d->rows.size());
}

int TDBGrid::CurrentRow() const {
    d->ensureFresh();
    return d->current;
}

void TDBGrid::SetSelectedIndex(int column) {
    d->ensureFresh();
    if (d->columns.isEmpty()) {
        // With no columns yet, the index is kept as asked; syncColumns clamps it once fields
        // arrive.
        selectedColumn = std::max(0, column);
        return;
    }
    d->selectColumn(column);
}

QString TDBGrid::CellText(int row, int column) const {
    d->ensureFresh();
    return d->cellText(row, column);
}

QString TDBGrid::ColumnTitle(int column) const {
    d->ensureFresh();
    if (column < 0 || column >= d->columns.size() || !d->columns[column].field)
        return {};
    return d->columns[column].field->DisplayLabel();
}

int TDBGrid::ColumnCount() const {
    d->ensureFresh();
    return int(d->columns.size());
}

int TDBGrid::ColumnWidth(int column) const {
    d->ensureFresh();
    return column >= 0 && column < d->columns.size() ? d->columns[column].width : 0;
}

QRect TDBGrid::CellRect(int row, int column) const {
    d->ensureFresh();
    return d->cellRect(row, column);
}

bool TDBGrid::EditorMode() const {
    // No refresh is needed, because whether the editor is open is not part of the rows.
    return !d->editor->isHidden();
}

void TDBGrid::paintEvent(QPaintEvent *) {
    QPainter p(viewport());
    // Paint shows the rows as held. placeEditor then keeps the editor over the selected cell after
    // any change of layout.
    d->paint(p);
    d->placeEditor();
}

void TDBGrid::keyPressEvent(QKeyEvent *event) {
    // Navigation keys go first; whatever is left goes to the editor or opens it.
    if (d->handleKey(event))
        return;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!d->editor->isHidden()) {
        // A key that reaches the grid while its editor is open is the editor's, once. A key the editor
        // leaves comes back up here on its way to the window, and goes on from here.
        if (d->forwardingKey || d->editor->hasFocus()) {
            event->ignore();
            return;
        }
        d->forwardingKey = true;
        // Sent straight to the editor; the flag stops it from being sent again when it bubbles
        // back up.
        QApplication::sendEvent(d->editor, event);
        d->forwardingKey = false;
        event->accept(); // the editor's parents, this grid's included, have seen it already
        return;
    }
    const QString typed = event->text();
    // The first character, whole even outside the basic plane.
    if ((options & dgEditing) && plain && !typed.isEmpty() && QChar::isPrint(typed.toUcs4().constFirst())) {
        // A printable character opens the editor with that character as its text.
        d->guarded([this, &typed] { d->showEditor(&typed); });
        return;
    }
    // Any other key goes on to the parent.
    event->ignore();
}

void TDBGrid::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // Rows and columns must match the table before the press is mapped onto them.
    d->ensureFresh();
    const int row = d->rowAt(at.y());
    const int column = d->columnAt(at.x());
    // A press in the title row starts a drag and never moves the record.
    if (row == -1) {
        if (!(options & dgColumnResize) || column < 0)
            return;
        const int right = d->columnLeft(column) + d->columns[column].width;
        // The border left of the column is the previous column's right edge. The first column has
        // none, and -1000 keeps the test from matching.
        const int previousRight = column > 0 ? d->columnLeft(column) - d->lineWidth() : -1000;
        d->dragStartX = at.x();
        // Within ResizeGrip pixels of either border, the press resizes the column left of that
        // border; elsewhere it picks the column up to move it. Example: with the right edge at 73,
        // a press at x 71 resizes this column.
        if (std::abs(at.x() - right) <= ResizeGrip || std::abs(at.x() - previousRight) <= ResizeGrip) {
            d->drag = Impl::Drag::Resize;
            d->dragColumn = std::abs(at.x() - right) <= ResizeGrip ? column : column - 1;
            d->dragStartWidth = d->columns[d->dragColumn].width;
        } else {
            d->drag = Impl::Drag::Move;
            d->dragColumn = column;
        }
        return;
    }
    // Below the last row nothing happens.
    if (row < 0)
        return;
    setFocus(Qt::MouseFocusReason);
    d->guarded([this, row, column] {
        TTable *t = d->table();
        if (!t || !t->Active())
            return;
        const Impl::Row &target = d->rows[row];
        // A click on the current row, or on the new record, only picks a column.
        if (row != d->current && !target.isNew) {
            d->commitEditor();
            d->hideEditor();
            // When GotoBookmark fails, the selected column stays as it was too.
            if (!t->GotoBookmark(target.bookmark))
                return;
        }
        if (column >= 0)
            d->selectColumn(column);
    });
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    const QPoint at = event->position().toPoint();
    // Only a double-click on a data row with dgEditing opens the editor; the press before it has
    // already moved to that row.
    if (d->rowAt(at.y()) < 0 || !(options & dgEditing))
        return;
    d->guarded([this] {
        if (d->editor->isHidden())
            d->showEditor(nullptr);
    });
}

void TDBGrid::mouseMoveEvent(QMouseEvent *event) {
    const QPoint at = event->position().toPoint();
    if (d->drag == Impl::Drag::Resize) {
        // Example: start width 60, pressed at x 120, pointer now at 135, giving width 75. A drag
        // far to the left stops at 8.
        d->columns[d->dragColumn].width = std::max(MinColumnWidth, d->dragStartWidth + at.x() - d->dragStartX);
        d->updateScrollBars();
        viewport()->update();
        return;
    }
    // Hover feedback comes only without a drag and with dgColumnResize.
    if (d->drag != Impl::Drag::None || !(options & dgColumnResize))
        return;
    // Over a column border of the title row the pointer shows that the column can be widened.
    const int column = d->columnAt(at.x());
    bool onBorder = false;
    if (d->rowAt(at.y()) == -1 && column >= 0) {
        const int right = d->columnLeft(column) + d->columns[column].width;
        onBorder = std::abs(at.x() - right) <= ResizeGrip ||
                   (column > 0 && std::abs(at.x() - d->columnLeft(column) + d->lineWidth()) <= ResizeGrip);
    }
    if (onBorder)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
}

void TDBGrid::mouseReleaseEvent(QMouseEvent *event) {
    if (d->drag == Impl::Drag::Move) {
        const int target = d->columnAt(event->position().toPoint().x());
        // Dropped on another column: the column moves to that column's place, in the grid only,
        // and the table's fields keep their order.
        if (target >= 0 && target != d->dragColumn) {
            const TField *selected = d->columns[selectedColumn].field;
            d->columns.move(d->dragColumn, target);
            // The selection follows its field to the field's new column index.
            for (int i = 0; i < d->columns.size(); ++i)
                if (d->columns[i].field == selected)
                    selectedColumn = i;
            d->updateScrollBars();
            d->placeEditor();
            viewport()->update();
        }
    }
    // Every release ends any drag.
    d->drag = Impl::Drag::None;
    d->dragColumn = -1;
}

void TDBGrid::focusInEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusInEvent(event);
    // Repaints, because the selection shows or hides with the focus.
    viewport()->update();
}

void TDBGrid::focusOutEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TDBGrid::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes how many rows fit, so the rows are read again.
    d->invalidate();
}

void TDBGrid::scrollContentsBy(int, int) {
    // The horizontal bar counts whole columns, so the pixel offsets passed in are not used.
    d->leftColumn = horizontalScrollBar()->value();
    d->placeEditor();
    viewport()->update();
}

void TDBGrid::wheelEvent(QWheelEvent *event) {
    // One wheel notch is 120 units. Smaller deltas give no steps and are ignored. Turning the
    // wheel up (a positive delta) moves to prior records.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    d->guarded([this, steps] { d->moveBy(-steps); });
    event->accept();
}

bool TDBGrid::event(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        d->columns.clear(); // widths are characters of the cell font
        d->invalidate();
    }
    // With dgTabs the grid keeps Tab for itself.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // QWidget::event would otherwise use Tab to move the focus before keyPressEvent ever saw
        // it.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (options & dgTabs)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool TDBGrid::eventFilter(QObject *watched, QEvent *event) {
    if (watched == d->editor && event->type() == QEvent::KeyPress) {
        // Keys the grid takes never reach the editor.
        if (d->handleKey(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ================================================================================================ navigator

namespace {

// The buttons from left to right, and the index into buttons for each kind.
constexpr TNavigateBtn ButtonOrder[] = {nbFirst,  nbPrior, nbNext, nbLast,   nbInsert,
                                        nbDelete, nbEdit,  nbPost, nbCancel, nbRefresh};

// Gives each button its object name.
const char *ButtonName(TNavigateBtn button) {
    switch (button) {
    case nbFirst:
        return "First";
    case nbPrior:
        return "Prior";
    case nbNext:
        return "Next";
    case nbLast:
        return "Last";
    case nbInsert:
        return "Insert";
    case nbDelete:
        return "Delete";
    case nbEdit:
        return "Edit";
    case nbPost:
        return "Post";
    case nbCancel:
        return "Cancel";
    case nbRefresh:
        return "Refresh";
    }
    return "";
}

// Our own small black glyphs, drawn on a 15 x 15 square; the disabled look is derived from them.
QIcon ButtonGlyph(TNavigateBtn button) {
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    // A solid triangle between a base at x baseX, running from y 3 to 11, and a tip at (tipX, 7).
    // A tip left of the base points left.
    const auto triangle = [&p](int tipX, int baseX) {
        p.drawPolygon(QPolygon({QPoint(baseX, 3), QPoint(tipX, 7), QPoint(baseX, 11)}));
    };
    switch (button) {
    case nbFirst:
        p.fillRect(3, 3, 2, 9, Qt::black);
        triangle(6, 10);
        break;
    case nbPrior:
        triangle(5, 9);
        break;
    case nbNext:
        triangle(9, 5);
        break;
    case nbLast:
        triangle(8, 4);
        p.fillRect(10, 3, 2, 9, Qt::black);
        break;
    case nbInsert:
        p.fillRect(3, 6, 9, 3, Qt::black);
        p.fillRect(6, 3, 3, 9, Qt::black);
        break;
    case nbDelete:
        p.fillRect(3, 6, 9, 3, Qt::black);
        break;
    case nbEdit:
        p.drawPolygon(QPolygon({QPoint(3, 10), QPoint(7, 4), QPoint(11, 10)}));
        break;
    case nbPost:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygon({QPoint(3, 7), QPoint(6, 10), QPoint(12, 4)}));
        break;
    case nbCancel:
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
        break;
    case nbRefresh: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 2));
        // Qt arc angles are sixteenths of a degree: the arc starts at the top and runs 270 degrees
        // counter-clockwise, with the arrowhead at its start.
        p.drawArc(QRect(3, 3, 9, 9), 90 * 16, 270 * 16);
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(7, 1), QPoint(10, 3), QPoint(7, 5)}));
        break;
    }
    }
    return QIcon(pixmap);
}

} // namespace

TDBNavigator::TDBNavigator(QWidget *parent, const QString &name) : TControl<QWidget>(parent, name) {
    for (int i = 0; i < ButtonCount; ++i) {
        const TNavigateBtn kind = ButtonOrder[i];
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(ButtonName(kind)));
        // A press leaves the keyboard focus in the control that had it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        button->setIcon(ButtonGlyph(kind));
        button->setIconSize(QSize(15, 15));
        connect(button, &QToolButton::clicked, this,
                [this, kind] { DeliverEvent([this, kind](QObject *) { BtnClick(kind); }, this); });
        // buttons[i] is paired with ButtonOrder[i].
        buttons[size_t(i)] = button;
    }
    arrangeButtons();
    // The buttons start laid out, with the states they have when there is no table.
    updateButtons();
}

TTable *TDBNavigator::table() const {
    return dataSource ? dataSource->DataSet() : nullptr;
}

void TDBNavigator::SetDataSource(TDataSource *source) {
    if (dataSource == source)
        return;
    if (dataSource)
        disconnect(dataSource, nullptr, this, nullptr);
    dataSource = source;
    if (dataSource) {
        // The button states follow every data and state change of the table.
        connect(dataSource, &TDataSource::DataChange, this, &TDBNavigator::updateButtons);
        connect(dataSource, &TDataSource::StateChange, this, &TDBNavigator::updateButtons);
    }
    updateButtons();
}

void TDBNavigator::SetVisibleButtons(TButtonSet set) {
    visibleButtons = set;
    arrangeButtons();
}

// The shown buttons share the navigator's width, from left to right.
void TDBNavigator::arrangeButtons() {
    int shown = 0;
    for (int i = 0; i < ButtonCount; ++i)
        if (visibleButtons & ButtonOrder[i])
            ++shown;
    // An integer share: 205 pixels over 10 shown buttons gives 20 each and leaves 5 blank at the
    // right.
    const int width = shown ? this->width() / shown : 0;
    int x = 0;
    for (int i = 0; i < ButtonCount; ++i) {
        QToolButton *button = buttons[size_t(i)];
        const bool visible = visibleButtons & ButtonOrder[i];
        button->setVisible(visible);
        if (!visible)
            continue;
        button->setGeometry(x, 0, width, height());
        x += width;
    }
}

// Each button is enabled when its action makes sense for the table as it stands. Only a look: a file
// another program holds locked is not waited for.
void TDBNavigator::updateButtons() {
    const TNoLockWait noWait;
    try {
        enableButtons();
    } catch (const std::exception &) {
        // The table could not be read: nothing to act on; the table's own action reports the error. A
        // locked file is no reason to change them: the clerk's press waits for it.
        if (noWait.FoundLocked())
            return;
        // Any other read error leaves every button disabled.
        for (QToolButton *button : buttons)
            button->setEnabled(false);
    }
}

void TDBNavigator::enableButtons() {
    const TTable *t = table();
    const bool active = t && t->Active();
    const bool editing = IsEditing(t);
    // A closed table counts as empty.
    const bool empty = !active || t->IsEmpty();
    const bool browsing = active && !editing;
    // All states are worked out before any is applied, so a read that throws partway leaves the
    // buttons as they were.
    std::array<bool, ButtonCount> enabledNow{};
    for (int i = 0; i < ButtonCount; ++i) {
        bool enabled = false;
        switch (ButtonOrder[i]) {
        case nbFirst:
        case nbPrior:
            // Moving needs a browsed record that is not already at that end.
            enabled = browsing && !t->Bof();
            break;
        case nbNext:
        case nbLast:
            enabled = browsing && !t->Eof();
            break;
        case nbInsert:
            enabled = active;
            break;
        case nbDelete:
            enabled = active && !empty;
            break;
        case nbEdit:
            enabled = browsing && !empty;
            break;
        case nbPost:
        case nbCancel:
            enabled = editing;
            break;
        case nbRefresh:
            enabled = active;
            break;
        }
        enabledNow[size_t(i)] = enabled;
    }
    for (int i = 0; i < ButtonCount; ++i)
        buttons[size_t(i)]->setEnabled(enabledNow[size_t(i)]);
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
    QPointer<TTable> t = table();
    // BtnClick is public, so it checks what a button press would already imply: an enabled
    // navigator, a shown button and an open table.
    if (!isEnabled() || !(visibleButtons & button) || !t || !t->Active())
        return;
    switch (button) {
    case nbFirst:
        t->First();
        break;
    case nbPrior:
        t->Prior();
        break;
    case nbNext:
        t->Next();
        break;
    case nbLast:
        t->Last();
        break;
    case nbInsert:
        t->Insert();
        break;
    case nbDelete:
        if (t->IsEmpty() || !TMessageBox::ConfirmDelete())
            return;
        // The box took the activation: whatever that closed, the table says so.
        if (t)
            t->Delete();
        break;
    case nbEdit:
        t->Edit();
        break;
    case nbPost:
        t->Post();
        break;
    case nbCancel:
        t->Cancel();
        break;
    case nbRefresh:
        t->Refresh();
        break;
    }
}

QWidget *TDBNavigator::Button(TNavigateBtn button) const {
    // nullptr for a kind that is not in ButtonOrder.
    for (int i = 0; i < ButtonCount; ++i)
        if (ButtonOrder[i] == button)
            return buttons[size_t(i)];
    return nullptr;
}

void TDBNavigator::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The shown buttons share the new width.
    arrangeButtons();
}
