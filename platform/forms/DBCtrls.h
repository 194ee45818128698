#pragma once
// The data edit: a single-line edit bound through a data source to one field of a table component;
// it shows that field of the current record and follows the record as it moves.
#include "platform/db/DB.h"
#include "platform/forms/Controls.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

// Typing puts the table into edit state and writes the text into the record buffer: a text field at
// once, a number or date field as soon as the text converts, and in any case when the clerk leaves the
// edit, where a text that does not convert shows its error and keeps the focus. The table component
// posts the change as usual (the grid when it moves to another record). Escape abandons what was typed
// since the edit last showed its field: the field gets its value back (the record leaves edit state
// when the typing put it there) and the edit shows it again; with nothing typed, Escape goes on to the
// window (its cancel button). Without an open table or a field of that name the edit is empty and
// read-only.
class TDBEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    TDBEdit(QWidget *parent, const QString &name);

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return dataSource; }
    // Field names are matched without regard to letter case.
    void SetDataField(const QString &fieldName);
    QString DataField() const { return dataField; }
    // The bound field, or nullptr while the data source has no open table or the table lacks it.
    TField *Field() const;
    QString Text() const { return text(); }

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showField();
    void userEdited();
    void abandonChange();
    // Writes the text into the field; with Strict a text that does not convert throws.
    enum class Conversion { Lenient, Strict };
    void writeField(Conversion conversion);

    QPointer<TDataSource> dataSource;
    QList<QMetaObject::Connection> links;
    QString dataField;
    bool modified = false;          // typed since the field was last shown
    QVariant beforeChange;          // the field's value when that typing began
    bool typingStartedEdit = false; // that typing put the record into edit state
    bool writing = false;           // our own write is changing the buffer: keep the text as typed
};
