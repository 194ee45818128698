#!/usr/bin/env bash
# The print preview on a desktop with a window manager: it opens maximized with its frame on the screen;
# the clerk brings the composer in front of it by Alt+Tab or a click and types where he sees; it stays
# above the main window when the composer closes; a second "Stampa Fattura" takes the place of the open
# invoice preview; "Esci" or Alt+F4 on the main window ends the program with previews open, and what was
# posted before stays. Usage: preview.sh PROGRAM MAKETABLES GLYPH_FOLDER
source "$(dirname "$0")/lib.sh"

MAIN="Morvaneto"
COMPOSER="Gestione Fatture"
PREVIEW="Print Preview"
LOAD="CARICO DI MAGAZZINO"
CODE=9788810007919

# X Y WIDTH HEIGHT of a window's frame on the screen: its client area with the frame's extents around it.
frame_geometry() {
    local x y w h left right top bottom
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                                 /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

screen_geometry() { xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print 0, 0, w, h}'; }

maximized() { xprop -id "$1" _NET_WM_STATE | grep -q '_MAXIMIZED_VERT.*_MAXIMIZED_HORZ\|_MAXIMIZED_HORZ.*_MAXIMIZED_VERT'; }
frame_is() { [ "$(frame_geometry "$1")" = "$2" ]; }
preview_count() { xdotool search --all --onlyvisible --pid "$QV_PROGRAM_PID" --name "$(qv_pattern "$PREVIEW")" | wc -l; }
preview_count_is() { [ "$(preview_count)" = "$1" ]; }

# The invoice preview covers the screen, maximized with its title bar and borders on it.
open_invoice_preview() {
    qv_click "$MAIN" 434 24 # "Fatture"
    qv_wait_active "$COMPOSER"
    COMPOSER_ID=$QV_WID
    qv_click "$COMPOSER" 600 35 # DITTA
    qv_type "ROSSI SRL"
    qv_click "$COMPOSER" 612 516 # "Stampa Fattura"
    qv_wait_active "$PREVIEW"
    PREVIEW_ID=$QV_WID
    qv_until 10 "\"$PREVIEW\" to be maximized" maximized "$PREVIEW_ID"
    qv_poll 10 frame_is "$PREVIEW_ID" "$(screen_geometry)" ||
        qv_fail "the preview's frame is $(frame_geometry "$PREVIEW_ID"), the screen $(screen_geometry)"
    qv_log "preview: maximized, its frame the screen's"
}

# Alt+Tab to the composer brings it in front of the preview, and what is typed lands in its DITTA. There a
# second "Stampa Fattura" takes the place of the open preview; Alt+Tab goes back and forth between them.
check_alt_tab_to_composer() {
    qv_key alt+Tab
    qv_wait_active "$COMPOSER"
    qv_expect_above "$COMPOSER_ID" "$PREVIEW_ID"
    qv_type "Z"
    qv_expect_edit "$COMPOSER" 600 35 "ROSSI SRLZ"

    qv_click "$COMPOSER" 612 516 # "Stampa Fattura"
    qv_wait_active "$PREVIEW" "$PREVIEW_ID"
    PREVIEW_ID=$QV_WID
    qv_until 10 "one preview" preview_count_is 1
    qv_key alt+Tab
    qv_wait_active "$COMPOSER"
    qv_expect_above "$COMPOSER_ID" "$PREVIEW_ID"
    qv_key alt+Tab
    qv_wait_active "$PREVIEW"
    qv_expect_above "$PREVIEW_ID" "$COMPOSER_ID"
    qv_log "Alt+Tab: the composer in front, DITTA typed in view; a second invoice preview in the first's place"
}

# Restored by a double click on its title, the preview stands in the middle of the screen; a click on the
# composer beside it brings the composer in front, with the keys in its DITTA.
check_click_on_composer() {
    local x y w h
    read -r x y w h < <(frame_geometry "$PREVIEW_ID")
    xdotool mousemove --sync $((x + w / 2)) $((y + 8)) click --repeat 2 --delay 100 1
    qv_until 10 "\"$PREVIEW\" to be restored" not_maximized "$PREVIEW_ID"
    # The program places the restored window once the window manager has told it of the restore.
    qv_poll 5 inside_screen "$PREVIEW_ID" || qv_fail "the restored preview's frame is $(frame_geometry "$PREVIEW_ID")"

    qv_click "$COMPOSER" 10 700 # the composer's empty corner, beside the preview
    qv_wait_active "$COMPOSER"
    qv_expect_above "$COMPOSER_ID" "$PREVIEW_ID"
    qv_type "X"
    qv_expect_edit "$COMPOSER" 600 35 "ROSSI SRLZX"
    qv_log "click: the composer in front of the restored preview, DITTA typed in view"
}
not_maximized() { ! maximized "$1"; }
inside_screen() {
    local x y w h
    read -r x y w h < <(frame_geometry "$1")
    ((x > 0 && y > 0 && x + w < 1280 && y + h < 1024))
}
dragged_aside() {
    local x _
    read -r x _ < <(frame_geometry "$1")
    ((x > 740))
}

# Closed by Alt+F4, the composer goes; the preview stays above the main window, which a click activates
# without burying the preview, and Alt+Tab reaches the preview.
check_preview_outlives_composer() {
    qv_key alt+F4
    qv_wait_window_gone "$COMPOSER"
    qv_click "$MAIN" 1000 24 # the toolbar, away from its buttons
    qv_wait_active "$MAIN"
    MAIN_ID=$QV_WID
    qv_expect_above "$PREVIEW_ID" "$MAIN_ID"
    qv_key alt+Tab
    qv_wait_active "$PREVIEW"
    qv_expect_above "$PREVIEW_ID" "$MAIN_ID"
    qv_log "composer closed: the preview above the main window, reached by Alt+Tab"
}

# The preview dragged aside by its title, the clerk loads pieces of a book: the load is posted; "Carica"
# is modal, and "Esci" does nothing while it is open. Then "Esci" ends the program with the preview open,
# and the load stays.
check_esci_after_posting() {
    local x y w h before
    read -r x y w h < <(frame_geometry "$PREVIEW_ID")
    xdotool mousemove --sync $((x + w / 2)) $((y + 8)) mousedown 1
    xdotool mousemove --sync $((x + w / 2 + 40)) $((y + 48)) mousemove --sync $((x + w / 2 + 640)) $((y + 308))
    xdotool mouseup 1
    # The window manager moves the frame when it has taken the drag's last motion.
    qv_poll 5 dragged_aside "$PREVIEW_ID" ||
        qv_fail "the preview was not dragged aside: its frame is $(frame_geometry "$PREVIEW_ID")"

    before=$(qv_sql LIBRI.db "SELECT CAST(QUANTITA AS INTEGER) FROM LIBRI WHERE CODICE = '$CODE'")
    [ -n "$before" ] || qv_fail "the demo has no book $CODE"
    qv_click "$MAIN" 250 282 # the code edit
    qv_wait_active "$MAIN"
    qv_type "$CODE"
    qv_key Return
    qv_click "$MAIN" 548 282 # "Carica"
    qv_wait_active "$LOAD"
    local load=$QV_WID
    qv_click "$MAIN" 710 20 # "Esci": the dialog blocks it
    sleep 0.5 # nothing to wait for: the click must change nothing
    qv_program_alive
    qv_wait_active "$LOAD"
    qv_type "7"
    qv_key Tab space # OK
    qv_wait_window_gone "$LOAD"
    qv_wait_sql LIBRI.db "SELECT CAST(QUANTITA AS INTEGER) FROM LIBRI WHERE CODICE = '$CODE'" $((before + 7))

    qv_has_window "$PREVIEW" || qv_fail "the preview closed"
    qv_click "$MAIN" 724 24 # "Esci"
    qv_wait_program_end
    qv_expect_sql LIBRI.db "SELECT CAST(QUANTITA AS INTEGER) FROM LIBRI WHERE CODICE = '$CODE'" $((before + 7))
    qv_expect_sql LIBRI.db "PRAGMA integrity_check" ok
    qv_log "\"Esci\" with the preview open: the program ended, the load of 7 stayed"
}

# Three previews open at once (invoice, quotation, letterhead), each press waiting in its own; Alt+F4 on
# the main window ends the program.
check_alt_f4_with_three_previews() {
    qv_start_program
    open_invoice_preview
    qv_key alt+Tab
    qv_wait_active "$COMPOSER"
    qv_click "$COMPOSER" 380 516 # "Stampa Preventivo"
    qv_until 10 "two previews" preview_count_is 2
    qv_key alt+Tab
    qv_wait_active "$COMPOSER"
    qv_click "$COMPOSER" 137 516 # "Stampa Carta Intestata"
    qv_until 10 "three previews" preview_count_is 3
    qv_key alt+shift+Tab # back to the window focused longest ago
    qv_wait_active "$MAIN"
    qv_key alt+F4
    qv_wait_program_end
    qv_log "Alt+F4 on the main window with three previews open: the program ended"
}

qv_begin "$@"
qv_start_program
open_invoice_preview
check_alt_tab_to_composer
check_click_on_composer
check_preview_outlives_composer
check_esci_after_posting
check_alt_f4_with_three_previews
qv_log "passed"
