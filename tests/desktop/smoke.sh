#!/usr/bin/env bash
# The clerk's main roads through the real program on a desktop with a window manager, by keyboard and
# mouse: a look-up, a change typed in the books grid, an error box of the new-book window, and the
# label sheet. Usage: smoke.sh PROGRAM MAKETABLES GLYPH_FOLDER
source "$(dirname "$0")/lib.sh"

MAIN="Morvaneto"
BOOKS="libri"
NEW_BOOK="INSERIMENTO NUOVI LIBRI"
COMPOSER="Gestione Fatture"
BOX="quintavolare" # the application's title: message boxes
SHEET="quintavolare" # the label sheet has no caption of its own

# Look-up by code: the description and price shown go into the basket, and the composer's first line
# shows them in edits that can be read back (the main window's labels cannot be).
check_lookup() {
    local code=9788810007919 description price
    description=$(qv_sql LIBRI.db "SELECT upper(TITOLO || ' ' || AUTORE) FROM LIBRI WHERE CODICE = '$code'")
    price=$(qv_sql LIBRI.db "SELECT CAST(CPREZZO AS INTEGER) FROM LIBRI WHERE CODICE = '$code'")
    [ -n "$description" ] || qv_fail "the demo has no book $code"

    qv_wait_active "$MAIN"
    qv_type "$code"
    qv_key Return
    qv_click "$MAIN" 176 524 # "Inserisci in Fattura"
    qv_click "$MAIN" 434 24  # "Fatture"
    qv_wait_active "$COMPOSER"
    qv_expect_edit "$COMPOSER" 200 179 "$description" # a1
    qv_expect_edit "$COMPOSER" 640 179 "$price"       # p1
    qv_click "$MAIN" 434 24                             # "Fatture" again
    qv_wait_window_gone "$COMPOSER"
    qv_log "look-up: \"$description\" at $price"
}

# With the lock open, a word typed into an AUTORE cell replaces the author (F2 in the middle changes
# nothing), and one typed after F2 and End is added to the next record's author; each is stored as the
# grid moves on, and nothing else changes.
check_grid_typing() {
    local word=DeRossi suffix=bis
    qv_snapshot LIBRI.db
    qv_click "$MAIN" 56 24 # "Libri"
    qv_wait_active "$BOOKS"
    qv_click "$BOOKS" 320 450 # the CODICE criterion
    qv_type 9788810031676
    qv_key Return
    qv_click "$BOOKS" 56 296 # the lock
    qv_click "$BOOKS" 68 90  # a TITOLO cell a few rows down
    qv_key Tab               # its AUTORE cell
    qv_type "${word:0:2}" # the first key opens the cell editor
    qv_key F2             # which stays open
    qv_type "${word:2}"
    qv_key Down
    qv_key F2 End
    qv_type "$suffix"
    qv_key Up
    local pairs="main.LIBRI AS n JOIN before.LIBRI AS o ON n.rowid = o.rowid"
    local replaced="n.AUTORE = '$word'" extended="n.AUTORE = o.AUTORE || '$suffix'"
    qv_wait_sql LIBRI.db "SELECT count(*) FROM $pairs WHERE $replaced OR $extended" 2
    # The second record is the one after the first in the grid's order, the code's.
    qv_expect_sql LIBRI.db "SELECT (SELECT min(CODICE) FROM LIBRI WHERE CODICE > (SELECT n.CODICE FROM $pairs
                            WHERE $replaced)) = (SELECT n.CODICE FROM $pairs WHERE $extended)" 1
    local others
    others=$(qv_sql LIBRI.db "SELECT group_concat(name, ', ') FROM pragma_table_info('LIBRI') WHERE name <> 'AUTORE'")
    qv_expect_sql LIBRI.db "SELECT count(*) FROM (SELECT * FROM main.LIBRI EXCEPT SELECT * FROM before.LIBRI)" 2
    qv_expect_sql LIBRI.db "SELECT count(*) FROM (SELECT rowid, $others FROM main.LIBRI
                            EXCEPT SELECT rowid, $others FROM before.LIBRI)" 0
    qv_expect_sql LIBRI.db "SELECT count(*) FROM LIBRI" "$(qv_sql LIBRI.db "SELECT count(*) FROM before.LIBRI")"
    qv_log "grid: \"$word\" and \"$suffix\" stored"
}

# An emptied quantity in the new-book window (kept above the other windows): the conversion error box
# comes up above it and takes the keys, and Enter closes it; nothing is stored.
check_error_box() {
    local code=QVSMOKE1
    qv_click "$BOOKS" 669 416 # "Nuovo Libro"
    qv_wait_active "$NEW_BOOK"
    local entry=$QV_WID
    qv_type "$code"
    qv_key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab # to QUANTITA`
    qv_key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    qv_key Tab space # "INSERISCI NELL' ARCHIVIO"
    qv_wait_active "$BOX"
    qv_expect_above "$QV_WID" "$entry"
    qv_key Return
    qv_wait_active "$NEW_BOOK"
    qv_expect_sql LIBRI.db "SELECT count(*) FROM LIBRI WHERE CODICE = '$code'" 0
    qv_key Tab space # "ESCI DALL' ARCHIVIO"
    qv_wait_active "$BOOKS"
    qv_click "$MAIN" 56 24 # "Libri" closes the books window
    qv_wait_window_gone "$BOOKS"
    qv_log "error box: above its window, closed by Enter"
}

# The label sheet: the code typed (four characters at most), two positions chosen, "Resetta", one
# position chosen; "Stampa Codice " writes the sheet into codice.db and then finds no printer.
check_label_sheet() {
    qv_wait_active "$MAIN"
    qv_click "$MAIN" 676 524 # "Crea Etichette"
    qv_wait_active "$SHEET"
    local sheet=$QV_WID
    qv_type "QV789"
    qv_click_window "$sheet" 132 300 # position 1
    qv_click_window "$sheet" 212 324 # position 6
    qv_click_window "$sheet" 392 348 # "Resetta"
    qv_click_window "$sheet" 132 372 # position 10
    qv_click_window "$sheet" 392 308 # "Stampa Codice "
    local expected=" | | |*QV78*" i
    for ((i = 5; i <= 24; i++)); do expected+="| "; done
    qv_wait_sql codice.db "SELECT group_concat(cod, '|') FROM (SELECT cod FROM codice ORDER BY rowid LIMIT 24)" \
        "$expected"
    qv_wait_active "$BOX" "$sheet" # "There is no default printer currently selected."
    qv_key Return
    qv_wait_active "$SHEET"
    qv_click_window "$sheet" 616 444 # "Esci"
    qv_wait_active "$MAIN"
    qv_log "label sheet: typed, reset, written"
}

qv_begin "$@"
qv_start_program
check_lookup
check_grid_typing
check_error_box
check_label_sheet
qv_click "$MAIN" 724 24 # "Esci"
qv_wait_program_end
qv_log "passed"
