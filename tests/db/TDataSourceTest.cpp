// The data source passes the table component's signals on to data-aware controls.
#include "DbTestSupport.h"

#include <QSignalSpy>

namespace {

class TDataSourceTest : public WorkingFolder {};

// Each step lists its expected count of each signal. In these steps only the field write raises
// UpdateData, and Next at the end raises nothing because no record changes.
TEST_F(TDataSourceTest, RelaysMovesStatesAndFieldChanges) {
    tablemaker::makeBooks(path(), {book("A"), book("B")});
    Books t;
    TDataSource source(nullptr, QStringLiteral("DataSource1"));
    source.SetDataSet(t.table);
    EXPECT_EQ(source.DataSet(), t.table);
    QSignalSpy data(&source, &TDataSource::DataChange);
    QSignalSpy state(&source, &TDataSource::StateChange);
    QSignalSpy update(&source, &TDataSource::UpdateData);

    struct Step {
        const char *what;
        std::function<void()> action;
        int data, state, update; // signals the step raises
    } steps[] = {
        {"Open", [&] { t->Open(); }, 1, 1, 0},
        {"Next", [&] { t->Next(); }, 1, 0, 0},
        {"Next at the end", [&] { t->Next(); }, 0, 0, 0},
        {"Edit", [&] { t->Edit(); }, 1, 1, 0},
        {"write", [&] { t.TITOLO->SetAsString(QStringLiteral("x")); }, 0, 0, 1},
        {"Post", [&] { t->Post(); }, 1, 1, 0},
        {"Close", [&] { t->Close(); }, 1, 1, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        // The spies are cleared before every step, so each count belongs to that step alone.
        data.clear();
        state.clear();
        update.clear();
        s.action();
        EXPECT_EQ(data.count(), s.data);
        EXPECT_EQ(state.count(), s.state);
        EXPECT_EQ(update.count(), s.update);
    }

    // Once the table is detached, its signals no longer reach the source.
    source.SetDataSet(nullptr);
    data.clear();
    t->Open();
    EXPECT_EQ(data.count(), 0);
}

TEST_F(TDataSourceTest, ForgetsATableThatIsDestroyed) {
    TDataSource source(nullptr, QStringLiteral("DataSource1"));
    {
        TTable table(nullptr, QStringLiteral("Table1"));
        // The table is destroyed at the end of the block, and the source is left holding null
        // rather than a dangling pointer.
        source.SetDataSet(&table);
    }
    EXPECT_EQ(source.DataSet(), nullptr);
}

} // namespace
