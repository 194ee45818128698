#pragma once
// The data-aware grid and the navigator: they show a table component through a data source and
// never hold the table themselves.
#include "platform/db/DB.h"
#include "platform/forms/Controls.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>

class QToolButton;

enum TDBGridOption : unsigned {
    dgEditing = 1u << 0,
    dgAlwaysShowEditor = 1u << 1,
    dgTitles = 1u << 2,
    dgIndicator = 1u << 3,
    dgColumnResize = 1u << 4,
    dgColLines = 1u << 5,
    dgRowLines = 1u << 6,
    dgTabs = 1u << 7,
    dgRowSelect = 1u << 8,
    dgAlwaysShowSelection = 1u << 9,
    dgConfirmDelete = 1u << 10,
    dgCancelOnExit = 1u << 11,
    dgMultiSelect = 1u << 12,
};
using TDBGridOptions = unsigned;

// One column per field of the table component, in the order of its fields, titled with the field's
// display label, DisplayWidth characters wide. Only the rows it shows are read, around the current
// record. Editing goes through the table component's Edit, Post and Cancel.
class TDBGrid : public TWinControl<QAbstractScrollArea> {
    Q_OBJECT
public:
    TDBGrid(QWidget *parent, const QString &name);
    ~TDBGrid() override;

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return dataSource; }
    void SetOptions(TDBGridOptions value);
    TDBGridOptions Options() const { return options; }
    // The font of the title row (the cells use the control's font).
    void SetTitleFont(const TFont &font);
    TFont TitleFont() const { return titleFont; }

    // What the grid shows, for tests and for a look: visible data rows, the current row among them
    // (-1 when none), the selected column, a cell's text as drawn.
    int VisibleRowCount() const;
    int CurrentRow() const;
    int SelectedIndex() const { return selectedColumn; }
    void SetSelectedIndex(int column);
    QString CellText(int row, int column) const;
    QString ColumnTitle(int column) const;
    int ColumnCount() const;
    int ColumnWidth(int column) const; // pixels
    // Where a cell is drawn, in the coordinates of the viewport (the area that takes the clicks); row
    // -1 is the title row. Empty when the cell is not shown.
    QRect CellRect(int row, int column) const;
    // A cell's editor is open.
    bool EditorMode() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Impl;
    Impl *d;
    QPointer<TDataSource> dataSource;
    TDBGridOptions options = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                             dgConfirmDelete | dgCancelOnExit | dgEditing;
    TFont titleFont;
    int selectedColumn = 0;
};

enum TNavigateBtn : unsigned {
    nbFirst = 1u << 0,
    nbPrior = 1u << 1,
    nbNext = 1u << 2,
    nbLast = 1u << 3,
    nbInsert = 1u << 4,
    nbDelete = 1u << 5,
    nbEdit = 1u << 6,
    nbPost = 1u << 7,
    nbCancel = 1u << 8,
    nbRefresh = 1u << 9,
};
using TButtonSet = unsigned;

// The navigator: a row of buttons acting on the table component of its data source. A button acts
// only while the navigator is enabled and the table is open; Delete also needs a record and asks the
// platform's "Delete record?" confirmation first.
class TDBNavigator : public TControl<QWidget> {
    Q_OBJECT
public:
    TDBNavigator(QWidget *parent, const QString &name);

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return dataSource; }
    void SetVisibleButtons(TButtonSet buttons);
    TButtonSet VisibleButtons() const { return visibleButtons; }
    // The program's own press of a button, as a click on it.
    void BtnClick(TNavigateBtn button);
    // The widget of one button, for clicking it in tests.
    QWidget *Button(TNavigateBtn button) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int ButtonCount = 10;
    void arrangeButtons();
    void updateButtons();
    void enableButtons();
    TTable *table() const;
    std::array<QToolButton *, ButtonCount> buttons{};
    QPointer<TDataSource> dataSource;
    TButtonSet visibleButtons =
        nbFirst | nbPrior | nbNext | nbLast | nbInsert | nbDelete | nbEdit | nbPost | nbCancel | nbRefresh;
};
