#pragma once
// The data edit: a single-line edit bound through a data source to one field of a table component;
// it shows that field of the current record and follows the record as it moves.
#include "platform/db/DB.h"
#include "platform/forms/Controls.h"

#include <QLineEdit>
#include <QPointer>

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

private:
    QPointer<TDataSource> dataSource;
    QString dataField;
};
