#pragma once
// The table component: a cursor over one table file, with persistent field components.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TTable;
class TDataSource;

// While another program holds a table file locked, an action waits for it up to 5 seconds before it
// fails with "database is locked". The hook hears when such a wait starts and when it ends, so the
// windows can show it; it runs inside the wait and must not throw.
enum class TLockWait { Started, Ended };
using TLockWaitHook = std::function<void(TLockWait)>;
// Installs the hook and gives back the one it replaces.
TLockWaitHook SetLockWaitHook(TLockWaitHook hook);

// One wait per action: the windows start an action at each input of the clerk. Once a wait has run out
// within an action, its further reads and writes of a locked file fail at once with the same message.
// Before the first action is started every wait runs its full time.
void StartLockWaitAction();

// Within its scope a locked table file is not waited for: reads and writes fail at once. For what only
// shows the data (a grid's rows, the navigator's buttons), which must never hold the windows still.
class TNoLockWait {
public:
    TNoLockWait();
    ~TNoLockWait();
    TNoLockWait(const TNoLockWait &) = delete;
    TNoLockWait &operator=(const TNoLockWait &) = delete;
    // A read or write in the scope found its file locked.
    bool FoundLocked() const;

private:
    bool outerFound;
};

enum class TFieldType { ftString, ftFloat, ftDate };

// The table file a table component works on, shared by every table component open on it. Posts and
// deletes made between StartTransaction and Commit reach the file together at Commit, or not at all:
// Rollback (or an error that ends the program) drops every one of them. Outside a transaction each
// post and delete is a transaction of its own.
class TDatabase {
public:
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    // Nothing when no transaction is open.
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;

protected:
    TDatabase() = default;
    ~TDatabase() = default;
};
enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey };

// "Table1" and "CODICE" give "Table1CODICE".
QString DesignerName(const TTable *table, const QString &fieldName);

// One field of a table component. Reads and writes go to the record buffer, the search key or a
// range bound, depending on the table's state.
class TField : public QObject {
    Q_OBJECT
public:
    // The field belongs to its table (its Qt parent); create it with new.
    TField(TTable *table, const QString &componentName, const QString &fieldName, TFieldType type, int size);
    ~TField() override;

    QString FieldName() const { return fieldName; }
    TFieldType DataType() const { return type; }
    int Size() const { return size; }
    TTable *DataSet() const { return table; }
    // Width in characters in a grid: as set, or by default the size for texts and 10 otherwise.
    int DisplayWidth() const;
    void SetDisplayWidth(int chars) { displayWidth = chars; }
    // Title of the field's grid column: as set, or by default the field name.
    QString DisplayLabel() const { return displayLabel.isEmpty() ? fieldName : displayLabel; }
    void SetDisplayLabel(const QString &label) { displayLabel = label; }

    bool IsNull() const;
    // Blank reads as empty text; numbers in general number format; dates in the short date format.
    // Every read of a number field that holds text in the file raises the conversion error.
    QString AsString() const;
    // A value of this field (of any record) as AsString shows it; text that a number field holds in the
    // file shows as it is stored, never as a number it is not.
    QString TextOf(const QVariant &value) const;
    void SetAsString(const QString &text);
    // Blank reads as 0.
    double AsFloat() const;
    void SetAsFloat(double value);
    QDate AsDate() const;
    void SetAsDate(const QDate &value);
    QVariant Value() const;
    void SetValue(const QVariant &value);
    void Clear();

private:
    friend class TTable;
    QVariant value() const;
    void write(const QVariant &value);
    [[noreturn]] void conversionError(const char *typeName) const;

    TTable *table;
    QString fieldName;
    TFieldType type;
    int size;
    int displayWidth = 0;
    QString displayLabel;
};

class TStringField : public TField {
    Q_OBJECT
public:
    TStringField(TTable *table, const QString &componentName, const QString &fieldName, int size)
        : TField(table, componentName, fieldName, TFieldType::ftString, size) {}
    // Named as the form designer names a persistent field: the table component's name and the field's.
    TStringField(TTable *table, const QString &fieldName, int size)
        : TStringField(table, DesignerName(table, fieldName), fieldName, size) {}
};

class TFloatField : public TField {
    Q_OBJECT
public:
    TFloatField(TTable *table, const QString &componentName, const QString &fieldName)
        : TField(table, componentName, fieldName, TFieldType::ftFloat, 0) {}
    TFloatField(TTable *table, const QString &fieldName)
        : TFloatField(table, DesignerName(table, fieldName), fieldName) {}
};

class TDateField : public TField {
    Q_OBJECT
public:
    TDateField(TTable *table, const QString &componentName, const QString &fieldName)
        : TField(table, componentName, fieldName, TFieldType::ftDate, 0) {}
    TDateField(TTable *table, const QString &fieldName)
        : TDateField(table, DesignerName(table, fieldName), fieldName) {}
};

class TableCursor; // storage side, private to the db layer

// One record of a table component's view, read without moving to it: where it is (its bookmark) and
// its field values in the order of Fields().
struct TRecordRow {
    qint64 Bookmark = 0;
    QList<QVariant> Values;
};

class TTable : public QObject {
    Q_OBJECT
public:
    // The component name (objectName) prefixes the dataset errors: "Table1: Cannot perform ...".
    TTable(QObject *owner, const QString &name);
    ~TTable() override;

    QString TableName() const { return tableName; }
    void SetTableName(const QString &name); // only while closed
    QString IndexFieldNames() const { return indexFieldNames; }
    // On a closed table it takes effect at open; on an open one at once ("No index for fields '%s'").
    void SetIndexFieldNames(const QString &names);

    bool Active() const;
    void SetActive(bool active);
    void Open();  // nothing when open
    void Close(); // drops an unposted edit or insert; nothing when closed
    TDataSetState State() const { return state; }
    // The table file's database while the table is open; nullptr while it is closed.
    TDatabase *Database() const;

    void First();
    void Last();
    void Next(); // posts a changed record in edit or insert state first
    void Prior();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;

    // Key state: field writes fill the search key of the chosen index.
    void SetKey();
    bool GotoKey();     // exact; false leaves the current record where it was
    void GotoNearest(); // first at or after the key; the last record when none is

    // Ranges on the chosen index, both bounds included.
    void SetRangeStart();
    void SetRangeEnd();
    void ApplyRange(); // the same range re-applied on the same open table and index keeps the record
    void CancelRange();

    void Append();
    void Insert();
    void Edit(); // on a table without records this starts an insert
    void Post(); // one transaction, written through before it returns
    void Cancel();
    void Delete();
    // A field of the edited or inserted record was written since Edit, Append or Insert.
    bool Modified() const;
    // Reads the current record again from the file; the first record when it is gone.
    void Refresh();

    TField *FieldByName(const QString &name) const; // "Field '%s' not found"
    TField *FindField(const QString &name) const;   // nullptr when missing
    const QList<TField *> &Fields() const { return fields; }

    // The records of the current view (index order, range applied), for grids.
    int RecordCount() const;
    int RecNo() const; // 1-based; 0 without a current record
    void SetRecNo(int recNo);
    // Field values of one record of the view, in the order of Fields(), without moving. A number
    // field that holds text in the file (written by another tool) gives that text.
    QList<QVariant> RecordValues(int recNo) const;

    // Reading around the current record by the view's key, never counting: what a grid shows.
    // The current record's bookmark (0 without one); it stays valid until the record is deleted.
    qint64 Bookmark() const;
    // Makes the record of the bookmark current when it is in the view (a changed record is posted
    // first); false leaves the current record where it was.
    bool GotoBookmark(qint64 bookmark);
    // The current record as last read from the file, also while it is edited or a record inserted.
    TRecordRow CurrentRecord() const;
    // Up to count records of the view after the current one, in view order, or before it, nearest
    // first; none without a current record.
    QList<TRecordRow> RecordsAfter(int count) const;
    QList<TRecordRow> RecordsBefore(int count) const;

    // Internal to the db layer: field buffers.
    QVariant fieldValue(const TField *field) const;
    void setFieldValue(const TField *field, const QVariant &value);
    void addField(TField *field);

signals:
    // Raised for data-aware controls, through TDataSource.
    void stateChanged();
    void dataChanged();   // the current record moved or the view changed
    void recordChanged(); // a field of the current record changed in the buffer

private:
    friend class TableCursor;
    friend class TField;
    void removeField(TField *field);
    QString errorText(const char *message) const;
    void checkActive() const;
    void checkBrowseMode();
    void setState(TDataSetState newState);
    void requireIndex() const;
    void enterKeyState(int keyKind);
    bool seek(bool nearest);
    void positionFirst() const;
    void ensurePositioned() const;
    void dropRange();
    void clearDynamicFields();

    QString tableName;
    QString indexFieldNames;
    TDataSetState state = TDataSetState::dsInactive;
    QList<TField *> fields;
    std::unique_ptr<TableCursor> cursor;
    bool dynamicFields = false;
    int fieldsVersion = 0;
};

// Links a table component to data-aware controls and tells them of moves and changes.
class TDataSource : public QObject {
    Q_OBJECT
public:
    TDataSource(QObject *owner, const QString &name);
    TTable *DataSet() const { return dataSet; }
    void SetDataSet(TTable *table);

signals:
    void DataChange();  // record moved, view changed, table opened or closed
    void StateChange(); // edit, insert, browse, inactive
    void UpdateData();  // a field of the current record changed

private:
    TTable *dataSet = nullptr;
};
