/*
 * Implements the table layer the forms use. TTable keeps a dataset state (inactive, browse, edit,
 * insert, set-key) and the values of its TField objects. Under it a TableCursor reads rows from an
 * SQLite file through a Connection's view statements, ordered by an optional single-column index
 * and limited by an optional range. Field reads and writes go through fieldValue and
 * setFieldValue, which pick the current row, the edit buffer or a key buffer by state. Before a
 * post or delete the cursor follows the file, so a record another program changed is refused
 * rather than overwritten. Counts, record numbers and pages are cached against a version of view,
 * own writes and file data.
 */
#include "platform/db/DB.h"

#include "platform/db/TableCursor.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <limits>

using namespace qvdb;

namespace {

// Fast path for exactly ten bytes with dashes at 4 and 7; any other text goes to Qt's ISO parser.
// A non-digit yields an invalid date, and so does an impossible one such as month 13, since QDate
// rejects it.
QDate parseIsoDate(const char *text, int bytes) {
    // "YYYY-MM-DD" as the table files store dates
    if (bytes != 10 || text[4] != '-' || text[7] != '-')
        return QDate::fromString(QString::fromLatin1(text, bytes), Qt::ISODate);
    const auto digits = [text](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d);
}

// SQL NULL, an empty string and a date column without valid text all read as an invalid QVariant,
// which the fields treat as null.
QVariant columnValue(sqlite3_stmt *stmt, int column, TFieldType type) {
    const int kind = sqlite3_column_type(stmt, column);
    if (kind == SQLITE_NULL)
        return {};
    switch (type) {
    case TFieldType::ftString: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        if (bytes == 0)
            return {};
        return QString::fromUtf8(text, bytes);
    }
    case TFieldType::ftFloat:
        // A text written by another tool stays text, so that reading it fails instead of giving 0.
        if (kind == SQLITE_TEXT || kind == SQLITE_BLOB)
            return QString::fromUtf8(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                     sqlite3_column_bytes(stmt, column));
        return sqlite3_column_double(stmt, column);
    case TFieldType::ftDate: {
        // Only text holds a date; a number stored there reads as null.
        if (kind != SQLITE_TEXT)
            return {};
        const QDate date = parseIsoDate(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                        sqlite3_column_bytes(stmt, column));
        return date.isValid() ? QVariant(date) : QVariant();
    }
    }
    return {};
}

// The first count characters of a text. A character outside the basic plane counts once and is never
// cut; half of one (an edit may hold it when its length ran out inside one) is no character and goes.
QString firstCharacters(const QString &text, int count) {
    QString kept;
    int taken = 0;
    for (qsizetype i = 0; i < text.size() && taken < count; ++i) {
        const QChar c = text.at(i);
        // Example: count 2 over 'a', a surrogate pair and 'b' keeps 'a' and the pair, three code
        // units in all.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += text.at(++i);
        } else if (!c.isSurrogate()) {
            kept += c;
        } else {
            // A lone surrogate is skipped without using up the count.
            continue;
        }
        ++taken;
    }
    return kept;
}

// Type names for the mismatch message Open raises.
QString typeName(TFieldType type) {
    switch (type) {
    case TFieldType::ftString:
        return QStringLiteral("String");
    case TFieldType::ftFloat:
        return QStringLiteral("Float");
    case TFieldType::ftDate:
        return QStringLiteral("Date");
    }
    return {};
}

// The index whose only column is the named field; none for empty names (table order).
bool resolveIndex(const Schema &schema, const QString &names, IndexInfo &out) {
    const QString wanted = names.trimmed();
    if (wanted.isEmpty())
        return false;
    // Several fields joined by ';' find no index and throw like an unknown name; out is written
    // only on success.
    const IndexInfo *info = wanted.contains(QLatin1Char(';')) ? nullptr : schema.index(wanted);
    if (!info)
        throwDatabaseError(QStringLiteral("No index for fields '%1'").arg(names));
    out = *info;
    return true;
}

// The program's own write, failed or not: the file as it is afterwards is the one the connection knows.
struct OwnWrite {
    explicit OwnWrite(Connection &conn) : conn(conn) {}
    // Runs on scope exit, also when step throws, so the connection notes the program's own write
    // either way.
    ~OwnWrite() { conn.wrote(); }
    OwnWrite(const OwnWrite &) = delete;
    OwnWrite &operator=(const OwnWrite &) = delete;
    Connection &conn;
};

// Parameters are numbered from 1 in field order, e.g. three columns give '(a, b, c) VALUES (?1,
// ?2, ?3)', and Post binds buffer slot i to ?i+1. With no fields the row gets the column defaults.
QByteArray insertSql(const Schema &schema, const QVector<int> &columns) {
    if (columns.isEmpty())
        return "INSERT INTO " + schema.quotedTable + " DEFAULT VALUES";
    QByteArray names, params;
    for (int i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + schema.columns[columns[i]].quoted;
        params += (i ? ", ?" : "?") + QByteArray::number(i + 1);
    }
    return "INSERT INTO " + schema.quotedTable + " (" + names + ") VALUES (" + params + ")";
}

} // namespace

// ================================================================================================ cursor

void TableCursor::rebind() {
    // Maps the fields onto the schema as it is now. A field whose column is gone closes the table
    // and throws. An unknown index throws before any member is assigned, so the old mapping stays.
    // The range kinds in force are kept in the new view.
    const Schema &schema = conn->schema();
    QVector<int> columns;
    for (const QString &name : std::as_const(fieldNames)) {
        const int column = schema.column(name);
        if (column < 0)
            fieldGone(name);
        columns.append(column);
    }
    IndexInfo info;
    const bool withIndex = resolveIndex(schema, indexFields, info);
    fieldColumns = columns;
    insertSql = ::insertSql(schema, columns);
    boundGeneration = schema.generation;
    setView(withIndex, info, low, high);
}

TableCursor::Version TableCursor::version() const {
    // A change in view, in the program's own writes or in file data gives a new version, and the
    // count, record-number and page caches compared with it read again.
    return Version{viewGeneration, conn->localChanges(), conn->dataVersion()};
}

// index keeps its old value when no index is chosen; readRow and the FromNull choice look only at
// indexed. Bumping viewGeneration stops read-ahead rows of an earlier view from being handed out.
void TableCursor::setView(bool withIndex, const IndexInfo &info, RangeLow lo, RangeHigh hi) {
    indexed = withIndex;
    if (withIndex)
        index = info;
    low = lo;
    high = hi;
    view = conn->view(withIndex ? &index : nullptr, lo, hi);
    ++viewGeneration;
    clearAhead();
}

// The view statement lays out its columns as rowid, then the key when indexed, then the file's
// columns from FirstDataColumn; fieldColumns[i] picks field i's column.
TableCursor::Row TableCursor::readRow(sqlite3_stmt *stmt) const {
    Row row;
    row.rowid = sqlite3_column_int64(stmt, RowidColumn);
    if (indexed)
        row.key = SqlValue::fromColumn(stmt, KeyColumn);
    row.values.resize(fieldColumns.size());
    for (int i = 0; i < fieldColumns.size(); ++i)
        row.values[i] = columnValue(stmt, FirstDataColumn + fieldColumns[i], fieldTypes[i]);
    return row;
}

void TableCursor::followConnection() {
    // Throws when the connection cannot follow its file, except during a read made only to show
    // data.
    if (!conn->followFile() && !showing)
        throwDatabaseError(QStringLiteral("Table does not exist: %1").arg(tableName));
}

// Returns whether the current record differs from what was read, because a value changed or the
// row vanished. With the same file generation it returns false without reading. Post and Delete
// refuse to write when it returns true.
bool TableCursor::followFile() {
    followConnection();
    if (fileGeneration == conn->fileGeneration())
        return false;
    fileGeneration = conn->fileGeneration();
    clearAhead();
    bool changed = false;
    if (hasCurrent) {
        Row row;
        if (fetchOne(StInView, SqlValue(), current.rowid, row)) {
            changed = row.values != current.values;
            setCurrent(std::move(row));
        } else {
            changed = true;
            // Gone as if another program had deleted it; an edited record stays, and its post says so.
            if (owner->state != TDataSetState::dsEdit) {
                // Next is tried before prior, as after a delete; the cursor's key and rowid still
                // mark the vanished row's place.
                if (nextRow(row) || priorRow(row)) {
                    setCurrent(std::move(row));
                    bof = eof = false;
                } else {
                    setNoCurrent();
                    bof = eof = true;
                }
                clearAhead();
            }
        }
    }
    // Sent even when the current record is unchanged, since other rows on show may differ.
    emit owner->dataChanged();
    return changed;
}

// Turns a failed statement into a plainer error when the file is missing or a field's column is
// gone; otherwise it returns without throwing.
void TableCursor::explainFailure() {
    if (conn->fileMissing())
        throwDatabaseError(QStringLiteral("Table does not exist: %1").arg(tableName));
    try {
        conn->recheckSchema();
    } catch (const Exception &) {
        return; // the first error says more
    }
    for (const QString &name : std::as_const(fieldNames)) {
        if (conn->schema().column(name) < 0)
            fieldGone(name);
    }
}

void TableCursor::fieldGone(const QString &name) {
    // Closed first, so the table stops reading through a mapping with a missing column.
    owner->Close();
    throwDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

// A snapshot of order, range and position; restore puts it back.
TableCursor::Place TableCursor::place() const {
    return Place{
        owner->indexFieldNames, indexFields,  indexed,    index,   ranged, low, high, lowValue, highValue, view,
        boundGeneration,        pendingFirst, hasCurrent, current, eof,    bof};
}

void TableCursor::restore(const Place &place) {
    // A table closed since the snapshot, e.g. by fieldGone, stays closed.
    if (owner->state == TDataSetState::dsInactive)
        return;
    owner->indexFieldNames = place.indexFieldNames;
    indexFields = place.indexFields;
    indexed = place.indexed;
    index = place.index;
    ranged = place.ranged;
    low = place.low;
    high = place.high;
    lowValue = place.lowValue;
    highValue = place.highValue;
    view = place.view;
    boundGeneration = place.boundGeneration;
    pendingFirst = place.pendingFirst;
    hasCurrent = place.hasCurrent;
    current = place.current;
    eof = place.eof;
    bof = place.bof;
    // Bumped so read-ahead fetched after the snapshot is not reused.
    ++viewGeneration;
    clearAhead();
}

std::vector<TableCursor::Row> TableCursor::fetch(StmtKind kind, const SqlValue &key, qint64 rowid, int limit,
                                                 int offset) {
    return guarded([&] { return fetchRows(kind, key, rowid, limit, offset); });
}

// A view statement's parameters: the position to read from and the range in force.
void TableCursor::bindPosition(Query &q, const SqlValue &key, qint64 rowid) const {
    // Parameters 1 and 2 are the reference key and rowid. 3 and 4 are bound only for bounds that
    // carry values; LowNone, HighNone and HighNull carry none.
    q.bind(1, key);
    q.bind(2, rowid);
    if (low == LowValue)
        q.bind(3, lowValue);
    if (high == HighValue)
        q.bind(4, highValue);
}

std::vector<TableCursor::Row> TableCursor::fetchRows(StmtKind kind, const SqlValue &key, qint64 rowid, int limit,
                                                     int offset) {
    Query q(conn->viewStatement(*view, kind));
    bindPosition(q, key, rowid);
    // 5 is the row limit and 6 the offset, used for paging.
    q.bind(5, qint64(limit));
    q.bind(6, qint64(offset));
    std::vector<Row> rows;
    while (q.step())
        rows.push_back(readRow(q.handle()));
    return rows;
}

bool TableCursor::fetchOne(StmtKind kind, const SqlValue &key, qint64 rowid, Row &row) {
    return guarded([&] { return fetchFirst(kind, key, rowid, row); });
}

bool TableCursor::fetchFirst(StmtKind kind, const SqlValue &key, qint64 rowid, Row &row) {
    Query q(conn->viewStatement(*view, kind));
    bindPosition(q, key, rowid);
    q.bind(5, qint64(1));
    if (!q.step())
        return false;
    row = readRow(q.handle());
    return true;
}

bool TableCursor::fetchByRowid(qint64 rowid, Row &row) {
    return guarded([&] {
        Query q(conn->byRowidStatement());
        q.bind(2, rowid);
        if (!q.step())
            return false;
        row = readRow(q.handle());
        // The key is taken from the index's own data column in this statement's row.
        if (indexed)
            row.key = SqlValue::fromColumn(q.handle(), FirstDataColumn + index.column);
        return true;
    });
}

bool TableCursor::nextRow(Row &row) {
    const qint64 changes = conn->localChanges();
    // Read-ahead is served only while no own write and no view change has happened since it was
    // fetched.
    if (aheadPos < ahead.size() && aheadChanges == changes && aheadViewGeneration == viewGeneration) {
        row = std::move(ahead[aheadPos++]);
        return true;
    }
    // A null key needs the FromNull statements, since NULL does not compare with other keys in
    // SQL.
    const StmtKind kind = indexed && current.key.isNull() ? StNextFromNull : StNext;
    std::vector<Row> rows = fetch(kind, current.key, current.rowid, batch);
    if (rows.empty())
        return false;
    // Each refill doubles the batch up to 256 rows, so a long scan needs fewer statements. ahead
    // keeps the rest, and aheadPos points past the row returned.
    batch = std::min(batch * 2, 256);
    row = std::move(rows.front());
    ahead = std::move(rows);
    aheadPos = 1;
    aheadChanges = changes;
    aheadViewGeneration = viewGeneration;
    return true;
}

bool TableCursor::priorRow(Row &row) {
    // Backward moves never use read-ahead, and the position changes, so the cached rows are
    // dropped.
    clearAhead();
    const StmtKind kind = indexed && current.key.isNull() ? StPriorFromNull : StPrior;
    return fetchOne(kind, current.key, current.rowid, row);
}

int TableCursor::count(StmtKind kind, const SqlValue &key, qint64 rowid) {
    return guarded([&] {
        Query q(conn->viewStatement(*view, kind));
        bindPosition(q, key, rowid);
        if (!q.step())
            return 0;
        // The count is the first column of the single result row, or 0 without one.
        return sqlite3_column_int(q.handle(), 0);
    });
}

// ================================================================================================ fields

QString DesignerName(const TTable *table, const QString &fieldName) {
    // E.g. 'Table1' and 'Cognome' give 'Table1Cognome'.
    return table->objectName() + fieldName;
}

TField::TField(TTable *table, const QString &componentName, const QString &fieldName, TFieldType type, int size)
    : QObject(table), table(table), fieldName(fieldName), type(type), size(size) {
    setObjectName(componentName);
    // Registers with the table, which throws when the table is open and its fields are not
    // dynamic.
    if (table)
        table->addField(this);
}

TField::~TField() {
    if (table)
        table->removeField(this);
}

int TField::DisplayWidth() const {
    if (displayWidth > 0)
        return displayWidth;
    // E.g. a string field of size 50 with no width set shows 50 wide; a float or date field shows
    // 10.
    return type == TFieldType::ftString ? size : 10;
}

QVariant TField::value() const {
    QVariant v = table ? table->fieldValue(this) : QVariant();
    // Text held in a float column, as columnValue keeps it, fails here when read as a value;
    // IsNull reads past this check.
    if (type == TFieldType::ftFloat && v.typeId() == QMetaType::QString)
        ThrowNotAFloat(v.toString());
    return v;
}

void TField::write(const QVariant &value) {
    if (table)
        table->setFieldValue(this, value);
}

void TField::conversionError(const char *typeName) const {
    throwDatabaseError(QStringLiteral("Cannot access field '%1' as type %2").arg(fieldName, QLatin1String(typeName)));
}

bool TField::IsNull() const {
    return table ? !table->fieldValue(this).isValid() : true;
}

QString TField::AsString() const {
    return TextOf(value());
}

QString TField::TextOf(const QVariant &v) const {
    if (!v.isValid())
        return {};
    switch (type) {
    case TFieldType::ftString:
        return v.toString();
    case TFieldType::ftFloat:
        // Text kept from a float column is shown as stored.
        return v.typeId() == QMetaType::QString ? v.toString() : FloatToStr(v.toDouble());
    case TFieldType::ftDate:
        return DateToStr(v.toDate());
    }
    return {};
}

void TField::SetAsString(const QString &text) {
    // An empty text stores null, whatever the field's type.
    if (text.isEmpty()) {
        write(QVariant());
        return;
    }
    switch (type) {
    case TFieldType::ftString:
        // Cut to size characters, counted as firstCharacters counts them.
        write(firstCharacters(text, size));
        break;
    case TFieldType::ftFloat: {
        // A number beyond what the field holds is no number for it.
        const double number = double(StrToFloat(text));
        if (!std::isfinite(number))
            ThrowNotAFloat(text);
        write(number);
        break;
    }
    case TFieldType::ftDate:
        // StrToDate's error escapes for text that is no date.
        write(StrToDate(text));
        break;
    }
}

double TField::AsFloat() const {
    const QVariant v = value();
    switch (type) {
    case TFieldType::ftFloat:
        // Null reads as 0.
        return v.isValid() ? v.toDouble() : 0;
    case TFieldType::ftString:
        return v.isValid() ? double(StrToFloat(v.toString())) : 0;
    case TFieldType::ftDate:
        break;
    }
    // A date field has no float reading.
    conversionError("Float");
}

void TField::SetAsFloat(double value) {
    switch (type) {
    case TFieldType::ftFloat:
        write(value);
        return;
    case TFieldType::ftString:
        SetAsString(FloatToStr(value));
        return;
    case TFieldType::ftDate:
        break;
    }
    conversionError("Float");
}

QDate TField::AsDate() const {
    const QVariant v = value();
    switch (type) {
    case TFieldType::ftDate:
        return v.isValid() ? v.toDate() : QDate();
    case TFieldType::ftString:
        return v.isValid() ? StrToDate(v.toString()) : QDate();
    case TFieldType::ftFloat:
        break;
    }
    conversionError("Date");
}

void TField::SetAsDate(const QDate &value) {
    switch (type) {
    case TFieldType::ftDate:
        write(value.isValid() ? QVariant(value) : QVariant());
        return;
    case TFieldType::ftString:
        // An invalid date clears a string field.
        SetAsString(value.isValid() ? DateToStr(value) : QString());
        return;
    case TFieldType::ftFloat:
        break;
    }
    conversionError("Date");
}

QVariant TField::Value() const {
    return value();
}

void TField::SetValue(const QVariant &value) {
    // Null and invalid values clear the field. Strings and dates go through the text and date
    // setters. Any other value is taken as text by a string field; otherwise it must convert to
    // double, e.g. an int 5 sets 5.0 on a float field, and a date field given a number is refused
    // by SetAsFloat.
    if (!value.isValid() || value.isNull()) {
        Clear();
        return;
    }
    const int id = value.typeId();
    if (id == QMetaType::QString) {
        SetAsString(value.toString());
    } else if (id == QMetaType::QDate) {
        SetAsDate(value.toDate());
    } else if (type == TFieldType::ftString) {
        SetAsString(value.toString());
    } else {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            conversionError(type == TFieldType::ftFloat ? "Float" : "Date");
        SetAsFloat(number);
    }
}

void TField::Clear() {
    write(QVariant());
}

// ================================================================================================ table

TTable::TTable(QObject *owner, const QString &name) : QObject(owner), cursor(std::make_unique<TableCursor>()) {
    setObjectName(name);
    // The cursor reaches back to its table for state, Close and signals.
    cursor->owner = this;
}

TTable::~TTable() {
    // The fields are Qt children and go with the table; they must not call back into it then.
    for (TField *field : std::as_const(fields))
        field->table = nullptr;
    fields.clear();
}

void TTable::addField(TField *field) {
    // Persistent fields must be added while the table is closed; the bumped fieldsVersion makes
    // the next Open check the set again.
    if (state != TDataSetState::dsInactive && !dynamicFields)
        throwDatabaseError(errorText("Cannot perform this operation on an open dataset"));
    fields.append(field);
    ++fieldsVersion;
}

void TTable::removeField(TField *field) {
    fields.removeOne(field);
    ++fieldsVersion;
}

QString TTable::errorText(const char *message) const {
    const QString name = objectName();
    // E.g. 'Table1: No index currently active'.
    return name.isEmpty() ? QString::fromLatin1(message) : name + QLatin1String(": ") + QLatin1String(message);
}

void TTable::checkActive() const {
    if (state == TDataSetState::dsInactive)
        throwDatabaseError(errorText("Cannot perform this operation on a closed dataset"));
}

void TTable::setState(TDataSetState newState) {
    // stateChanged fires only on a real change.
    if (state == newState)
        return;
    state = newState;
    emit stateChanged();
}

// Before a move: a changed record is posted, an unchanged one let go, a key state ended.
void TTable::checkBrowseMode() {
    checkActive();
    switch (state) {
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        // Posting can throw, e.g. for a record another program changed, and then the move does not
        // happen.
        if (cursor->modified)
            Post();
        else
            Cancel();
        break;
    case TDataSetState::dsSetKey:
        setState(TDataSetState::dsBrowse);
        break;
    default:
        break;
    }
}

void TTable::requireIndex() const {
    if (!cursor->indexed)
        throwDatabaseError(errorText("No index currently active"));
}

void TTable::SetTableName(const QString &name) {
    if (state != TDataSetState::dsInactive)
        throwDatabaseError(errorText("Cannot perform this operation on an open dataset"));
    tableName = name;
}

void TTable::SetIndexFieldNames(const QString &names) {
    TableCursor &c = *cursor;
    // A closed table only stores the names; Open resolves them.
    if (state == TDataSetState::dsInactive) {
        indexFieldNames = names;
        return;
    }
    // Whether the index exists is the file's as it is now; the record is read in the new order.
    c.followConnection();
    IndexInfo info;
    const bool withIndex = resolveIndex(c.conn->schema(), names, info);
    // Only the index name is compared, so another spelling of the same field keeps order and
    // range.
    if (withIndex == c.indexed && (!withIndex || info.name == c.index.name)) {
        indexFieldNames = names; // the same index: order and range stay
        return;
    }
    // A pending edit is settled before the order changes.
    checkBrowseMode();
    c.changeView([&] {
        indexFieldNames = names;
        c.indexFields = names;
        // A new order drops any range, since its bounds were keys of the old index.
        c.ranged = false;
        c.lowValue = c.highValue = SqlValue();
        c.setView(withIndex, info, LowNone, HighNone);
        // The current record stays current in the new order when it still exists.
        Row row;
        // While the first read after Open is still pending, nothing is read here.
        if (!c.pendingFirst && c.hasCurrent && c.fetchByRowid(c.current.rowid, row))
            c.setCurrent(std::move(row));
        else if (!c.pendingFirst)
            positionFirst();
    });
    emit dataChanged();
}

TDatabase *TTable::Database() const {
    // Null while closed.
    return state == TDataSetState::dsInactive ? nullptr : cursor->conn.get();
}

bool TTable::Active() const {
    return state != TDataSetState::dsInactive;
}

void TTable::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void TTable::clearDynamicFields() {
    if (!dynamicFields)
        return;
    // The list is emptied before deleting, and each field's table pointer is cleared, so no
    // destructor calls back into the table.
    const QList<TField *> dynamic = std::exchange(fields, {});
    dynamicFields = false;
    for (TField *field : dynamic) {
        field->table = nullptr;
        delete field;
    }
}

void TTable::Open() {
    // Opening an open table does nothing, so callers may call Open before each use.
    if (state != TDataSetState::dsInactive)
        return;
    TableCursor &c = *cursor;
    std::shared_ptr<Connection> conn = Connection::forTable(tableName);
    const Schema &schema = conn->schema();

    if (fields.isEmpty()) {
        // No persistent fields: one field per column of the file.
        dynamicFields = true;
        // Columns of an unknown type get no field.
        for (const ColumnInfo &column : schema.columns) {
            if (!column.known)
                continue;
            switch (column.type) {
            case TFieldType::ftString:
                new TStringField(this, QString(), column.name, column.size);
                break;
            case TFieldType::ftFloat:
                new TFloatField(this, QString(), column.name);
                break;
            case TFieldType::ftDate:
                new TDateField(this, QString(), column.name);
                break;
            }
        }
    }

    try {
        // Validation is skipped when the same connection, schema generation and field set were
        // checked at an earlier Open.
        const bool checked = c.checkedConn == conn.get() && c.checkedGeneration == schema.generation &&
                             c.checkedFieldsVersion == fieldsVersion;
        if (!checked) {
            // Reset first, so a failure part way leaves no stale check behind.
            c.checkedConn = nullptr;
            QVector<int> columns;
            QVector<TFieldType> types;
            for (const TField *field : std::as_const(fields)) {
                const int col = schema.column(field->FieldName());
                if (col < 0)
                    throwDatabaseError(QStringLiteral("Field '%1' not found").arg(field->FieldName()));
                const ColumnInfo &column = schema.columns[col];
                if (!column.known || column.type != field->DataType())
                    throwDatabaseError(QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                                           .arg(field->FieldName(), typeName(field->DataType()),
                                                column.known ? typeName(column.type) : column.declared));
                // E.g. a field declared with 50 characters on a column of 60 is refused.
                if (field->DataType() == TFieldType::ftString && column.size != field->Size())
                    throwDatabaseError(QStringLiteral("Size mismatch for field '%1', expecting: %2 actual: %3")
                                           .arg(field->FieldName())
                                           .arg(field->Size())
                                           .arg(column.size));
                columns.append(col);
                types.append(field->DataType());
            }
            c.insertSql = insertSql(schema, columns);
            c.fieldColumns = columns;
            c.fieldTypes = types;
            c.checkedConn = conn.get();
            c.checkedGeneration = schema.generation;
            c.checkedFieldsVersion = fieldsVersion;
        }
        // The index chosen now, whatever the table used while it was last open.
        IndexInfo info;
        // An unknown index name throws here, after the field check, and the catch removes dynamic
        // fields.
        c.indexed = resolveIndex(schema, indexFieldNames, info);
        c.index = info;
        c.indexFields = indexFieldNames;
        c.boundGeneration = schema.generation;
    } catch (...) {
        // Fields made by this Open go again, so a later Open builds them from the file as it is
        // then.
        clearDynamicFields();
        throw;
    }

    c.conn = std::move(conn);
    c.fileGeneration = c.conn->fileGeneration();
    c.tableName = tableName;
    c.fieldNames.clear();
    for (const TField *field : std::as_const(fields))
        c.fieldNames.append(field->FieldName());
    c.ranged = false;
    c.lowValue = c.highValue = SqlValue();
    c.setView(c.indexed, c.index, LowNone, HighNone);
    // The first record is read on first use, through ensurePositioned, not here.
    c.pendingFirst = true;
    c.setNoCurrent();
    c.eof = c.bof = true;
    c.modified = false;
    for (KeyBuffer &key : c.keys)
        key.clear(int(fields.size()));
    setState(TDataSetState::dsBrowse);
    emit dataChanged();
}

void TTable::Close() {
    if (state == TDataSetState::dsInactive)
        return;
    TableCursor &c = *cursor;
    // Unposted changes are dropped, not posted.
    c.buffer.clear();
    c.changed.clear();
    c.modified = false;
    c.ranged = false;
    c.lowValue = c.highValue = SqlValue();
    c.pendingFirst = false;
    c.setNoCurrent();
    c.clearAhead();
    c.page.clear();
    c.pageStart = -1;
    c.view = nullptr;
    c.conn.reset();
    // Invalidates read-ahead and the version-keyed caches.
    ++c.viewGeneration;
    setState(TDataSetState::dsInactive);
    clearDynamicFields();
    emit dataChanged();
}

// bof is set whether or not a record is found; eof is set only when the view is empty.
void TTable::positionFirst() const {
    TableCursor &c = *cursor;
    Row row;
    const bool found = c.fetchOne(StFirst, SqlValue(), 0, row);
    c.pendingFirst = false;
    c.clearAhead();
    if (found) {
        c.setCurrent(std::move(row));
        c.eof = false;
    } else {
        c.setNoCurrent();
        c.eof = true;
    }
    c.bof = true;
}

// A read after opening needs the first record.
void TTable::ensurePositioned() const {
    if (!cursor->pendingFirst)
        return;
    // The read counts as one made to show data while showing lives.
    const TableCursor::ShowingRead showing(*cursor);
    positionFirst();
}

void TTable::First() {
    checkBrowseMode();
    positionFirst();
    emit dataChanged();
}

// Mirrors positionFirst: eof is always set, bof only when the view is empty.
void TTable::Last() {
    checkBrowseMode();
    TableCursor &c = *cursor;
    Row row;
    const bool found = c.fetchOne(StLast, SqlValue(), 0, row);
    c.pendingFirst = false;
    c.clearAhead();
    if (found) {
        c.setCurrent(std::move(row));
        c.bof = false;
    } else {
        c.setNoCurrent();
        c.bof = true;
    }
    c.eof = true;
    emit dataChanged();
}

void TTable::Next() {
    checkBrowseMode();
    ensurePositioned();
    TableCursor &c = *cursor;
    Row row;
    // No current record, as in an empty view, also ends here, and no dataChanged is sent since
    // nothing moved.
    if (!c.hasCurrent || !c.nextRow(row)) {
        c.eof = true; // stays on the last record
        return;
    }
    c.setCurrent(std::move(row));
    c.bof = c.eof = false;
    emit dataChanged();
}

void TTable::Prior() {
    checkBrowseMode();
    ensurePositioned();
    TableCursor &c = *cursor;
    Row row;
    if (!c.hasCurrent || !c.priorRow(row)) {
        c.bof = true;
        return;
    }
    c.setCurrent(std::move(row));
    c.bof = c.eof = false;
    emit dataChanged();
}

bool TTable::Eof() const {
    if (state == TDataSetState::dsInactive)
        return true;
    ensurePositioned();
    return cursor->eof;
}

bool TTable::Bof() const {
    if (state == TDataSetState::dsInactive)
        return true;
    ensurePositioned();
    return cursor->bof;
}

bool TTable::IsEmpty() const {
    if (state == TDataSetState::dsInactive)
        return true;
    // An unposted new record counts as content.
    if (state == TDataSetState::dsInsert)
        return false;
    ensurePositioned();
    return !cursor->hasCurrent;
}

// Ends any edit first; the chosen key buffer starts with every field unassigned.
void TTable::enterKeyState(int keyKind) {
    checkBrowseMode();
    TableCursor &c = *cursor;
    c.keyKind = KeyKind(keyKind);
    c.keys[keyKind].clear(int(fields.size()));
    setState(TDataSetState::dsSetKey);
}

void TTable::SetKey() {
    enterKeyState(SearchKey);
}

namespace {

// The value written for the chosen index's column into a key buffer; assigned tells whether one was.
SqlValue keyValue(const TableCursor &c, const KeyBuffer &key, bool *assigned = nullptr) {
    if (assigned)
        *assigned = false;
    for (int i = 0; i < c.fieldColumns.size() && i < key.values.size(); ++i) {
        // Only the field mapped to the index's column counts; other fields written in key state
        // are ignored.
        if (c.fieldColumns[i] == c.index.column && key.assigned[i]) {
            if (assigned)
                *assigned = true;
            return SqlValue::fromField(key.values[i]);
        }
    }
    return {};
}

} // namespace

bool TTable::seek(bool nearest) {
    checkActive();
    // Leaving key state here neither posts nor cancels anything else.
    if (state == TDataSetState::dsSetKey)
        setState(TDataSetState::dsBrowse);
    else
        checkBrowseMode();
    // Seeking needs an active index; without one it throws after leaving key state.
    requireIndex();
    TableCursor &c = *cursor;
    const SqlValue key = keyValue(c, c.keys[SearchKey]);
    Row row;
    bool found;
    if (!nearest) {
        // A blank key looks for rows whose key is null.
        found = c.fetchOne(key.isNull() ? StSeekNull : StSeekEq, key, 0, row);
        if (!found)
            return false; // the current record stays
    } else {
        // A blank key is before every key: the first record is at or after it.
        found = c.fetchOne(key.isNull() ? StFirst : StSeekGe, key, 0, row) || c.fetchOne(StLast, key, 0, row);
    }
    c.pendingFirst = false;
    c.clearAhead();
    if (found) {
        c.setCurrent(std::move(row));
        c.bof = c.eof = false;
    } else {
        // Reached only when the view is empty.
        c.setNoCurrent();
        c.bof = c.eof = true;
    }
    emit dataChanged();
    return found;
}

bool TTable::GotoKey() {
    return seek(false);
}

void TTable::GotoNearest() {
    seek(true);
}

void TTable::SetRangeStart() {
    enterKeyState(RangeStartKey);
}

void TTable::SetRangeEnd() {
    enterKeyState(RangeEndKey);
}

void TTable::ApplyRange() {
    checkActive();
    if (state == TDataSetState::dsSetKey)
        setState(TDataSetState::dsBrowse);
    else
        checkBrowseMode();
    requireIndex();
    TableCursor &c = *cursor;
    bool lowAssigned = false, highAssigned = false;
    const SqlValue lo = keyValue(c, c.keys[RangeStartKey], &lowAssigned);
    const SqlValue hi = keyValue(c, c.keys[RangeEndKey], &highAssigned);
    // An unwritten bound leaves that side open; a blank one is the lowest key.
    const RangeLow low = lowAssigned && !lo.isNull() ? LowValue : LowNone;
    // E.g. two date keys give LowValue and HighValue; a start left unwritten and an end written
    // blank give LowNone and HighNull.
    const RangeHigh high = !highAssigned ? HighNone : hi.isNull() ? HighNull : HighValue;
    // The file as it is now: one replaced since shows in the range, another program's fault says so.
    c.followFile();
    if (c.ranged && c.low == low && c.high == high && (low == LowNone || c.lowValue == lo) &&
        (high != HighValue || c.highValue == hi))
        return; // the same range again: the record stays
    c.changeView([&] {
        c.ranged = true;
        c.lowValue = low == LowValue ? lo : SqlValue();
        c.highValue = high == HighValue ? hi : SqlValue();
        c.setView(true, c.index, low, high);
        // The record moves to the first row in the range.
        positionFirst();
    });
    emit dataChanged();
}

// Also empties both range key buffers, so an ApplyRange without new bounds leaves both sides open.
void TTable::dropRange() {
    TableCursor &c = *cursor;
    c.ranged = false;
    c.lowValue = c.highValue = SqlValue();
    c.keys[RangeStartKey].clear(int(fields.size()));
    c.keys[RangeEndKey].clear(int(fields.size()));
    c.setView(c.indexed, c.index, LowNone, HighNone);
}

void TTable::CancelRange() {
    checkBrowseMode();
    TableCursor &c = *cursor;
    // Without a range nothing is read or signalled.
    if (!c.ranged)
        return;
    c.followFile();
    c.changeView([&] {
        dropRange();
        Row row;
        if (!c.pendingFirst && c.hasCurrent && c.fetchByRowid(c.current.rowid, row))
            c.setCurrent(std::move(row));
        else
            positionFirst();
    });
    emit dataChanged();
}

void TTable::Append() {
    checkActive();
    TableCursor &c = *cursor;
    if (state == TDataSetState::dsInsert) {
        // A record appended and never posted is dropped, never stored by a later action.
        c.modified = false;
    } else {
        checkBrowseMode();
    }
    // The first record is read before the blank buffer takes over, so a later Cancel returns to
    // it.
    ensurePositioned();
    // Every field starts null and unchanged; nothing reaches the file until Post.
    c.buffer.fill(QVariant(), int(fields.size()));
    c.changed.fill(false, int(fields.size()));
    c.modified = false;
    setState(TDataSetState::dsInsert);
    emit dataChanged();
}

void TTable::Insert() {
    // Same as Append; where the new row shows is decided by the view's order, not by the current
    // record.
    Append();
}

void TTable::Edit() {
    checkActive();
    // Calling Edit again, or during an insert, keeps the buffer as it is.
    if (state == TDataSetState::dsEdit || state == TDataSetState::dsInsert)
        return;
    if (state == TDataSetState::dsSetKey)
        setState(TDataSetState::dsBrowse);
    ensurePositioned();
    TableCursor &c = *cursor;
    // An empty view starts an append instead.
    if (!c.hasCurrent) {
        Append();
        return;
    }
    // Edit starts from the record as the file holds it now.
    Row row;
    if (!c.fetchByRowid(c.current.rowid, row))
        throw EDBEngineError(errorText("Record no longer exists"));
    c.setCurrent(std::move(row));
    // The buffer starts as the stored values with no field marked changed, so Post writes only the
    // fields set after this.
    c.buffer = c.current.values;
    c.changed.fill(false, int(fields.size()));
    c.modified = false;
    setState(TDataSetState::dsEdit);
    emit dataChanged();
}

void TTable::Post() {
    checkActive();
    TableCursor &c = *cursor;
    switch (state) {
    // In key state Post only ends the key state; nothing is written.
    case TDataSetState::dsSetKey:
        setState(TDataSetState::dsBrowse);
        return;
    case TDataSetState::dsBrowse:
        throwDatabaseError(errorText("Dataset not in edit or insert mode"));
    case TDataSetState::dsInsert: {
        // One statement is one transaction, synced to disk before it returns, unless a transaction
        // of the database is open.
        c.guarded([&] {
            c.conn->prepareWrite();
            const OwnWrite write(*c.conn);
            Query q(c.conn->statement(c.insertSql));
            for (int i = 0; i < c.fieldColumns.size(); ++i)
                q.bind(i + 1, SqlValue::fromField(c.buffer[i]));
            q.step();
        });
        // The new row becomes current; if it cannot be read back, the record current before the
        // append stays.
        const qint64 rowid = sqlite3_last_insert_rowid(c.conn->handle());
        Row row;
        if (c.fetchByRowid(rowid, row))
            c.setCurrent(std::move(row));
        break;
    }
    case TDataSetState::dsEdit: {
        // An edit with no field written stores nothing and just returns to browse.
        if (c.modified) {
            // The clerk changed the record as it was read; it is not written over another one.
            if (c.followFile())
                throw EDBEngineError(errorText("Record changed by another program"));
            const Schema &schema = c.conn->schema();
            // Only changed columns are set, e.g. with slots 1 and 3 changed: 'SET b = ?1, d = ?2
            // WHERE rowid = ?3'.
            QByteArray sql = "UPDATE " + schema.quotedTable + " SET ";
            QList<int> written;
            for (int i = 0; i < c.fieldColumns.size(); ++i) {
                if (!c.changed[i])
                    continue;
                sql += (written.isEmpty() ? "" : ", ") + schema.columns[c.fieldColumns[i]].quoted + " = ?" +
                       QByteArray::number(written.size() + 1);
                written.append(i);
            }
            sql += " WHERE rowid = ?" + QByteArray::number(written.size() + 1);
            c.guarded([&] {
                c.conn->prepareWrite();
                const OwnWrite write(*c.conn);
                Query q(c.conn->statement(sql));
                for (int n = 0; n < written.size(); ++n)
                    q.bind(n + 1, SqlValue::fromField(c.buffer[written[n]]));
                q.bind(int(written.size()) + 1, c.current.rowid);
                q.step();
            });
            // No row touched means the record was deleted meanwhile.
            if (sqlite3_changes(c.conn->handle()) == 0)
                throw EDBEngineError(errorText("Record no longer exists"));
            Row row;
            if (c.fetchByRowid(c.current.rowid, row))
                c.setCurrent(std::move(row));
        }
        break;
    }
    case TDataSetState::dsInactive:
        break;
    }
    // After any post the read-ahead is stale and the position is settled.
    c.pendingFirst = false;
    c.clearAhead();
    c.bof = c.eof = false;
    c.buffer.clear();
    c.changed.clear();
    c.modified = false;
    setState(TDataSetState::dsBrowse);
    emit dataChanged();
}

void TTable::Cancel() {
    // On a closed table it does nothing.
    TableCursor &c = *cursor;
    switch (state) {
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        c.buffer.clear();
        c.changed.clear();
        c.modified = false;
        setState(TDataSetState::dsBrowse);
        emit dataChanged();
        break;
    case TDataSetState::dsSetKey:
        setState(TDataSetState::dsBrowse);
        break;
    default:
        break;
    }
}

void TTable::Delete() {
    checkActive();
    // An unstored new record or a key being typed is just dropped; nothing is deleted from the
    // file.
    if (state == TDataSetState::dsInsert || state == TDataSetState::dsSetKey) {
        Cancel();
        return;
    }
    ensurePositioned();
    TableCursor &c = *cursor;
    if (!c.hasCurrent)
        throwDatabaseError(errorText("Cannot perform this operation on an empty dataset"));
    // The record the clerk was shown is deleted, or none.
    if (c.followFile())
        throw EDBEngineError(errorText("Record changed by another program"));
    c.guarded([&] {
        c.conn->prepareWrite();
        const OwnWrite write(*c.conn);
        Query q(c.conn->statement("DELETE FROM " + c.conn->schema().quotedTable + " WHERE rowid = ?1"));
        q.bind(1, c.current.rowid);
        q.step();
    });
    // Deleting during an edit drops the edit's unsaved changes.
    if (state == TDataSetState::dsEdit) {
        c.buffer.clear();
        c.changed.clear();
        c.modified = false;
        setState(TDataSetState::dsBrowse);
    }
    // The next record becomes current, or the one before when the last was deleted.
    c.clearAhead();
    Row row;
    // The deleted row's key and rowid, still held in current, mark the place from which next and
    // prior are found.
    if (c.nextRow(row) || c.priorRow(row)) {
        c.setCurrent(std::move(row));
        c.bof = c.eof = false;
    } else {
        c.setNoCurrent();
        c.bof = c.eof = true;
    }
    // Cleared again, so rows fetched by nextRow around the deleted one are read afresh on the next
    // move.
    c.clearAhead();
    emit dataChanged();
}

bool TTable::Modified() const {
    return (state == TDataSetState::dsEdit || state == TDataSetState::dsInsert) && cursor->modified;
}

void TTable::Refresh() {
    checkBrowseMode();
    TableCursor &c = *cursor;
    c.clearAhead();
    Row row;
    // Re-reads the current row within the view; if it has left the view or the file, the first
    // record becomes current.
    if (!c.pendingFirst && c.hasCurrent && c.fetchOne(StInView, SqlValue(), c.current.rowid, row))
        c.setCurrent(std::move(row));
    else
        positionFirst();
    emit dataChanged();
}

qint64 TTable::Bookmark() const {
    if (state == TDataSetState::dsInactive)
        return 0;
    ensurePositioned();
    // Bookmarks are rowids; 0 means no record.
    return cursor->hasCurrent ? cursor->current.rowid : 0;
}

bool TTable::GotoBookmark(qint64 bookmark) {
    checkBrowseMode();
    ensurePositioned();
    TableCursor &c = *cursor;
    Row row;
    // A rowid outside the view, e.g. excluded by the range, is refused and the record stays.
    if (bookmark <= 0 || !c.fetchOne(StInView, SqlValue(), bookmark, row))
        return false;
    c.clearAhead();
    c.setCurrent(std::move(row));
    c.bof = c.eof = false;
    emit dataChanged();
    return true;
}

TRecordRow TTable::CurrentRecord() const {
    if (state == TDataSetState::dsInactive)
        return {};
    ensurePositioned();
    const TableCursor &c = *cursor;
    if (!c.hasCurrent)
        return {};
    return TRecordRow{c.current.rowid, QList<QVariant>(c.current.values.begin(), c.current.values.end())};
}

namespace {
QList<TRecordRow> recordRows(std::vector<TableCursor::Row> &&rows) {
    QList<TRecordRow> list;
    list.reserve(qsizetype(rows.size()));
    for (TableCursor::Row &row : rows)
        list.append(TRecordRow{row.rowid, QList<QVariant>(row.values.begin(), row.values.end())});
    return list;
}
} // namespace

// Reads up to count rows after the current one without moving it, for display; the read-ahead
// cache is neither used nor changed.
QList<TRecordRow> TTable::RecordsAfter(int count) const {
    if (state == TDataSetState::dsInactive || count <= 0)
        return {};
    const TableCursor::ShowingRead showing(*cursor);
    ensurePositioned();
    TableCursor &c = *cursor;
    if (!c.hasCurrent)
        return {};
    const StmtKind kind = c.indexed && c.current.key.isNull() ? StNextFromNull : StNext;
    return recordRows(c.fetch(kind, c.current.key, c.current.rowid, count));
}

QList<TRecordRow> TTable::RecordsBefore(int count) const {
    if (state == TDataSetState::dsInactive || count <= 0)
        return {};
    const TableCursor::ShowingRead showing(*cursor);
    ensurePositioned();
    TableCursor &c = *cursor;
    if (!c.hasCurrent)
        return {};
    const StmtKind kind = c.indexed && c.current.key.isNull() ? StPriorFromNull : StPrior;
    return recordRows(c.fetch(kind, c.current.key, c.current.rowid, count));
}

TField *TTable::FieldByName(const QString &name) const {
    TField *field = FindField(name);
    if (!field)
        throwDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}

TField *TTable::FindField(const QString &name) const {
    for (TField *field : fields) {
        // Case is ignored, so 'fdata' finds 'Fdata'.
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

int TTable::RecordCount() const {
    if (state == TDataSetState::dsInactive)
        return 0;
    const TableCursor::ShowingRead showing(*cursor);
    TableCursor &c = *cursor;
    const TableCursor::Version now = c.version();
    // Counted again only when the version changed.
    if (!(c.countVersion == now)) {
        c.countValue = c.count(StCount, SqlValue(), 0);
        c.countVersion = now;
    }
    return c.countValue;
}

int TTable::RecNo() const {
    if (state == TDataSetState::dsInactive || state == TDataSetState::dsInsert)
        return 0;
    const TableCursor::ShowingRead showing(*cursor);
    ensurePositioned();
    TableCursor &c = *cursor;
    if (!c.hasCurrent)
        return 0;
    const TableCursor::Version now = c.version();
    if (!(c.recNoVersion == now) || c.recNoRowid != c.current.rowid) {
        const StmtKind kind = c.indexed && c.current.key.isNull() ? StCountBeforeNull : StCountBefore;
        // E.g. three rows before the current one in view order make it record 4.
        c.recNoValue = c.count(kind, c.current.key, c.current.rowid) + 1;
        c.recNoVersion = now;
        c.recNoRowid = c.current.rowid;
    }
    return c.recNoValue;
}

void TTable::SetRecNo(int recNo) {
    checkBrowseMode();
    TableCursor &c = *cursor;
    // E.g. recNo 0 or 1 reads offset 0; a number past the end lands on the last record.
    std::vector<Row> rows = c.fetch(StPage, SqlValue(), 0, 1, std::max(recNo, 1) - 1);
    c.pendingFirst = false;
    c.clearAhead();
    if (rows.empty()) {
        Last();
        return;
    }
    c.setCurrent(std::move(rows.front()));
    c.bof = c.eof = false;
    emit dataChanged();
}

QList<QVariant> TTable::RecordValues(int recNo) const {
    if (state == TDataSetState::dsInactive || recNo < 1)
        return {};
    const TableCursor::ShowingRead showing(*cursor);
    TableCursor &c = *cursor;
    constexpr int PageSize = 64;
    // Pages of 64 rows: recNo 70 gives start 64 and slot 5, and the cached page serves it while
    // version and start are unchanged.
    const int start = (recNo - 1) / PageSize * PageSize;
    const TableCursor::Version now = c.version();
    if (!(c.pageVersion == now) || c.pageStart != start) {
        c.page = c.fetch(StPage, SqlValue(), 0, PageSize, start);
        c.pageVersion = now;
        c.pageStart = start;
    }
    const size_t at = size_t(recNo - 1 - start);
    // A number past the end of the view gives an empty list.
    if (at >= c.page.size())
        return {};
    return QList<QVariant>(c.page[at].values.begin(), c.page[at].values.end());
}

QVariant TTable::fieldValue(const TField *field) const {
    // A field not in this table reads as null.
    const int i = int(fields.indexOf(const_cast<TField *>(field)));
    if (i < 0)
        return {};
    const TableCursor &c = *cursor;
    switch (state) {
    case TDataSetState::dsInactive:
        return {};
    case TDataSetState::dsBrowse:
        // In browse, the first read after Open happens here.
        ensurePositioned();
        return c.hasCurrent && i < c.current.values.size() ? c.current.values[i] : QVariant();
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        return i < c.buffer.size() ? c.buffer[i] : QVariant();
    case TDataSetState::dsSetKey:
        return i < c.keys[c.keyKind].values.size() ? c.keys[c.keyKind].values[i] : QVariant();
    }
    return {};
}

void TTable::setFieldValue(const TField *field, const QVariant &value) {
    const int i = int(fields.indexOf(const_cast<TField *>(field)));
    TableCursor &c = *cursor;
    switch (state) {
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        // A write for a slot outside the buffer, e.g. a field from another table, is ignored.
        if (i < 0 || i >= c.buffer.size())
            return;
        c.buffer[i] = value;
        c.changed[i] = true;
        // modified makes checkBrowseMode post rather than cancel.
        c.modified = true;
        emit recordChanged();
        return;
    case TDataSetState::dsSetKey: {
        KeyBuffer &key = c.keys[c.keyKind];
        if (i < 0 || i >= key.values.size())
            return;
        key.values[i] = value;
        // assigned lets keyValue tell a bound written blank from one never written.
        key.assigned[i] = true;
        return;
    }
    default:
        // Browse and closed states refuse writes; Edit or Append must come first.
        throwDatabaseError(errorText("Dataset not in edit or insert mode"));
    }
}

// ================================================================================================ data source

TDataSource::TDataSource(QObject *owner, const QString &name) : QObject(owner) {
    setObjectName(name);
}

void TDataSource::SetDataSet(TTable *table) {
    // Setting the same table again does nothing, not even DataChange.
    if (dataSet == table)
        return;
    if (dataSet)
        disconnect(dataSet, nullptr, this, nullptr);
    dataSet = table;
    if (dataSet) {
        connect(dataSet, &TTable::dataChanged, this, &TDataSource::DataChange);
        connect(dataSet, &TTable::stateChanged, this, &TDataSource::StateChange);
        connect(dataSet, &TTable::recordChanged, this, &TDataSource::UpdateData);
        // A destroyed table leaves the source with no dataset rather than a dangling one.
        connect(dataSet, &QObject::destroyed, this, [this] { dataSet = nullptr; });
    }
    emit DataChange();
}
