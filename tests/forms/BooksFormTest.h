#pragma once
// A form with a data source over a books table in a fresh folder: the set-up that the grid's and the
// navigator's tests share.
#include "db/DbTestSupport.h"
#include "fixtures/GuiTest.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

class BooksFormTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        form = std::make_unique<TForm>(QStringLiteral("Form2"));
        source = new TDataSource(form.get(), QStringLiteral("DataSource1"));
    }
    void TearDown() override {
        form.reset();
        books.reset();
        QDir::setCurrent(previous);
        GuiTest::TearDown();
    }

    // The books table made with these records and opened (in this index when one is named), shown
    // through the data source on the form.
    void OpenBooks(const QList<Record> &records, const QString &index = {}) {
        tablemaker::makeBooks(folder.path(), records);
        books = std::make_unique<Books>();
        if (!index.isEmpty())
            books->table->SetIndexFieldNames(index);
        books->table->Open();
        source->SetDataSet(books->table);
        form->Show();
        ASSERT_TRUE(WaitForActive(form.get()));
        QApplication::processEvents(); // the controls settle (scroll bars shown) as on a screen
    }
    // Lets go of the table, so that a case of a table of cases can open a fresh one.
    void DropBooks() {
        source->SetDataSet(nullptr);
        books.reset();
    }

    QStringList FileRows(const char *sql) const { return fileRows(folder.filePath(QStringLiteral("LIBRI.db")), sql); }
    QStringList FileCodes() const { return FileRows("SELECT CODICE FROM LIBRI ORDER BY rowid"); }

    QTemporaryDir folder;
    QString previous;
    std::unique_ptr<TForm> form;
    std::unique_ptr<Books> books;
    TDataSource *source = nullptr;
};
