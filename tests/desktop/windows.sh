#!/usr/bin/env bash
# The program's windows under a window manager: a minimized modal window comes back at a click on the
# window it blocks; dialogs and tool windows offer neither minimize nor maximize; the toolbar's windows
# stay above the main window and a window manager's close of one leaves the toolbar usable; an error box
# shows above the window kept on top that it came from.
# Usage: windows.sh PROGRAM MAKETABLES GLYPH_FOLDER
source "$(dirname "$0")/lib.sh"

MAIN="Morvaneto"
BOOKS="libri"
INSTRUMENTS="GESTIONE STUMENTI MUSICALI"
NEW_BOOK="INSERIMENTO NUOVI LIBRI"
ARCHIVE="Gestione Verifica Pagamenti"
PLAN="Inserimento di un Nuovo Pagamento"
LOAD="CARICO DI MAGAZZINO"
WAREHOUSE="Gestione Magazzino"
BOX="quintavolare"

# The client area's top-left corner and size of a window, on the screen: X Y WIDTH HEIGHT.
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
not_iconic() { ! iconic "$1"; }

# A dialog or tool window's frame: a close box, neither minimize nor maximize; with a fixed size no
# resize handle under it either, and a double click on its title does not maximize it.
expect_dialog_frame() {
    local wid=$1 name=$2 actions extents before after
    actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
    case "$actions" in
    *_MINIMIZE* | *_MAXIMIZE*) qv_fail "\"$name\" offers to minimize or maximize: $actions" ;;
    esac
    [[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || qv_fail "\"$name\" has no close box: $actions"
    [[ "$actions" != *_NET_WM_ACTION_RESIZE* ]] || qv_fail "\"$name\" can be resized: $actions"
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left right top bottom <<<"$extents"
    ((bottom == left)) || qv_fail "\"$name\" has a strip of $bottom pixels under it (frame $extents)"
    before=$(client_geometry "$wid")
    read -r x y w _ <<<"$before"
    xdotool mousemove --sync $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 100 1
    sleep 0.5 # nothing to wait for: the double click must change nothing
    after=$(client_geometry "$wid")
    [ "$after" = "$before" ] || qv_fail "a double click on the title of \"$name\" made it $after (was $before)"
}

# The plan entry, minimized, comes back in front with the focus when the clerk clicks the main window.
check_minimized_plan_entry() {
    qv_wait_active "$MAIN"
    qv_click "$MAIN" 338 24 # "Pagamenti"
    qv_wait_active "$ARCHIVE"
    qv_click "$ARCHIVE" 243 476 # "Inserisci Nuovo Pagamento"
    qv_wait_active "$PLAN"
    local plan=$QV_WID
    expect_dialog_frame "$plan" "$PLAN"
    # Openbox refuses: the frame offers no minimize. A window manager that does minimize it must give it
    # back at the click on the main window all the same.
    xdotool windowminimize "$plan"
    sleep 0.5 # nothing to wait for when the request is refused
    qv_click "$MAIN" 1000 24 # the toolbar, away from its buttons
    qv_until 10 "\"$PLAN\" to come back" not_iconic "$plan"
    qv_wait_active "$PLAN"
    qv_click "$PLAN" 572 436 # "Esci"
    qv_wait_active "$ARCHIVE"
    qv_click "$MAIN" 338 24 # "Pagamenti" closes the archive
    qv_wait_window_gone "$ARCHIVE"
    qv_log "plan entry: in front with the focus after a minimize and a click on the main window"
}

check_stock_dialog_frame() {
    qv_wait_active "$MAIN"
    qv_click "$MAIN" 548 282 # "Carica"
    qv_wait_active "$LOAD"
    expect_dialog_frame "$QV_WID" "$LOAD"
    qv_key Escape
    qv_wait_active "$MAIN"
    qv_log "stock dialog: a close box only"
}

# A click on the main window's toolbar leaves the books window above the main window; Alt+F4 on the books
# window is its toggle's closing press, so the other toggles work after it.
check_books_window() {
    qv_wait_active "$BOOKS" # opened by the check before
    local books=$QV_WID
    qv_click "$MAIN" 1000 24
    qv_wait_active "$MAIN"
    local main=$QV_WID
    qv_expect_above "$books" "$main"
    qv_click "$BOOKS" 1000 600
    qv_wait_active "$BOOKS"
    qv_key alt+F4
    qv_wait_window_gone "$BOOKS"
    qv_click "$MAIN" 151 24 # "Strumenti", enabled again
    qv_wait_active "$INSTRUMENTS"
    qv_click "$MAIN" 151 24
    qv_wait_window_gone "$INSTRUMENTS"
    qv_click "$MAIN" 56 24 # "Libri" opens the books window again
    qv_wait_active "$BOOKS"
    qv_log "books window: above the main window; Alt+F4 leaves the toolbar usable"
}

# Owned by the main window, the warehouse window still closes itself when the main window is clicked;
# one press of "Magazzino" then frees the toolbar.
check_warehouse_window() {
    qv_click "$MAIN" 528 24 # "Magazzino"
    qv_wait_active "$WAREHOUSE"
    qv_click "$MAIN" 1000 24
    qv_wait_window_gone "$WAREHOUSE"
    qv_click "$MAIN" 528 24
    qv_click "$MAIN" 56 24 # "Libri", enabled again
    qv_wait_active "$BOOKS"
    qv_log "warehouse window: closed itself at a click on the main window"
}

# The conversion error of an emptied quantity shows above the new-book window, which is kept on top.
check_error_box_on_top() {
    qv_click "$BOOKS" 669 416 # "Nuovo Libro"
    qv_wait_active "$NEW_BOOK"
    local entry=$QV_WID
    qv_type "QVWM0001"
    qv_click "$NEW_BOOK" 611 236 # QUANTITA`
    qv_key ctrl+a BackSpace
    qv_click "$NEW_BOOK" 132 376 # "INSERISCI NELL' ARCHIVIO"
    qv_wait_active "$BOX"
    qv_expect_above "$QV_WID" "$entry"
    [ "$(xprop -id "$QV_WID" WM_TRANSIENT_FOR | sed 's/.*# //')" = "$(printf '0x%x' "$entry")" ] ||
        qv_fail "the error box does not belong to \"$NEW_BOOK\""
    qv_key Return
    qv_wait_active "$NEW_BOOK"
    qv_sql_is LIBRI.db "SELECT count(*) FROM LIBRI WHERE CODICE = 'QVWM0001'" 0 || qv_fail "the book was stored"
    qv_click "$NEW_BOOK" 572 376 # "ESCI DALL' ARCHIVIO"
    qv_wait_active "$BOOKS"
    qv_click "$MAIN" 56 24 # "Libri" closes the books window
    qv_wait_window_gone "$BOOKS"
    qv_log "error box: above the new-book window, which owns it"
}

qv_begin "$@"
qv_start_program
check_minimized_plan_entry
check_stock_dialog_frame
check_warehouse_window
check_books_window
check_error_box_on_top
qv_click "$MAIN" 724 24 # "Esci"
qv_wait_program_end
qv_log "passed"
