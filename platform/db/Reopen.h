#pragma once
// Reading a table file afresh: a table component opened once keeps the file it opened, even after that
// file was replaced, mended or deleted.
#include "platform/db/DB.h"

// Closes the table component and opens it again on its file as the file is now; a file that is missing
// or damaged fails here with its error and leaves the table closed. A changed record in edit or insert
// is posted first, as a move would post it. The chosen index stays; the range goes. The record that was
// current stays current when the file still holds it, otherwise the first record is.
void Reopen(TTable &table);
