#!/usr/bin/env bash
# Another program holds a table file locked, as the sqlite3 tool does after "BEGIN EXCLUSIVE;": the
# program neither crashes nor freezes twice. A delete and a post in the books grid each wait once and
# show one box, and nothing is lost; the plan entry and the letter open over the archive's grid.
# Usage: locked.sh PROGRAM MAKETABLES GLYPH_FOLDER
source "$(dirname "$0")/lib.sh"

MAIN="Morvaneto"
BOOKS="libri"
ARCHIVE="Gestione Verifica Pagamenti"
PLAN="Inserimento di un Nuovo Pagamento"
LETTER="Stampa"
CONFIRM="Confirm"
BOX="quintavolare"
CODE=9788810031676
WAIT_MS=5000 # how long the program waits for a locked file

HOLDER_PID=""

# hold FILE: the sqlite3 tool takes the file's exclusive lock and keeps it until release.
hold() {
    local fifo="$QV_TMP/holder.fifo" log="$QV_TMP/holder.log"
    rm -f "$fifo" "$log"
    mkfifo "$fifo"
    sqlite3 "$QV_FOLDER/$1" <"$fifo" >"$log" 2>&1 &
    HOLDER_PID=$!
    qv_remember_pid "$HOLDER_PID"
    exec 3>"$fifo"
    echo "BEGIN EXCLUSIVE; SELECT 'held';" >&3
    qv_until 10 "the sqlite3 tool to lock $1" grep -qx held "$log"
}

release() {
    echo "ROLLBACK;" >&3
    exec 3>&-
    wait "$HOLDER_PID" || true
    HOLDER_PID=""
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# expect_one_box STARTED_MS WHAT: the error box comes within one wait of STARTED_MS; Return closes it.
expect_one_box() {
    qv_wait_active "$BOX"
    local took=$(($(now_ms) - $1))
    ((took < 2 * WAIT_MS)) || qv_fail "$2: the box came after ${took} ms, more than one wait"
    qv_key Return
    qv_log "$2: one box after ${took} ms"
}

# The navigator's delete with the books file locked: answered Cancel, nothing; answered OK, one box. The
# record stays.
check_books_delete() {
    local count
    count=$(qv_sql LIBRI.db "SELECT count(*) FROM LIBRI")
    qv_click "$MAIN" 56 24 # "Libri"
    qv_wait_active "$BOOKS"
    qv_click "$BOOKS" 320 450 # the CODICE criterion
    qv_type "$CODE"
    qv_key Return
    qv_click "$BOOKS" 56 296 # the lock
    hold LIBRI.db
    qv_click "$BOOKS" 671 483 # the navigator's delete
    qv_wait_active "$CONFIRM"
    qv_key Escape
    qv_wait_active "$BOOKS"
    qv_click "$BOOKS" 56 296  # the lock, shut by the confirmation box
    qv_click "$BOOKS" 671 483 # the navigator's delete
    qv_wait_active "$CONFIRM"
    local started
    started=$(now_ms)
    qv_key Return
    expect_one_box "$started" "delete"
    qv_wait_active "$BOOKS"
    release
    qv_expect_sql LIBRI.db "SELECT count(*) FROM LIBRI" "$count"
}

# A word typed into an AUTORE cell, then Down with the file locked: one box; with the file free, Down
# stores the word.
check_books_post() {
    local word=QVLOCKED
    qv_click "$BOOKS" 56 296 # the lock, shut by the confirmation box
    qv_click "$BOOKS" 68 90  # a TITOLO cell a few rows down
    qv_key Tab              # its AUTORE cell
    qv_type "$word"
    hold LIBRI.db
    local started
    started=$(now_ms)
    qv_key Down
    expect_one_box "$started" "post"
    qv_wait_active "$BOOKS"
    release
    qv_key Down
    qv_wait_sql LIBRI.db "SELECT count(*) FROM LIBRI WHERE AUTORE = '$word'" 1
    qv_click "$MAIN" 56 24 # "Libri" closes the books window
    qv_wait_window_gone "$BOOKS"
    qv_log "post: stored once the file was free"
}

# The plan entry and the letter open over the archive's grid with the instalment file locked.
check_archive() {
    qv_wait_active "$MAIN"
    qv_click "$MAIN" 338 24 # "Pagamenti"
    qv_wait_active "$ARCHIVE"
    hold paga1.db
    qv_click "$ARCHIVE" 243 476 # "Inserisci Nuovo Pagamento"
    qv_wait_active "$PLAN"
    release
    qv_click "$PLAN" 572 436 # "Esci"
    qv_wait_active "$ARCHIVE"
    hold paga1.db
    qv_click "$ARCHIVE" 568 476 # "Stampa Pagamento di rata"
    qv_wait_active "$LETTER"
    qv_click "$LETTER" 472 260 # "Annulla Tutto"
    qv_wait_active "$ARCHIVE"
    release
    qv_click "$MAIN" 338 24 # "Pagamenti" closes the archive
    qv_wait_window_gone "$ARCHIVE"
    qv_log "archive: the plan entry and the letter opened over it"
}

qv_begin "$@"
qv_start_program
check_books_delete
check_books_post
check_archive
qv_click "$MAIN" 724 24 # "Esci"
qv_wait_program_end
qv_log "passed"
