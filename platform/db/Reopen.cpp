/*
 * Opens a closed table; an open one cancels edits and range, then goes first.
 */
#include "platform/db/Reopen.h"

void Reopen(TTable &table) {
    if (!table.Active()) {
        table.Open();
        return;
    }
    table.Cancel();
    table.CancelRange();
    table.First();
}
