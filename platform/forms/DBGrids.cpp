#include "platform/forms/DBGrids.h"

#include "platform/db/DB.h"

// Interim skeleton: the real grid lands with the data-aware controls.
struct TDBGrid::Impl {};

TDBGrid::TDBGrid(QWidget *parent, const QString &name) : TWinControl<QAbstractScrollArea>(parent, name), d(new Impl) {}
TDBGrid::~TDBGrid() { delete d; }
void TDBGrid::SetDataSource(TDataSource *source) { dataSource = source; }
void TDBGrid::SetOptions(TDBGridOptions value) { options = value; }
void TDBGrid::SetTitleFont(const TFont &font) { titleFont = font; }
int TDBGrid::VisibleRowCount() const { return 0; }
int TDBGrid::CurrentRow() const { return -1; }
void TDBGrid::SetSelectedIndex(int column) { selectedColumn = column; }
QString TDBGrid::CellText(int, int) const { return {}; }
QString TDBGrid::ColumnTitle(int) const { return {}; }
int TDBGrid::ColumnCount() const { return 0; }
int TDBGrid::ColumnWidth(int) const { return 0; }
void TDBGrid::paintEvent(QPaintEvent *event) { QAbstractScrollArea::paintEvent(event); }
void TDBGrid::keyPressEvent(QKeyEvent *event) { QAbstractScrollArea::keyPressEvent(event); }
void TDBGrid::mousePressEvent(QMouseEvent *event) { QAbstractScrollArea::mousePressEvent(event); }
void TDBGrid::mouseDoubleClickEvent(QMouseEvent *event) { QAbstractScrollArea::mouseDoubleClickEvent(event); }
void TDBGrid::mouseMoveEvent(QMouseEvent *event) { QAbstractScrollArea::mouseMoveEvent(event); }
void TDBGrid::mouseReleaseEvent(QMouseEvent *event) { QAbstractScrollArea::mouseReleaseEvent(event); }
void TDBGrid::focusInEvent(QFocusEvent *event) { QAbstractScrollArea::focusInEvent(event); }
void TDBGrid::focusOutEvent(QFocusEvent *event) { QAbstractScrollArea::focusOutEvent(event); }
void TDBGrid::resizeEvent(QResizeEvent *event) { QAbstractScrollArea::resizeEvent(event); }
void TDBGrid::scrollContentsBy(int dx, int dy) { QAbstractScrollArea::scrollContentsBy(dx, dy); }

TDBNavigator::TDBNavigator(QWidget *parent, const QString &name) : TControl<QWidget>(parent, name) {}
void TDBNavigator::SetDataSource(TDataSource *source) { dataSource = source; }
void TDBNavigator::SetVisibleButtons(TButtonSet buttons) { visibleButtons = buttons; }
void TDBNavigator::BtnClick(TNavigateBtn) {}
QWidget *TDBNavigator::Button(TNavigateBtn) const { return nullptr; }
