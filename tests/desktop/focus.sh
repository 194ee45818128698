#!/usr/bin/env bash
# Where the keyboard goes when a window of the program closes under a window manager, and what its modal
# windows let the window manager do: a code typed after a label print reaches the main window's code edit,
# from a fresh start each time; no modal window can be minimized or maximized, so none takes the program
# off the screen, and should the main window be minimized under one, Alt+Tab brings both back.
# Usage: focus.sh PROGRAM MAKETABLES GLYPH_FOLDER
source "$(dirname "$0")/lib.sh"

MAIN="Morvaneto"
BOOKS="libri"
NEW_BOOK="INSERIMENTO NUOVI LIBRI"
ARCHIVE="Gestione Verifica Pagamenti"
BOX="quintavolare"   # the application's title: the error box
SHEET="quintavolare" # the label sheet has no caption of its own
CONFIRM="Confirm"
PRINTS=${QV_PRINTS:-20} # the keyboard went astray after about one print in eight

focused_on() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
jobs_above() { (($(qv_jobs) > $1)); }

# qv_wait_keys NAME: waits until window NAME is active and has the keyboard focus; its id is then in QV_WID.
qv_wait_keys() {
    qv_wait_active "$1"
    qv_until 10 "the keyboard focus on \"$1\" (it is on $(xdotool getwindowfocus -f))" focused_on "$QV_WID"
}

# qv_expect_not_minimizable ID NAME: the window manager offers neither minimize nor maximize for the window,
# and a request to minimize it (as a taskbar sends) leaves it and the main window on the screen.
qv_expect_not_minimizable() {
    local wid=$1 name=$2 actions main
    actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
    case "$actions" in
    *_MINIMIZE* | *_MAXIMIZE*) qv_fail "\"$name\" offers to minimize or maximize: $actions" ;;
    esac
    xdotool windowminimize "$wid"
    sleep 0.5 # nothing to wait for when the request is refused
    main=$(qv_find_window "$MAIN")
    ! iconic "$wid" || qv_fail "\"$name\" was minimized"
    ! iconic "$main" || qv_fail "minimizing \"$name\" took the main window along"
}

# An entry window, the error box over it, the archive's confirmation box and the label sheet.
check_modal_windows() {
    qv_start_program
    qv_click "$MAIN" 56 24 # "Libri"
    qv_wait_active "$BOOKS"
    qv_click "$BOOKS" 669 416 # "Nuovo Libro"
    qv_wait_keys "$NEW_BOOK"
    local entry=$QV_WID
    qv_expect_not_minimizable "$entry" "$NEW_BOOK"
    qv_type "QVFOCUS1"
    qv_click "$NEW_BOOK" 611 236 # QUANTITA`
    qv_key ctrl+a BackSpace
    qv_click "$NEW_BOOK" 132 376 # "INSERISCI NELL' ARCHIVIO": an empty quantity does not convert
    qv_wait_active "$BOX" "$entry"
    qv_expect_not_minimizable "$QV_WID" "the error box"
    qv_key Return
    qv_wait_keys "$NEW_BOOK"
    qv_click "$NEW_BOOK" 572 376 # "ESCI DALL' ARCHIVIO"
    qv_wait_active "$BOOKS"
    qv_click "$MAIN" 56 24 # "Libri" closes the books window
    qv_wait_window_gone "$BOOKS"

    qv_click "$MAIN" 338 24 # "Pagamenti"
    qv_wait_active "$ARCHIVE"
    qv_click "$ARCHIVE" 728 304 # the lock, opening the navigator
    qv_click "$ARCHIVE" 412 300 # the navigator's delete button
    qv_wait_active "$CONFIRM"
    qv_expect_not_minimizable "$QV_WID" "the confirmation box"
    qv_key Escape
    qv_wait_keys "$ARCHIVE"
    qv_click "$MAIN" 338 24 # "Pagamenti" closes the archive
    qv_wait_window_gone "$ARCHIVE"

    qv_wait_active "$MAIN"
    local main=$QV_WID
    qv_click "$MAIN" 676 524 # "Crea Etichette"
    qv_wait_keys "$SHEET"
    local sheet=$QV_WID
    qv_expect_not_minimizable "$sheet" "the label sheet"
    # The main window can still be minimized from outside (a taskbar), and takes the sheet with it; Alt+Tab,
    # the clerk's way back, brings both, the sheet in front with the keyboard.
    xdotool windowminimize "$main"
    qv_until 10 "the program to be minimized" iconic "$sheet"
    qv_key alt+Tab
    qv_wait_keys "$SHEET"
    ! iconic "$main" || qv_fail "the main window stayed minimized behind the label sheet"
    qv_expect_above "$sheet" "$main"
    qv_click_window "$sheet" 616 444 # "Esci"
    qv_wait_keys "$MAIN"
    qv_click "$MAIN" 724 24 # "Esci"
    qv_wait_program_end
    qv_log "modal windows: none can be minimized; Alt+Tab brings a minimized program back"
}

# From a fresh start, a label print: the sheet closes, the main window is active with the keyboard, and
# a code typed next lands in its code edit.
check_label_print_gives_keys_back() {
    local print=$1 code=ACC200$1 jobs
    qv_start_program
    jobs=$(qv_jobs)
    qv_click "$MAIN" 676 524 # "Crea Etichette"
    qv_wait_active "$SHEET"
    local sheet=$QV_WID
    qv_click_window "$sheet" 132 300 # position 1
    qv_click_window "$sheet" 392 308 # "Stampa Codice "
    qv_until "$QV_WAIT" "the print job" jobs_above "$jobs"
    qv_wait_window_gone "$SHEET"
    qv_wait_keys "$MAIN"
    qv_type "$code"
    qv_expect_edit "$MAIN" 248 282 "$code"
    qv_click "$MAIN" 724 24 # "Esci"
    qv_wait_program_end
    qv_log "print $print: the code typed next reached the code edit"
}

qv_begin "$@"
qv_start_printer
check_modal_windows
for ((print = 1; print <= PRINTS; print++)); do
    check_label_print_gives_keys_back "$print"
done
qv_log "passed"
