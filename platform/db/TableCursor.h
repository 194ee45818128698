#pragma once
// The storage side of one table component: its connection, its view (index and range), its position
// and its buffers. Private to the db layer.
#include "platform/db/Sqlite.h"
#include "platform/rtl/Exceptions.h"

#include <QVector>
#include <vector>

namespace qvdb {

struct Row {
    qint64 rowid = 0;
    SqlValue key;             // the chosen index's column as stored
    QVector<QVariant> values; // one per field of the table component
};

enum KeyKind { SearchKey, RangeStartKey, RangeEndKey, KeyKindCount };

struct KeyBuffer {
    QVector<QVariant> values;
    QVector<bool> assigned;
    void clear(int fieldCount) {
        values.fill(QVariant(), fieldCount);
        assigned.fill(false, fieldCount);
    }
};

} // namespace qvdb

class TableCursor {
public:
    using Row = qvdb::Row;

    TTable *owner = nullptr;
    std::shared_ptr<qvdb::Connection> conn;
    int fileGeneration = -1; // the connection's opening of the file the current record was read from
    qvdb::ViewStatements *view = nullptr;
    // The table's name and its fields' names as the table component was opened with them.
    QString tableName;
    QStringList fieldNames;
    QString indexFields;
    int boundGeneration = -1; // the schema the columns and statements were taken from

    // What the last open checked, so that reopening the same file skips the checks.
    const qvdb::Connection *checkedConn = nullptr;
    int checkedGeneration = -1;
    int checkedFieldsVersion = -1;
    QVector<int> fieldColumns; // column of the table per field
    QVector<TFieldType> fieldTypes;
    bool indexed = false;
    qvdb::IndexInfo index;
    QByteArray insertSql;

    // Range on the chosen index.
    bool ranged = false;
    qvdb::RangeLow low = qvdb::LowNone;
    qvdb::RangeHigh high = qvdb::HighNone;
    qvdb::SqlValue lowValue;
    qvdb::SqlValue highValue;
    int viewGeneration = 0;

    // Position. The first record is read when something first needs it after opening.
    bool pendingFirst = false;
    bool hasCurrent = false;
    Row current;
    bool eof = true;
    bool bof = true;

    // Records after the current one, read in one go while walking forward; valid while nothing was
    // written through this file's connection.
    std::vector<Row> ahead;
    size_t aheadPos = 0;
    qint64 aheadChanges = -1;
    int aheadViewGeneration = -1;
    int batch = 8;

    // Record buffer of edit and insert states.
    QVector<QVariant> buffer;
    QVector<bool> changed;
    bool modified = false;

    qvdb::KeyBuffer keys[qvdb::KeyKindCount];
    qvdb::KeyKind keyKind = qvdb::SearchKey;

    // Grid caches, valid for one view and one version of the file.
    struct Version {
        int view = -1;
        qint64 local = -1;
        qint64 data = -1;
        bool operator==(const Version &o) const { return view == o.view && local == o.local && data == o.data; }
    };
    Version countVersion;
    int countValue = 0;
    Version recNoVersion;
    qint64 recNoRowid = 0;
    int recNoValue = 0;
    Version pageVersion;
    int pageStart = -1;
    std::vector<Row> page;

    Version version() const;
    void setView(bool withIndex, const qvdb::IndexInfo &info, qvdb::RangeLow lo, qvdb::RangeHigh hi);
    void clearAhead() {
        ahead.clear();
        aheadPos = 0;
        batch = 8;
    }
    void setCurrent(Row row) {
        current = std::move(row);
        hasCurrent = true;
    }
    void setNoCurrent() {
        current = Row();
        hasCurrent = false;
    }

    // Runs work on the file; an engine error that the table can name in its own words is told so.
    // A statement made before another program changed the table's layout fails to prepare again:
    // when the table's fields are all still there, the work runs once more on the layout as it is now.
    // Any other failure (a trigger, a full disk, a transaction the engine ended) is never run again.
    template <typename Work> auto guarded(Work &&work) -> decltype(work()) {
        followFile();
        if (boundGeneration != conn->schema().generation)
            rebind();
        const bool inTransaction = conn->InTransaction();
        try {
            return work();
        } catch (const EDBEngineError &) {
            const bool layoutError = sqlite3_errcode(conn->handle()) == SQLITE_ERROR;
            explainFailure();
            if (!layoutError || boundGeneration == conn->schema().generation || conn->InTransaction() != inTransaction)
                throw;
        }
        rebind();
        return work();
    }
    // Before a read or a write: when another program replaced or changed the file, the connection opens
    // it afresh and the current record is read again from the file as it is now (the next one, or the
    // one before, when the file no longer holds it), index and range kept; the controls are told. True
    // when the current record is not what it was. A file gone from its folder fails, but for reads made
    // to show the table.
    bool followFile();
    // The same for the connection alone: the schema is the file's as it is now, the record not read.
    void followConnection();
    // Reads the controls make to show the table (rows around the current one, counts) go on showing a
    // file gone from its folder as it was; the clerk's next action on the table says it is gone.
    bool showing = false;
    struct ShowingRead {
        explicit ShowingRead(TableCursor &c) : c(c), before(std::exchange(c.showing, true)) {}
        ~ShowingRead() { c.showing = before; }
        ShowingRead(const ShowingRead &) = delete;
        ShowingRead &operator=(const ShowingRead &) = delete;
        TableCursor &c;
        bool before;
    };
    // Raises the table's own error for a failure whose cause it knows: the file gone from its folder,
    // a field gone from the file.
    void explainFailure();
    // A table cannot stay open on a file that no longer holds one of its fields, as it could not be
    // opened on it: it closes, and the field is not found.
    [[noreturn]] void fieldGone(const QString &name);

    // The view and the position, put back when a change of them fails: the controls then show what they
    // showed before.
    struct Place {
        QString indexFieldNames;
        QString indexFields;
        bool indexed = false;
        qvdb::IndexInfo index;
        bool ranged = false;
        qvdb::RangeLow low = qvdb::LowNone;
        qvdb::RangeHigh high = qvdb::HighNone;
        qvdb::SqlValue lowValue;
        qvdb::SqlValue highValue;
        qvdb::ViewStatements *view = nullptr;
        int boundGeneration = -1;
        bool pendingFirst = false;
        bool hasCurrent = false;
        Row current;
        bool eof = true;
        bool bof = true;
    };
    Place place() const;
    void restore(const Place &place);
    template <typename Change> void changeView(Change &&change) {
        const Place before = place();
        try {
            change();
        } catch (...) {
            restore(before);
            throw;
        }
    }
    // Takes the fields' columns and the index from the file's schema read anew since the open, for
    // the statements are made from it; a field gone from the file fails.
    void rebind();

    Row readRow(sqlite3_stmt *stmt) const;
    // Runs one of the view's statements; parameters: key, rowid, limit, offset.
    std::vector<Row> fetch(qvdb::StmtKind kind, const qvdb::SqlValue &key, qint64 rowid, int limit = 1, int offset = 0);
    bool fetchOne(qvdb::StmtKind kind, const qvdb::SqlValue &key, qint64 rowid, Row &row);
    void bindPosition(qvdb::Query &q, const qvdb::SqlValue &key, qint64 rowid) const;
    std::vector<Row> fetchRows(qvdb::StmtKind kind, const qvdb::SqlValue &key, qint64 rowid, int limit, int offset);
    bool fetchFirst(qvdb::StmtKind kind, const qvdb::SqlValue &key, qint64 rowid, Row &row);
    bool fetchByRowid(qint64 rowid, Row &row);
    bool nextRow(Row &row);
    bool priorRow(Row &row);
    int count(qvdb::StmtKind kind, const qvdb::SqlValue &key, qint64 rowid);
};
