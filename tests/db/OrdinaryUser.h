#pragma once
// Root may write any file whatever its mode: while an AsOrdinaryUser lives, the process acts as an
// ordinary user who owns the folder's files, so that a file's mode decides what it may do.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const QString &folder) {
        if (geteuid() != 0)
            return;
        EXPECT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
        const QStringList files = QDir(folder).entryList(QDir::Files);
        for (const QString &file : files)
            EXPECT_EQ(chown(QFile::encodeName(folder + QLatin1Char('/') + file).constData(), Nobody, Nobody), 0);
        switched = seteuid(Nobody) == 0;
        EXPECT_TRUE(switched);
    }
    ~AsOrdinaryUser() {
        if (switched) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

    static void SetWritable(const QString &file, bool writable) {
        EXPECT_EQ(chmod(QFile::encodeName(file).constData(), writable ? 0666 : 0444), 0);
    }

private:
    static constexpr uid_t Nobody = 65534;
    bool switched = false;
};
