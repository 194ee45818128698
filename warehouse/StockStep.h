#pragma once
// One step of the stock dialogs' chain, on one of the main window's article tables.
#include "platform/db/DB.h"

#include <QString>

enum class StockMove { Load, Unload };

// Seeks the code held in the main window's code label in the table; when found, adds or takes away
// the pieces, posts, shows the new count beside "Pezzi:" and leaves the table open on the record.
// Otherwise closes the table. Returns whether the table held the code.
bool MoveStock(TTable *table, const QString &fileName, TField *codeField, TField *piecesField, StockMove move,
               int pieces);
