/*
 * Opens table files through the SQLite engine, keeping one cached connection per file identity,
 * and builds the SQL that table components walk records with. Connection::forTable finds the file,
 * trying letter case loosely, then reuses or opens a configured handle and follows the file when
 * it was replaced or its layout changed. reopen swaps in a fresh handle and drops every cached
 * statement. loadSchema reads the table's columns and its usable one-column indexes; views key
 * their statements by index, range and schema generation. A busy handler shared by all handles
 * waits up to five seconds on a locked file and reports start and end to a hook; it gives up at
 * once inside a TNoLockWait scope or after a wait already ran out in the current action.
 */
#include "platform/db/Sqlite.h"

#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace qvdb {

namespace {

// One hook for the process, made on first use; SetLockWaitHook swaps it.
TLockWaitHook &lockWaitHook() {
    static TLockWaitHook hook;
    return hook;
}

// Shared by every connection's busy handler: one wait is tracked at a time, with a single start
// time.
struct LockWaitState {
    bool waiting = false;
    std::chrono::steady_clock::time_point since;
    qint64 action = 0;        // the clerk's action going on; 0 before the first
    qint64 ranOutIn = 0;      // the action in which a wait last ran out
    int noWaitScopes = 0;     // TNoLockWait scopes open
    bool foundLocked = false; // a file was found locked in the innermost of them
};
LockWaitState lockWait;

// A wait gives up once this much time has passed since its first attempt.
constexpr std::chrono::milliseconds LockWaitLimit{5000};

// Does nothing while no hook is set.
void tellLockWait(TLockWait event) {
    if (!lockWaitHook())
        return;
    try {
        lockWaitHook()(event);
    } catch (...) { // the engine calls the wait, and nothing may be thrown through it
    }
}

} // namespace

// Busy handler of each connection: returning 1 makes the engine retry the locked step, and 0 makes
// it fail with a busy error.
int waitOnLock(void *, int attempts) {
    using namespace std::chrono;
    // Inside a TNoLockWait scope nothing is waited for; the scope learns instead that the file was
    // locked.
    if (lockWait.noWaitScopes > 0) {
        lockWait.foundLocked = true;
        return 0;
    }
    // Once a wait ran out in this action, each later lock in it fails at once instead of waiting
    // five more seconds; while action is still 0 this check never applies.
    if (lockWait.action != 0 && lockWait.ranOutIn == lockWait.action)
        return 0;
    const steady_clock::time_point now = steady_clock::now();
    // The engine counts attempts from 0 for each new lock, so the clock restarts there; Started is
    // told once, until finishLockWait clears waiting.
    if (attempts == 0) {
        lockWait.since = now;
        if (!lockWait.waiting) {
            lockWait.waiting = true;
            tellLockWait(TLockWait::Started);
        }
    }
    // E.g. attempt 3 at 40 ms sleeps 10 ms, while at 4995 ms any step is cut to the 5 ms left.
    const milliseconds waited = duration_cast<milliseconds>(now - lockWait.since);
    if (waited >= LockWaitLimit) {
        lockWait.ranOutIn = lockWait.action;
        return 0;
    }
    // Short steps first, so a lock held for an instant costs an instant.
    static constexpr int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    // Attempts past the twelve listed steps sleep 100 ms each; the twelve add up to 328 ms.
    const int step = attempts < int(std::size(steps)) ? steps[attempts] : 100;
    sqlite3_sleep(int(std::min<qint64>(step, (LockWaitLimit - waited).count())));
    return 1;
}

// Tells Ended only after Started was told, and clears the flag so the next lock tells Started
// again.
void finishLockWait() {
    if (!lockWait.waiting)
        return;
    lockWait.waiting = false;
    tellLockWait(TLockWait::Ended);
}

void throwEngineError(sqlite3 *db) {
    throw EDBEngineError(QString::fromUtf8(sqlite3_errmsg(db)));
}

void throwDatabaseError(const QString &message) {
    throw EDatabaseError(message);
}

// Doubles each double quote and wraps the name in them, so a"b becomes "a""b".
QByteArray quoteName(const QString &name) {
    QByteArray quoted = name.toUtf8();
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

// ---------------------------------------------------------------------------------------------- values

SqlValue SqlValue::fromColumn(sqlite3_stmt *stmt, int column) {
    // Blob and text columns both become Text holding the raw bytes; a NULL column leaves the value
    // as default-constructed.
    SqlValue v;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        v.kind = Integer;
        v.integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        v.kind = Real;
        v.real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_NULL:
        break;
    default: {
        v.kind = Text;
        // The pointer is taken before the byte count, the order in which the count matches the
        // bytes returned.
        const char *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        v.text = QByteArray(bytes, sqlite3_column_bytes(stmt, column));
        break;
    }
    }
    return v;
}

SqlValue SqlValue::fromField(const QVariant &value) {
    // An invalid variant, an empty string or an invalid date stays the default value, the same
    // value a NULL column reads as.
    SqlValue v;
    if (!value.isValid())
        return v;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        if (!text.isEmpty()) {
            v.kind = Text;
            v.text = text.toUtf8();
        }
        break;
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (date.isValid()) {
            v.kind = Text;
            // Dates are stored as ISO yyyy-MM-dd text, whose byte order is date order.
            v.text = date.toString(Qt::ISODate).toLatin1();
        }
        break;
    }
    // Every other type, integers and booleans included, is stored as a double.
    default:
        v.kind = Real;
        v.real = value.toDouble();
        break;
    }
    return v;
}

bool SqlValue::operator==(const SqlValue &other) const {
    // Kinds must match first: Integer 1 and Real 1.0 are unequal, and two Nulls are equal.
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Null:
        return true;
    case Integer:
        return integer == other.integer;
    case Real:
        return real == other.real;
    case Text:
        return text == other.text;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------- queries

void Query::bind(int index, const SqlValue &value) {
    // A parameter number past those the statement has is skipped, so one set of binds can serve
    // statements using only some of ?1 to ?6.
    if (index > sqlite3_bind_parameter_count(stmt))
        return;
    int rc = SQLITE_OK;
    switch (value.kind) {
    case SqlValue::Null:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case SqlValue::Integer:
        rc = sqlite3_bind_int64(stmt, index, value.integer);
        break;
    case SqlValue::Real:
        rc = sqlite3_bind_double(stmt, index, value.real);
        break;
    case SqlValue::Text:
        // SQLITE_TRANSIENT makes the engine copy the bytes, so the text need not outlive the bind.
        rc = sqlite3_bind_text(stmt, index, value.text.constData(), int(value.text.size()), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK)
        throwEngineError(sqlite3_db_handle(stmt));
}

void Query::bind(int index, qint64 value) {
    // Skips a parameter the statement lacks, as the other bind does.
    if (index > sqlite3_bind_parameter_count(stmt))
        return;
    if (sqlite3_bind_int64(stmt, index, value) != SQLITE_OK)
        throwEngineError(sqlite3_db_handle(stmt));
}

bool Query::step() {
    LockWaitScope wait;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Any other result throws, a busy error after a wait ran out included.
    if (rc == SQLITE_DONE)
        return false;
    throwEngineError(sqlite3_db_handle(stmt));
}

namespace {

// Lets a one-shot statement be finalized on every way out, throws included.
struct Finalizer {
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using OwnedStmt = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Prepares a statement for one use; unlike Connection::statement it is not cached.
OwnedStmt prepareOnce(sqlite3 *db, const QByteArray &sql) {
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throwEngineError(db);
    return OwnedStmt(stmt);
}

QString columnText(sqlite3_stmt *stmt, int column) {
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// VARCHAR(n) gives a string of size n, e.g. "varchar ( 40 )" gives 40; DOUBLE and DATE give float
// and date; any other declared type leaves the column untouched, known included.
void parseDeclaredType(ColumnInfo &column) {
    static const QRegularExpression varchar(QStringLiteral("^\\s*VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString declared = column.declared.trimmed().toUpper();
    if (const auto match = varchar.match(declared); match.hasMatch()) {
        column.known = true;
        column.type = TFieldType::ftString;
        column.size = match.captured(1).toInt();
    } else if (declared == QLatin1String("DOUBLE")) {
        column.known = true;
        column.type = TFieldType::ftFloat;
    } else if (declared == QLatin1String("DATE")) {
        column.known = true;
        column.type = TFieldType::ftDate;
    }
}

// E.g. 2 s and 5 ns give 2000000005.
qint64 nanoseconds(const struct timespec &t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The folder is searched for the file without regard to letter case; the first match by name wins.
QString findIgnoringCase(const QString &tableName) {
    const QFileInfo info(tableName);
    const QString wanted = info.fileName();
    QDir folder(info.path());
    // Hidden and system entries are listed too, so such a file can still be found.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return {};
}

// Raised by each schema load on any connection, so no two loaded schemas share a number; view
// signatures carry it.
int globalSchemaGeneration = 0;

// Whether the file's times are old enough that a later write must show as a change of them.
template <typename Identity> bool settled(const Identity &s) {
    struct timespec t {};
    clock_gettime(CLOCK_REALTIME, &t);
    const qint64 now = nanoseconds(t);
    constexpr qint64 margin = 1000000000;
    // Both the modification and status-change times must be over a second old: a file written 0.4
    // s ago is not settled.
    return now - s.mtimeNs > margin && now - s.ctimeNs > margin;
}
constexpr int MaxIdleConnections = 16;

// Whether this process may write the file now, judged as the engine's open judges it.
bool writable(const QString &path) {
    // AT_EACCESS checks with the effective user and group ids.
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// The one value a setting's query gives back.
QByteArray settingValue(sqlite3 *db, const char *sql) {
    // Gives the first column of the first row, lowercased, or empty when the query gives no row.
    OwnedStmt stmt = prepareOnce(db, sql);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0))).toLower();
    if (rc != SQLITE_DONE)
        throwEngineError(db);
    return {};
}

// Throws naming the setting, the database file and the value found when that value is not among
// those wanted.
void requireSetting(sqlite3 *db, const char *setting, const QByteArray &value, const QByteArrayList &wanted) {
    if (!wanted.contains(value))
        throw EDBEngineError(QStringLiteral("Cannot set %1 of %2: it is %3")
                                 .arg(QLatin1String(setting), QString::fromUtf8(sqlite3_db_filename(db, "main")),
                                      QString::fromUtf8(value)));
}

// Every connection: a returned post survives a power loss, and a double-quoted name the table does
// not have is an error, never a text. Each setting is read back as the engine took it.
void configure(sqlite3 *db) {
    sqlite3_busy_handler(db, waitOnLock, nullptr);
    // Plain result codes, so a busy error reads as SQLITE_BUSY rather than an extended code.
    sqlite3_extended_result_codes(db, 0);
    for (const int option : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL}) {
        int now = -1;
        // Passing 0 turns the option off, and the engine writes its state back into now, which
        // must then read 0.
        if (sqlite3_db_config(db, option, 0, &now) != SQLITE_OK)
            throwEngineError(db);
        requireSetting(db, "double-quoted texts", QByteArray::number(now), {"0"});
    }
    // The rollback journal, whose deletion ends each commit; EXTRA syncs the folder after it, so the
    // journal never comes back to undo a returned post. A file another program keeps in WAL mode
    // stays so, and is as durable.
    requireSetting(db, "journal_mode", settingValue(db, "PRAGMA journal_mode=DELETE"), {"delete", "wal"});
    if (sqlite3_exec(db, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr) != SQLITE_OK)
        throwEngineError(db);
    // EXTRA reads back as 3.
    requireSetting(db, "synchronous", settingValue(db, "PRAGMA synchronous"), {"3"});
}

sqlite3 *openConfigured(const QString &path) {
    sqlite3 *db = nullptr;
    const QByteArray file = path.toUtf8();
    // READWRITE without CREATE: a missing file fails instead of being made, and a write-protected
    // file opens read-only.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // The engine may hand back a handle even on failure, to carry its message, and it must
        // still be closed; a null handle means no memory.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw EDBEngineError(message);
    }
    try {
        // A handle whose settings cannot be made is closed before the error goes on.
        configure(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

} // namespace

const IndexInfo *Schema::index(const QString &columnName) const {
    // Keys are lowercased column names, so the lookup ignores case; null when the column has no
    // usable index.
    const auto it = indexByColumn.constFind(columnName.toLower());
    return it == indexByColumn.constEnd() ? nullptr : &it.value();
}

// ---------------------------------------------------------------------------------------------- connections

struct Connection::Cache {
    // Keyed by device and inode, so two paths to one file, such as two letter cases of its name,
    // share one connection.
    std::unordered_map<FileId, std::shared_ptr<Connection>, FileIdHash> byFile;
    // Counts up at each hand-out; the smallest lastUse marks the connection unused longest.
    qint64 clock = 0;

    // Connections that no table component uses are kept for the next open, a few of them only.
    void evictIdle() {
        std::vector<std::pair<qint64, FileId>> idle;
        for (const auto &[id, conn] : byFile) {
            // A use count of 1 means only the cache holds it.
            if (conn.use_count() == 1)
                idle.emplace_back(conn->lastUse, id);
        }
        if (int(idle.size()) < MaxIdleConnections)
            return;
        std::sort(idle.begin(), idle.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        // Keeps one fewer than the limit, oldest first out: with 20 idle the loop erases the five
        // oldest, leaving 15.
        for (size_t i = 0; i + MaxIdleConnections <= idle.size(); ++i)
            byFile.erase(idle[i].second);
    }
};

Connection::Cache &Connection::cache() {
    static Cache instance;
    return instance;
}

std::shared_ptr<Connection> Connection::forTable(const QString &tableName) {
    LockWaitScope wait;
    // A path that is missing or is no regular file is retried ignoring letter case; an empty name
    // goes straight to the error.
    QString found = tableName;
    FileIdentity now;
    if (tableName.isEmpty() || !identify(tableName, now) || !S_ISREG(now.mode)) {
        found = tableName.isEmpty() ? QString() : findIgnoringCase(tableName);
        if (found.isEmpty() || !identify(found, now) || !S_ISREG(now.mode))
            throwDatabaseError(QStringLiteral("Table does not exist: %1").arg(tableName));
    }
    const FileId id{now.dev, now.ino};

    Cache &c = cache();
    const QString absolutePath = QFileInfo(found).absoluteFilePath();
    auto it = c.byFile.find(id);
    // A connection keeps the access the file had when it was opened: when that changed since, this
    // open gets a connection of its own; table components still open on the old one keep it.
    if (it != c.byFile.end() && it->second->readOnly() == writable(absolutePath)) {
        // readOnly() equal to writable() means the two disagree; erasing drops only the cache's
        // hold.
        c.byFile.erase(it);
        it = c.byFile.end();
    }
    if (it != c.byFile.end()) {
        const std::shared_ptr<Connection> conn = it->second;
        // Reopens when the file's identity differs from the one last seen, unless a transaction or
        // a read is going on.
        conn->follow(now);
        // File times are coarse: a file written within the last second may have changed its layout
        // since without showing it.
        if (!settled(conn->identity))
            conn->recheckSchema();
        conn->lastUse = ++c.clock;
        return conn;
    }

    // Evicts before adding, so the new connection itself cannot be dropped.
    c.evictIdle();
    // completeBaseName drops only the last suffix, so "a.b.db" looks for table a.b; a throw here
    // leaves the cache unchanged.
    std::shared_ptr<Connection> conn(new Connection(absolutePath, QFileInfo(found).completeBaseName()));
    conn->identity = now;
    conn->lastUse = ++c.clock;
    c.byFile.emplace(id, conn);
    return conn;
}

// Opens and configures the file, then reads the schema; a failed read closes the handle again.
Connection::Connection(const QString &path, const QString &tableName) : path(path), baseName(tableName) {
    db = openConfigured(path);
    try {
        loadSchema();
    } catch (...) {
        sqlite3_close(db);
        db = nullptr;
        throw;
    }
}

bool Connection::identify(const QString &path, FileIdentity &identity) {
    struct stat st {};
    // stat follows symbolic links, so the identity is of the file linked to; false when the path
    // cannot be stated.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    identity = FileIdentity{st.st_dev, st.st_ino, qint64(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim),
                            st.st_mode};
    return true;
}

// The table components' queries are reset when each read ends: one still running means a read goes on.
bool Connection::statementsRunning() const {
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(db, nullptr); stmt; stmt = sqlite3_next_stmt(db, stmt)) {
        // True for a statement stepped but not yet reset or run to its end.
        if (sqlite3_stmt_busy(stmt))
            return true;
    }
    return false;
}

// Opens the file afresh; the old handle stays when that fails. Its statements go with the old handle.
void Connection::reopen() {
    LockWaitScope wait;
    FileIdentity now;
    // Taken before the open, so a file replaced in between shows as changed at the next follow.
    const bool found = identify(path, now);
    sqlite3 *fresh = openConfigured(path);
    // The schema is read through the fresh handle, while the old one is kept to restore on
    // failure.
    sqlite3 *old = std::exchange(db, fresh);
    try {
        loadSchema();
    } catch (...) {
        db = old;
        sqlite3_close(fresh);
        throw;
    }
    // Cached statements belong to the old handle and are finalized before it closes; views forget
    // theirs.
    for (auto &[sql, stmt] : statements)
        sqlite3_finalize(stmt);
    statements.clear();
    for (auto &[signature, view] : views)
        view->stmts.fill(nullptr);
    // Every count and row read through the old handle is of another file now.
    changesBefore += sqlite3_total_changes64(old) + 1;
    ++reopens;
    // Closing drops a transaction left open; a journal left behind undoes it at the next open.
    sqlite3_close(old);
    // When the path could not be stated, identity and cache key stay as they were.
    if (found) {
        identity = now;
        rekey(FileId{now.dev, now.ino});
    }
}

void Connection::rekey(const FileId &id) {
    Cache &c = cache();
    // A linear scan for this connection's entry; nothing happens when it already left the cache on
    // an access change.
    for (auto it = c.byFile.begin(); it != c.byFile.end(); ++it) {
        if (it->second.get() != this)
            continue;
        if (it->first == id)
            return;
        // The caller holds the connection too, so dropping the cache's hold never ends it here.
        const std::shared_ptr<Connection> held = std::move(it->second);
        c.byFile.erase(it);
        // try_emplace keeps an entry already under the new id, and this connection then leaves the
        // cache.
        c.byFile.try_emplace(id, held);
        return;
    }
}

bool Connection::followFile() {
    // False only when the file is gone; during a transaction or read, or when stat fails for
    // another reason, it answers true.
    if (InTransaction() || statementsRunning())
        return true;
    FileIdentity now;
    if (!identify(path, now))
        return !fileMissing();
    follow(now);
    return true;
}

// Never while a transaction or a read is going on: those stay on the file they began on.
void Connection::follow(const FileIdentity &now) {
    if (!(now == identity) && !InTransaction() && !statementsRunning())
        reopen();
}

void Connection::wrote() {
    // Takes the identity after this connection's own write, so follow does not reopen for it;
    // inside a transaction Commit does this.
    if (!InTransaction())
        identify(path, identity);
}

void Connection::prepareWrite() {
    // A handle opened read-only is reopened once the file can be written.
    if (readOnly() && !InTransaction() && writable(path))
        reopen();
}

bool Connection::fileMissing() const {
    struct stat st {};
    // Only ENOENT counts, so a file that cannot be stated for another reason is not missing.
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT;
}

void Connection::runStatement(const QByteArray &sql) {
    try {
        Query q(statement(sql));
        q.step();
    } catch (const EDBEngineError &) {
        // An engine error on a file that has gone is told as a missing table; other errors pass
        // unchanged.
        if (fileMissing())
            throwDatabaseError(QStringLiteral("Table does not exist: %1").arg(QFileInfo(path).fileName()));
        throw;
    }
}

void Connection::StartTransaction() {
    // Follows a replaced file first, so the transaction starts on the file now at the path.
    if (!followFile())
        throwDatabaseError(QStringLiteral("Table does not exist: %1").arg(QFileInfo(path).fileName()));
    prepareWrite();
    // The write lock is taken now, so that a file locked by another program is waited for here.
    runStatement("BEGIN IMMEDIATE");
}

void Connection::Commit() {
    runStatement("COMMIT");
    // The identity is taken after the commit, once the file holds this write.
    wrote();
}

void Connection::Rollback() {
    if (!InTransaction())
        return;
    try {
        runStatement("ROLLBACK");
    } catch (const Exception &) {
        // A failed rollback is ended by reopening, since closing the old handle drops its
        // transaction.
        reopen();
    }
    wrote();
}

Connection::~Connection() {
    // Statements are finalized first, as the engine keeps a handle open while any remain.
    for (auto &[sql, stmt] : statements)
        sqlite3_finalize(stmt);
    statements.clear();
    if (db)
        sqlite3_close(db);
}

void Connection::loadSchema() {
    Schema s;
    {
        // ORDER BY name picks the same table each time among names differing only in case; base
        // name orders finds table Orders.
        OwnedStmt find = prepareOnce(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                                         "COLLATE NOCASE ORDER BY name LIMIT 1");
        const QByteArray wanted = baseName.toUtf8();
        sqlite3_bind_text(find.get(), 1, wanted.constData(), int(wanted.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(find.get());
        if (rc == SQLITE_ROW)
            s.tableName = columnText(find.get(), 0);
        else if (rc == SQLITE_DONE)
            throwDatabaseError(QStringLiteral("Table '%1' not found in %2").arg(baseName, path));
        else
            throwEngineError(db);
    }
    // Everything below names the table as stored, not as given.
    s.quotedTable = quoteName(s.tableName);

    OwnedStmt columns = prepareOnce(db, "PRAGMA table_info(" + s.quotedTable + ")");
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        ColumnInfo column;
        // table_info gives the column name in column 1 and its declared type in column 2.
        column.name = columnText(columns.get(), 1);
        column.quoted = quoteName(column.name);
        column.declared = columnText(columns.get(), 2);
        parseDeclaredType(column);
        // Positions are kept by lowercased name; columnList holds the quoted names in table order,
        // the order each SELECT here reads after rowid and key.
        s.columnByName.insert(column.name.toLower(), int(s.columns.size()));
        if (!s.columnList.isEmpty())
            s.columnList += ", ";
        s.columnList += column.quoted;
        s.columns.append(column);
    }
    if (rc != SQLITE_DONE)
        throwEngineError(db);

    OwnedStmt indexes = prepareOnce(db, "PRAGMA index_list(" + s.quotedTable + ")");
    QStringList indexNames;
    while ((rc = sqlite3_step(indexes.get())) == SQLITE_ROW) {
        if (sqlite3_column_int(indexes.get(), 4) == 0) // partial indexes do not hold every record
            indexNames.append(columnText(indexes.get(), 1));
    }
    if (rc != SQLITE_DONE)
        throwEngineError(db);
    // Sorting makes the choice stable: of several usable indexes on one column, the first by name
    // is kept.
    indexNames.sort();
    for (const QString &name : std::as_const(indexNames)) {
        // index_xinfo column 5 marks key columns, column 1 the table column number (-1 for rowid,
        // -2 for an expression), 2 its name and 4 its collation.
        OwnedStmt info = prepareOnce(db, "PRAGMA index_xinfo(" + quoteName(name) + ")");
        int keyColumns = 0;
        int column = -1;
        QByteArray collation;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            if (sqlite3_column_int(info.get(), 5) == 0)
                continue;
            ++keyColumns;
            if (sqlite3_column_int(info.get(), 1) >= 0)
                column = s.column(columnText(info.get(), 2));
            collation = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 4))).toUpper();
        }
        if (rc != SQLITE_DONE)
            throwEngineError(db);
        const bool usableCollation = collation == "BINARY" || collation == "NOCASE" || collation == "RTRIM";
        // An index on (a, b), on an expression, or with another collation is skipped.
        if (keyColumns != 1 || column < 0 || !usableCollation)
            continue;
        const QString key = s.columns[column].name.toLower();
        if (!s.indexByColumn.contains(key))
            s.indexByColumn.insert(key, IndexInfo{name, quoteName(name), collation, column});
    }

    OwnedStmt version = prepareOnce(db, "PRAGMA schema_version");
    if (sqlite3_step(version.get()) != SQLITE_ROW)
        throwEngineError(db);
    schemaVersion = sqlite3_column_int(version.get(), 0);
    s.generation = ++globalSchemaGeneration;
    // The schema is replaced only after all reads succeed, so a failure keeps the old one.
    tableSchema = std::move(s);
}

// Reloads only when the schema version differs from the one loaded.
void Connection::recheckSchema() {
    Query q(statement("PRAGMA schema_version"));
    if (!q.step())
        throwEngineError(db);
    const int now = sqlite3_column_int(q.handle(), 0);
    if (now != schemaVersion)
        loadSchema();
}

// data_version changes when another connection commits; a replaced file is followed first so the
// value is of the file now at the path.
qint64 Connection::dataVersion() {
    followFile();
    Query q(statement("PRAGMA data_version"));
    if (!q.step())
        throwEngineError(db);
    return sqlite3_column_int64(q.handle(), 0);
}

sqlite3_stmt *Connection::statement(const QByteArray &sql) {
    // Cached by SQL text and reused until reopen finalizes them.
    if (const auto it = statements.find(sql); it != statements.end())
        return it->second;
    LockWaitScope wait;
    sqlite3_stmt *stmt = nullptr;
    // PERSISTENT tells the engine the statement will be kept and reused.
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK)
        throwEngineError(db);
    statements.emplace(sql, stmt);
    return stmt;
}

ViewStatements *Connection::view(const IndexInfo *index, RangeLow low, RangeHigh high) {
    // Fields are split by 0x1f and an unindexed view has no index part; a schema reload gives new
    // signatures, so views built earlier are no longer found.
    QByteArray signature;
    if (index)
        signature = index->quoted + '\x1f' + index->collation + '\x1f' + QByteArray::number(index->column);
    signature += '\x1f' + QByteArray::number(int(low)) + QByteArray::number(int(high)) + '\x1f' +
                 QByteArray::number(tableSchema.generation);
    auto &slot = views[signature];
    // Filled once; later calls with the same signature get the same view.
    if (!slot) {
        slot = std::make_unique<ViewStatements>();
        slot->indexed = index != nullptr;
        if (index)
            slot->index = *index;
        slot->low = low;
        slot->high = high;
    }
    return slot.get();
}

sqlite3_stmt *Connection::byRowidStatement() {
    // Same row layout as the view queries, rowid, a NULL in the key's place, then the columns; the
    // rowid goes in ?2.
    return statement("SELECT rowid, NULL, " + tableSchema.columnList + " FROM " + tableSchema.quotedTable +
                     " WHERE rowid = ?2");
}

QByteArray Connection::viewSql(const ViewStatements &v, StmtKind kind) const {
    // Parameters: ?1 key, ?2 rowid, ?3 low bound, ?4 high bound, ?5 row limit, ?6 offset; each row
    // is rowid, key, then all columns.
    const Schema &s = tableSchema;
    const QByteArray table = s.quotedTable;
    // Without an index records go in rowid order; seeks and the blank-key kinds have no form here
    // and throw.
    if (!v.indexed) {
        const QByteArray select = "SELECT rowid, NULL, " + s.columnList + " FROM " + table;
        switch (kind) {
        case StFirst:
            return select + " ORDER BY rowid LIMIT 1";
        case StLast:
            return select + " ORDER BY rowid DESC LIMIT 1";
        case StNext:
            return select + " WHERE rowid > ?2 ORDER BY rowid LIMIT ?5";
        case StPrior:
            return select + " WHERE rowid < ?2 ORDER BY rowid DESC LIMIT ?5";
        case StCount:
            return "SELECT count(*) FROM " + table;
        case StCountBefore:
            return "SELECT count(*) FROM " + table + " WHERE rowid < ?2";
        case StPage:
            return select + " ORDER BY rowid LIMIT ?5 OFFSET ?6";
        case StInView:
            return select + " WHERE rowid = ?2";
        default:
            throwDatabaseError(QStringLiteral("No index currently active"));
        }
    }

    const QByteArray col = s.columns[v.index.column].quoted;
    // Compares with the index's collation, so the index can serve the order and the bounds.
    const QByteArray key = col + " COLLATE " + v.index.collation;
    const QByteArray select = "SELECT rowid, " + col + ", " + s.columnList + " FROM " + table;
    // INDEXED BY makes the engine use that index and fails the prepare if it is gone.
    const QByteArray from = select + " INDEXED BY " + v.index.quoted;
    QByteArrayList range;
    if (v.low == LowValue)
        range << key + " >= ?3";
    if (v.high == HighNull)
        range << col + " IS NULL";
    else if (v.high == HighValue)
        range << (v.low == LowValue ? key + " <= ?4" : "(" + col + " IS NULL OR " + key + " <= ?4)");
    // Puts a statement's own condition before the range terms, joined by AND; with no terms there
    // is no WHERE.
    const auto where = [&](const QByteArray &condition) {
        QByteArrayList all = range;
        if (!condition.isEmpty())
            all.prepend(condition);
        return all.isEmpty() ? QByteArray() : " WHERE " + all.join(" AND ");
    };
    const QByteArray asc = " ORDER BY " + key + ", rowid";
    const QByteArray desc = " ORDER BY " + key + " DESC, rowid DESC";
    // Records with equal keys follow table order; blank keys sort first. A compound of LIMITed parts
    // keeps each part on the index and reads only the rows it returns.
    switch (kind) {
    case StFirst:
        return from + where({}) + asc + " LIMIT 1";
    case StLast:
        return from + where({}) + desc + " LIMIT 1";
    case StNext:
        // After record (k, r): the same key with larger rowid, then larger keys; the outer LIMIT
        // caps both parts to ?5 rows in all.
        return "SELECT * FROM (" + from + where(key + " = ?1 AND rowid > ?2") +
               " ORDER BY rowid LIMIT ?5) UNION ALL SELECT * FROM (" + from + where(key + " > ?1") + asc +
               " LIMIT ?5) LIMIT ?5";
    case StNextFromNull:
        // From a blank-key record: the blanks after it by rowid, then all non-blank keys in order.
        return "SELECT * FROM (" + from + where(col + " IS NULL AND rowid > ?2") +
               " ORDER BY rowid LIMIT ?5) UNION ALL SELECT * FROM (" + from + where(col + " IS NOT NULL") + asc +
               " LIMIT ?5) LIMIT ?5";
    case StPrior: {
        // Walking back: the same key with smaller rowid, then smaller keys; key < ?1 is never true
        // for NULL, so blanks need a part of their own.
        const QByteArray before = "SELECT * FROM (" + from + where(key + " = ?1 AND rowid < ?2") +
                                  " ORDER BY rowid DESC LIMIT ?5) UNION ALL SELECT * FROM (" + from +
                                  where(key + " < ?1") + desc + " LIMIT ?5)";
        // A lower bound keeps blank keys out; asking for them anyway walks the whole range on the index.
        if (v.low == LowValue)
            return before + " LIMIT ?5";
        return before + " UNION ALL SELECT * FROM (" + from + where(col + " IS NULL") +
               " ORDER BY rowid DESC LIMIT ?5) LIMIT ?5";
    }
    case StPriorFromNull:
        // Before a blank-key record only blanks with smaller rowid come.
        return from + where(col + " IS NULL AND rowid < ?2") + " ORDER BY rowid DESC LIMIT ?5";
    case StSeekEq:
        return from + where(key + " = ?1") + " ORDER BY rowid LIMIT 1";
    case StSeekNull:
        return from + where(col + " IS NULL") + " ORDER BY rowid LIMIT 1";
    case StSeekGe:
        // The first record at or above the key, by key then rowid.
        return from + where(key + " >= ?1") + asc + " LIMIT 1";
    case StCount:
        return "SELECT count(*) FROM " + table + where({});
    case StCountBefore:
        // Records before (k, r) in view order: all blanks, smaller keys, and the same key with
        // smaller rowid.
        return "SELECT count(*) FROM " + table +
               where("(" + col + " IS NULL OR " + key + " < ?1 OR (" + key + " = ?1 AND rowid < ?2))");
    case StCountBeforeNull:
        return "SELECT count(*) FROM " + table + where(col + " IS NULL AND rowid < ?2");
    case StPage:
        // Skips ?6 records in view order and returns up to ?5.
        return from + where({}) + asc + " LIMIT ?5 OFFSET ?6";
    case StInView:
        // Found by rowid, not through the index: the range alone decides whether it is in the view.
        return select + where("rowid = ?2");
    case StKindCount:
        break;
    }
    throwDatabaseError(QStringLiteral("Unknown statement"));
}

} // namespace qvdb

TLockWaitHook SetLockWaitHook(TLockWaitHook hook) {
    // Returns the hook set before.
    return std::exchange(qvdb::lockWaitHook(), std::move(hook));
}

void StartLockWaitAction() {
    // A new action lets locks be waited for again after a wait ran out in the last one.
    ++qvdb::lockWait.action;
}

TNoLockWait::TNoLockWait() : outerFound(qvdb::lockWait.foundLocked) {
    // Nested scopes: the outer finding is saved and the flag cleared for this scope.
    ++qvdb::lockWait.noWaitScopes;
    qvdb::lockWait.foundLocked = false;
}

TNoLockWait::~TNoLockWait() {
    --qvdb::lockWait.noWaitScopes;
    // A lock found inside is found by the enclosing scope too.
    qvdb::lockWait.foundLocked = outerFound || qvdb::lockWait.foundLocked;
}

bool TNoLockWait::FoundLocked() const {
    return qvdb::lockWait.foundLocked;
}
