// A power loss right after a write returned: only what reached the disk's durable state is there.
#include "DbTestSupport.h"

#include <QFile>
#include <csignal>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A disk that keeps only what was synced, over the engine's own file layer: a file's data as at its
// last sync, and a folder's entries (files made and deleted) as at the folder's last sync. The engine
// syncs a folder after making a journal (at the journal's first sync) and, when asked, after deleting
// a file. Cut() puts every file back as the disk would hold it after a power loss there.
class SyncedOnlyDisk {
public:
    // Copies the default file layer and swaps in its own open and delete. It is registered as the
    // default (the 1 passed), so every connection this process opens afterwards goes through it.
    // szOsFile grows by a File header because the base layer's file object is kept right after
    // that header in the same block.
    static void Install() {
        base = sqlite3_vfs_find(nullptr);
        vfs = *base;
        vfs.zName = "synced-only";
        vfs.szOsFile = int(sizeof(File)) + base->szOsFile;
        vfs.xOpen = open;
        vfs.xDelete = remove;
        ASSERT_EQ(sqlite3_vfs_register(&vfs, 1), SQLITE_OK);
    }

    // Puts the disk back to its durable state. A file the folder did not hold at its last folder
    // sync is removed; any other file is rewritten with its data as at its last sync. This runs in
    // a forked child, so a failed rewrite ends the process with code 4, which the parent's check
    // for 0 catches.
    static void Cut() {
        for (const auto &[path, durable] : files) {
            if (!durable.inFolder) {
                ::unlink(path.c_str());
                continue;
            }
            QFile file(QString::fromStdString(path));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(durable.data) != durable.data.size())
                ::_exit(4);
        }
    }

private:
    struct Durable {
        bool inFolder = false;
        QByteArray data;
    };
    // The layout of each open file. handle must stay first because the engine's sqlite3_file
    // pointer is cast to File. The base layer's own file object follows at this + 1, which is what
    // real() returns.
    struct File {
        sqlite3_file handle;
        std::string path;
        bool syncsFolder;
        sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
    };

    static bool exists(const std::string &path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    }
    static QByteArray contents(const std::string &path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // What was there before the engine first touched it counts as durable.
    static Durable &track(const std::string &path) {
        auto it = files.find(path);
        if (it == files.end())
            it = files.emplace(path, Durable{exists(path), contents(path)}).first;
        return it->second;
    }
    // Models a folder sync: each tracked path's presence on disk now becomes durable. Files made
    // since then survive a cut, and files deleted since then stay gone.
    static void syncFolder() {
        for (auto &[path, durable] : files)
            durable.inFolder = exists(path);
    }

    // The engine hands over raw memory of szOsFile bytes, so path is built in place and destroyed
    // by close. A null name, as for a temporary file, leaves path empty and untracked, and the
    // empty path also makes sync skip the file.
    static int open(sqlite3_vfs *, const char *name, sqlite3_file *handle, int flags, int *outFlags) {
        File *f = reinterpret_cast<File *>(handle);
        new (&f->path) std::string(name ? name : "");
        const bool journal = flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL);
        f->syncsFolder = (flags & SQLITE_OPEN_CREATE) && journal;
        if (name)
            track(f->path);
        const int rc = base->xOpen(base, name, f->real(), flags, outFlags);
        // The engine calls xClose only when pMethods is set, so when the base open leaves it null
        // the path is destroyed here instead.
        f->handle.pMethods = f->real()->pMethods ? &methods : nullptr;
        if (!f->handle.pMethods)
            f->path.~basic_string();
        return rc;
    }
    // The path is tracked before the delete, so content that was there before counts as durable.
    // The deletion becomes durable only when it succeeds and the engine asks for a folder sync;
    // otherwise Cut writes the file back.
    static int remove(sqlite3_vfs *, const char *name, int syncFolderAfter) {
        track(name);
        const int rc = base->xDelete(base, name, syncFolderAfter);
        if (rc == SQLITE_OK && syncFolderAfter)
            syncFolder();
        return rc;
    }

    static File *of(sqlite3_file *handle) { return reinterpret_cast<File *>(handle); }
    static int close(sqlite3_file *handle) {
        File *f = of(handle);
        const int rc = f->real()->pMethods->xClose(f->real());
        f->path.~basic_string();
        return rc;
    }
    // After the base sync succeeds, the file's current content becomes its durable data; a failed
    // sync keeps the earlier state. A journal created by open also makes the folder durable here,
    // the first time only, since syncsFolder is then cleared.
    static int sync(sqlite3_file *handle, int flags) {
        File *f = of(handle);
        const int rc = f->real()->pMethods->xSync(f->real(), flags);
        if (rc != SQLITE_OK || f->path.empty())
            return rc;
        track(f->path).data = contents(f->path);
        if (f->syncsFolder) {
            f->syncsFolder = false;
            syncFolder();
        }
        return rc;
    }

    static inline sqlite3_vfs *base = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline std::map<std::string, Durable> files;
    // A version-1 method table. Every entry but close and sync forwards straight to the base
    // layer's file, so only those two touch the durable state.
    static inline const sqlite3_io_methods methods = {
        1,
        close,
        [](sqlite3_file *h, void *b, int n, sqlite3_int64 o) {
            return of(h)->real()->pMethods->xRead(of(h)->real(), b, n, o);
        },
        [](sqlite3_file *h, const void *b, int n, sqlite3_int64 o) {
            return of(h)->real()->pMethods->xWrite(of(h)->real(), b, n, o);
        },
        [](sqlite3_file *h, sqlite3_int64 n) { return of(h)->real()->pMethods->xTruncate(of(h)->real(), n); },
        sync,
        [](sqlite3_file *h, sqlite3_int64 *n) { return of(h)->real()->pMethods->xFileSize(of(h)->real(), n); },
        [](sqlite3_file *h, int l) { return of(h)->real()->pMethods->xLock(of(h)->real(), l); },
        [](sqlite3_file *h, int l) { return of(h)->real()->pMethods->xUnlock(of(h)->real(), l); },
        [](sqlite3_file *h, int *r) { return of(h)->real()->pMethods->xCheckReservedLock(of(h)->real(), r); },
        [](sqlite3_file *h, int op, void *a) { return of(h)->real()->pMethods->xFileControl(of(h)->real(), op, a); },
        [](sqlite3_file *h) { return of(h)->real()->pMethods->xSectorSize(of(h)->real()); },
        [](sqlite3_file *h) { return of(h)->real()->pMethods->xDeviceCharacteristics(of(h)->real()); },
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr, // no shared memory, no mapping: version 1
    };
};

class PowerLossTest : public WorkingFolder {};

// The codes the file holds as the program finds it when started again.
QStringList codesAtRestart() {
    // Opens the file in the parent, which never installed the layer, so it reads what the cut left
    // on disk.
    Books t;
    t->Open();
    return t.walk();
}

TEST_F(PowerLossTest, TheLastWriteThatReturnedIsThereAfterTheCut) {
    const auto appendNew = [](Books &t) {
        t->Append();
        t.CODICE->SetAsString(QStringLiteral("NEW"));
        t->Post();
    };
    const struct {
        const char *name;
        std::function<void(Books &)> write;
        QStringList stored;
    } cases[] = {
        {"append", appendNew, {"A", "B", "NEW"}},
        {"edit",
         [](Books &t) {
             t->Edit();
             t.CODICE->SetAsString(QStringLiteral("EDITED"));
             t->Post();
         },
         {"EDITED", "B"}},
        {"delete", [](Books &t) { t->Delete(); }, {"B"}},
        {"transaction",
         [&](Books &t) {
             t->Database()->StartTransaction();
             appendNew(t);
             appendNew(t);
             t->Database()->Commit();
         },
         {"A", "B", "NEW", "NEW"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new file holding A and B, made before the child touches it, so
        // the child's layer counts it as durable.
        tablemaker::makeBooks(path(), {book("A", 1), book("B", 2)});
        // The write runs in a child so the layer and the cut stay out of this process. The child
        // reports through its exit code: 0 done, 3 an exception, 4 a failed rewrite.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SyncedOnlyDisk::Install();
            try {
                Books t;
                t->Open();
                appendNew(t); // a write before, whose journal the last one's may bring back
                // Deleting the record just appended brings the table back to A and B. First then
                // makes A current, the record the edit and delete cases change.
                t->Last();
                t->Delete();
                t->First();
                c.write(t);
            } catch (...) {
                ::_exit(3);
            }
            // Books t went out of scope at the end of the try block, before the cut. _exit keeps
            // the child from running the rest of the test program.
            SyncedOnlyDisk::Cut();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(codesAtRestart(), c.stored);
    }
}

} // namespace
