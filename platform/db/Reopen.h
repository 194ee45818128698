#pragma once
// Showing a table's file afresh from its first record, as closing and opening the table again would,
// without losing what it shows when the file cannot be read.
#include "platform/db/DB.h"

// An unposted edit or insert is dropped and the range too; the index stays and the first record becomes
// current. An open table stays open: when its file cannot be read now, it keeps its range and record
// and the error says why. A closed table is opened.
void Reopen(TTable &table);
