#pragma once
// Another program putting a file in the place of a table file the program has open.
#include "OrdinaryUser.h"

#include <QFile>
#include <QList>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

enum class Replacement {
    CopiedOver, // written over the open file in place, as cp does: the same file, another content
    MovedOver,  // renamed over it: another file under the name
};

inline void ReplaceFile(const QString &target, const QString &replacement, Replacement how) {
    if (how == Replacement::MovedOver) {
        ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(target).constData()), 0);
        return;
    }
    QFile source(replacement);
    QFile file(target);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && file.open(QIODevice::WriteOnly));
    const QByteArray content = source.readAll();
    ASSERT_EQ(file.write(content), content.size());
}

// What the engine compares in a file's header to take what it read before for what the file holds: the
// change counter and the page count.
inline QByteArray ChangeCounterAndPageCount(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(32).mid(24) : QByteArray();
}

// What another program does to a table file while the program has it open, one after another: copies
// another file over it in place (with the same change counter and page count), moves another file over
// it, or makes it read-only (the test then acts as an ordinary user while user holds one). make writes
// the other file into the folder it is given.
struct ChangeByAnotherProgram {
    const char *name;
    std::function<void()> change;
    bool readOnly;
};
inline QList<ChangeByAnotherProgram> ChangesByAnotherProgram(const QString &folder, const QString &fileName,
                                                             std::function<void(const QString &)> make,
                                                             std::optional<AsOrdinaryUser> &user) {
    const QString file = folder + QLatin1Char('/') + fileName;
    const QString other = folder + QStringLiteral("/other");
    const auto replace = [=](Replacement how) {
        make(other);
        ASSERT_EQ(ChangeCounterAndPageCount(other + QLatin1Char('/') + fileName), ChangeCounterAndPageCount(file));
        ReplaceFile(file, other + QLatin1Char('/') + fileName, how);
    };
    return {
        {"copied over in place", [=] { replace(Replacement::CopiedOver); }, false},
        {"moved over it", [=] { replace(Replacement::MovedOver); }, false},
        {"made read-only",
         [=, &user] {
             user.emplace(folder);
             AsOrdinaryUser::SetWritable(file, false);
         },
         true},
    };
}
