#!/usr/bin/env bash
# The instalment letter's data edits under a window manager, by keyboard and mouse: a text that is no date
# keeps the clerk in the field, Escape gives the field its date back, and "Annulla Tutto" then closes the
# letter with the instalment as the file holds it. Usage: letter.sh PROGRAM MAKETABLES GLYPH_FOLDER
source "$(dirname "$0")/lib.sh"

MAIN="Morvaneto"
ARCHIVE="Gestione Verifica Pagamenti"
LETTER="Stampa"
BOX="quintavolare"

check_escape_in_the_letter() {
    qv_snapshot paga1.db
    qv_sql_is paga1.db "SELECT count(*) > 0 FROM paga1" 1 || qv_fail "the demo has no instalment"
    qv_wait_active "$MAIN"
    qv_click "$MAIN" 338 24 # "Pagamenti"
    qv_wait_active "$ARCHIVE"
    qv_click "$ARCHIVE" 568 476 # "Stampa Pagamento di rata"
    qv_wait_active "$LETTER"
    qv_click "$LETTER" 204 146 # "Data della rata"
    qv_key End
    qv_type x
    qv_click "$LETTER" 472 260 # "Annulla Tutto"
    qv_wait_active "$BOX"
    qv_key Return
    qv_wait_active "$LETTER"
    qv_key Escape
    qv_click "$LETTER" 472 260 # "Annulla Tutto"
    qv_wait_window_gone "$LETTER"
    qv_wait_active "$ARCHIVE"
    qv_click "$MAIN" 338 24 # "Pagamenti" closes the archive
    qv_wait_window_gone "$ARCHIVE"
    qv_expect_sql paga1.db "SELECT count(*) FROM (SELECT rowid, * FROM main.paga1 EXCEPT SELECT rowid, * FROM before.paga1)" 0
    qv_log "letter: Escape gave the due date back, \"Annulla Tutto\" closed it, the file unchanged"
}

qv_begin "$@"
qv_start_program
check_escape_in_the_letter
qv_click "$MAIN" 724 24 # "Esci"
qv_wait_program_end
qv_log "passed"
