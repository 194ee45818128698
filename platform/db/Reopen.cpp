#include "platform/db/Reopen.h"

#include "platform/rtl/Exceptions.h"

namespace {

// A changed record is posted, an unchanged one let go, as before a move.
void SettleEdit(TTable &table) {
    switch (table.State()) {
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        if (table.Modified())
            table.Post();
        else
            table.Cancel();
        break;
    case TDataSetState::dsSetKey:
        table.Cancel();
        break;
    case TDataSetState::dsBrowse:
    case TDataSetState::dsInactive:
        break;
    }
}

// The current record, when the file the table still has open can tell it: a damaged file must not
// keep the table from being opened afresh.
qint64 CurrentBookmark(const TTable &table) {
    try {
        return table.Bookmark();
    } catch (const EDatabaseError &) {
        return 0;
    }
}

} // namespace

void Reopen(TTable &table) {
    SettleEdit(table);
    const qint64 current = CurrentBookmark(table);
    table.Close();
    table.Open();
    if (current != 0)
        table.GotoBookmark(current);
}
