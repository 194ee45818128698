#pragma once
// The storage side of the table component: SQLite handles, statements, the per-file connection cache
// and the schema of each table file. Private to the db layer.
#include "platform/db/DB.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <sqlite3.h>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace qvdb {

// Installed on every connection: waits on a locked file up to the limit, telling the lock-wait hook.
int waitOnLock(void *, int attempts);
// Tells the lock-wait hook that a wait has ended, if one was going on.
void finishLockWait();
// Ends a lock wait that the engine calls in its scope may have started.
struct LockWaitScope {
    LockWaitScope() = default;
    ~LockWaitScope() { finishLockWait(); }
    LockWaitScope(const LockWaitScope &) = delete;
    LockWaitScope &operator=(const LockWaitScope &) = delete;
};

[[noreturn]] void throwEngineError(sqlite3 *db);
[[noreturn]] void throwDatabaseError(const QString &message);

// "name" with embedded quotes doubled: only ever applied to names read from the schema.
QByteArray quoteName(const QString &name);

// A value as SQLite holds it; keys and bounds keep the exact stored form.
struct SqlValue {
    enum Kind { Null, Integer, Real, Text };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray text;

    bool isNull() const { return kind == Null; }
    static SqlValue fromColumn(sqlite3_stmt *stmt, int column);
    static SqlValue fromField(const QVariant &value); // QString, double or QDate; invalid = NULL
    bool operator==(const SqlValue &other) const;
};

// Binds, steps and resets one prepared statement; the reset on scope exit releases the read lock.
class Query {
public:
    explicit Query(sqlite3_stmt *stmt) : stmt(stmt) {}
    ~Query() { sqlite3_reset(stmt); }
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void bind(int index, const SqlValue &value);
    void bind(int index, qint64 value);
    bool step(); // true while rows come; throws on failure
    sqlite3_stmt *handle() const { return stmt; }

private:
    sqlite3_stmt *stmt;
};

struct ColumnInfo {
    QString name;
    QByteArray quoted;
    QString declared; // the declared type as written
    bool known = false;
    TFieldType type = TFieldType::ftString;
    int size = 0;
};

struct IndexInfo {
    QString name;
    QByteArray quoted;
    QByteArray collation; // BINARY, NOCASE or RTRIM
    int column = -1;
};

struct Schema {
    QString tableName;
    QByteArray quotedTable;
    QList<ColumnInfo> columns;
    QHash<QString, int> columnByName;        // lower-case name -> column
    QHash<QString, IndexInfo> indexByColumn; // lower-case column name -> its one-column index
    QByteArray columnList;                   // "c1", "c2", ... in table order
    int generation = 0;                      // changes whenever the schema is read anew

    int column(const QString &name) const { return columnByName.value(name.toLower(), -1); }
    const IndexInfo *index(const QString &columnName) const;
};

// The statements of one view (index, shape of the range), prepared once per connection.
enum StmtKind {
    StFirst,
    StLast,
    StNext,
    StNextFromNull,
    StPrior,
    StPriorFromNull,
    StSeekEq,
    StSeekNull,
    StSeekGe,
    StCount,
    StCountBefore,
    StCountBeforeNull,
    StPage,
    StInView,
    StKindCount
};

// Parameters: ?1 key, ?2 rowid, ?3 lower bound, ?4 upper bound, ?5 row limit, ?6 offset.
enum RangeLow { LowNone, LowValue };
enum RangeHigh { HighNone, HighNull, HighValue };

struct ViewStatements {
    bool indexed = false;
    IndexInfo index;
    RangeLow low = LowNone;
    RangeHigh high = HighNone;
    std::array<sqlite3_stmt *, StKindCount> stmts{};
};

// Result columns of every row query: rowid, key, then all columns of the table in table order.
constexpr int RowidColumn = 0;
constexpr int KeyColumn = 1;
constexpr int FirstDataColumn = 2;

class Connection final : public TDatabase {
public:
    // Finds the file (exact name first, then without regard to case in its folder) and returns the
    // shared connection for it, opening it when needed.
    static std::shared_ptr<Connection> forTable(const QString &tableName);

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *handle() const { return db; }
    // The engine opened the file for reading only, as its access was then.
    bool readOnly() const { return sqlite3_db_readonly(db, "main") == 1; }
    // Before a read that starts a transaction and before a write: when the file in the folder is no
    // longer the one this connection read (replaced, written outside the engine, its access changed),
    // the connection opens it afresh, so that no page read from the old file is believed or written
    // back. False when the file is gone from its folder.
    bool followFile();
    // Moves whenever the connection opened its file afresh.
    int fileGeneration() const { return reopens; }
    // After the program's own write (or the end of its transaction): the file as it is now is the one
    // this connection knows.
    void wrote();
    // Before a write: a connection opened read-only opens the file again when it has become writable
    // since, so that a write failed on a read-only file does not fail again once the file is mended.
    void prepareWrite();
    // The file this connection opened is no longer in its folder.
    bool fileMissing() const;
    // Reads the schema again when another program changed it.
    void recheckSchema();

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return sqlite3_get_autocommit(db) == 0; }
    const Schema &schema() const { return tableSchema; }
    sqlite3_stmt *statement(const QByteArray &sql);
    // A view's statements stay valid for the connection's life (they are never dropped).
    ViewStatements *view(const IndexInfo *index, RangeLow low, RangeHigh high);
    sqlite3_stmt *viewStatement(ViewStatements &view, StmtKind kind) {
        sqlite3_stmt *&stmt = view.stmts[kind];
        if (!stmt)
            stmt = statement(viewSql(view, kind));
        return stmt;
    }
    sqlite3_stmt *byRowidStatement();
    // Changes made through this connection, and a counter that moves when another connection commits.
    qint64 localChanges() const { return changesBefore + sqlite3_total_changes64(db); }
    qint64 dataVersion();

private:
    struct FileId {
        dev_t dev;
        ino_t ino;
        bool operator==(const FileId &o) const { return dev == o.dev && ino == o.ino; }
    };
    struct FileIdHash {
        size_t operator()(const FileId &id) const {
            return std::hash<quint64>()(quint64(id.ino) ^ (quint64(id.dev) << 40));
        }
    };
    // Which file a path names and whether anyone wrote it or changed its access since.
    struct FileIdentity {
        dev_t dev = 0;
        ino_t ino = 0;
        qint64 size = -1;
        qint64 mtimeNs = 0;
        qint64 ctimeNs = 0;
        mode_t mode = 0;
        bool operator==(const FileIdentity &o) const {
            return dev == o.dev && ino == o.ino && size == o.size && mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs &&
                   mode == o.mode;
        }
    };
    struct Cache;
    static Cache &cache();

    Connection(const QString &path, const QString &tableName);
    void reopen();
    void follow(const FileIdentity &now);
    bool statementsRunning() const;
    static bool identify(const QString &path, FileIdentity &identity);
    void loadSchema();
    void rekey(const FileId &id);
    void runStatement(const QByteArray &sql);
    QByteArray viewSql(const ViewStatements &view, StmtKind kind) const;

    sqlite3 *db = nullptr;
    QString path;
    QString baseName;
    Schema tableSchema;
    int schemaVersion = -1;
    FileIdentity identity; // the file as this connection last knew it
    int reopens = 0;
    qint64 changesBefore = 0; // this connection's changes made through the handles it closed
    qint64 lastUse = 0;
    std::unordered_map<QByteArray, sqlite3_stmt *> statements;
    std::unordered_map<QByteArray, std::unique_ptr<ViewStatements>> views;
};

} // namespace qvdb
