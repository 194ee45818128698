# Sourced by the desktop checks: a private X server with openbox, the real program on a fresh demo
# working folder, and input through the XTest extension (xdotool), as a keyboard and a mouse give it.
#
#   source lib.sh
#   qv_begin PROGRAM MAKETABLES GLYPHS   # X server, window manager, demo folder; cleanup on any exit
#   qv_start_program                     # the program in the folder, its main window shown
#   qv_click "libri" 60 300; qv_type "text"; qv_key Return; ...
#
# Every wait polls with a time limit (QV_WAIT seconds, 60 unless set): nothing relies on a fixed sleep.
# QV_KEEP=1 keeps the run's folder after a failure; QV_OPENBOX_DEBUG=--debug-focus writes the window
# manager's focus decisions into its log there.
# Window names are matched whole, among the program's own windows; a NAME is plain text, not a pattern.

set -euo pipefail

QV_WAIT=${QV_WAIT:-60}
QV_FIRST_DISPLAY=${QV_FIRST_DISPLAY:-90}
QV_TMP=""
QV_FOLDER=""
QV_PROGRAM=""
QV_PROGRAM_PID=""
QV_XVFB_PID=""
QV_WM_PID=""
QV_CUPS_PID=""
QV_SPOOL=""
QV_GUARD_PID=""
QV_WID=""
QV_BEFORE=""
QV_STARTED=$SECONDS

qv_log() { printf '[%3ds] %s\n' $((SECONDS - QV_STARTED)) "$*" >&2; }

# What the screen held when a check failed, then the end of the program's output.
qv_diagnose() {
    [ -n "${DISPLAY:-}" ] || return 0
    {
        echo "--- active window: $(xdotool getactivewindow getwindowname 2>/dev/null || echo none)"
        local focus
        focus=$(xdotool getwindowfocus -f 2>/dev/null || echo none)
        echo "--- keyboard focus: $focus \"$(xdotool getwindowname "$focus" 2>/dev/null)\""
        if [ -n "$QV_PROGRAM_PID" ]; then
            echo "--- visible windows of the program:"
            local wid
            for wid in $(xdotool search --all --onlyvisible --pid "$QV_PROGRAM_PID" --name '.*' 2>/dev/null); do
                echo "    $wid \"$(xdotool getwindowname "$wid" 2>/dev/null)\""
            done
        fi
        echo "--- stacking from the bottom: $(qv_stacking 2>/dev/null | tr '\n' ' ')"
        if [ -s "$QV_TMP/program.log" ]; then
            echo "--- program output (last lines):"
            tail -n 20 "$QV_TMP/program.log"
        fi
    } >&2 || true
}

qv_fail() {
    printf 'FAIL: %s\n' "$*" >&2
    qv_diagnose
    exit 1
}

qv_require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || qv_fail "$tool is missing (scripts/install-deps installs it)"
    done
}

# True while the program runs; when it has ended, fails naming how.
qv_program_alive() {
    [ -n "$QV_PROGRAM_PID" ] || return 0
    kill -0 "$QV_PROGRAM_PID" 2>/dev/null && return 0
    local status=0
    wait "$QV_PROGRAM_PID" || status=$?
    QV_PROGRAM_PID=""
    if ((status > 128)); then
        qv_fail "the program ended on signal $(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))"
    fi
    qv_fail "the program ended with exit code $status"
}

# qv_poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds; false after SECONDS.
# The program must stay alive meanwhile.
qv_poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        qv_program_alive
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# qv_until SECONDS WHAT COMMAND...: qv_poll, failing with "timed out waiting for WHAT".
qv_until() {
    local limit=$1 what=$2
    shift 2
    qv_poll "$limit" "$@" || qv_fail "timed out after ${limit}s waiting for $what"
}

# Stops what this run started, newest first, by process id; X clients end with their server at the latest.
qv_stop_processes() {
    local pid
    for pid in $QV_PROGRAM_PID $QV_WM_PID $QV_XVFB_PID $QV_CUPS_PID; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $QV_PROGRAM_PID $QV_WM_PID $QV_XVFB_PID $QV_CUPS_PID; do
        local waited=0
        while kill -0 "$pid" 2>/dev/null && ((waited < 50)); do
            sleep 0.1
            waited=$((waited + 1))
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    QV_PROGRAM_PID="" QV_WM_PID="" QV_XVFB_PID="" QV_CUPS_PID=""
}

qv_cleanup() {
    local status=$?
    trap - EXIT INT TERM HUP
    set +e
    qv_stop_processes
    if [ -n "$QV_GUARD_PID" ]; then
        kill "$QV_GUARD_PID" 2>/dev/null
        wait "$QV_GUARD_PID" 2>/dev/null
    fi
    if [ -n "$QV_TMP" ]; then
        if ((status != 0)) && [ -n "${QV_KEEP:-}" ]; then
            echo "kept: $QV_TMP" >&2
        else
            rm -rf "$QV_TMP"
        fi
    fi
    exit "$status"
}

# Should this script be killed outright (a test timeout), a small watcher stops what it started. It
# ignores the keyboard's interrupt, which the script handles, and ends on TERM from the cleanup.
qv_start_guard() {
    local script=$$ pids="$QV_TMP/pids" tmp=$QV_TMP
    (
        sleeper=""
        trap '' INT HUP
        trap '[ -z "$sleeper" ] || kill "$sleeper" 2>/dev/null; exit 0' TERM
        while kill -0 "$script" 2>/dev/null; do
            sleep 1 &
            sleeper=$!
            wait "$sleeper"
        done
        if [ -f "$pids" ]; then
            xargs -r kill <"$pids" 2>/dev/null
            sleep 2
            xargs -r kill -KILL <"$pids" 2>/dev/null
        fi
        rm -rf "$tmp"
    ) </dev/null >/dev/null 2>&1 &
    QV_GUARD_PID=$!
}

qv_remember_pid() { echo "$1" >>"$QV_TMP/pids"; }

# A display's lock file names a running server (a server killed outright leaves a stale one behind).
qv_display_taken() {
    local holder
    holder=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock") || return 1
    [ -z "$holder" ] || [ -d "/proc/$holder" ]
}

# The first display from QV_FIRST_DISPLAY up whose lock file names no running server; the server takes
# the lock itself, so of two runs that try the same display one gets it and the other tries the next.
# Keys do not repeat: a loaded machine may hold a typed key down long enough to repeat it.
qv_start_x() {
    local n
    for ((n = QV_FIRST_DISPLAY; n < QV_FIRST_DISPLAY + 100; n++)); do
        qv_display_taken "$n" && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset -ardelay 60000 >"$QV_TMP/xvfb.log" 2>&1 &
        QV_XVFB_PID=$!
        qv_remember_pid "$QV_XVFB_PID"
        local deadline=$((SECONDS + QV_WAIT))
        while kill -0 "$QV_XVFB_PID" 2>/dev/null && ((SECONDS < deadline)); do
            if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$QV_XVFB_PID" ] &&
                xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=":$n"
                qv_log "X server on $DISPLAY"
                return 0
            fi
            sleep 0.1
        done
        kill "$QV_XVFB_PID" 2>/dev/null || true
        wait "$QV_XVFB_PID" 2>/dev/null || true
        QV_XVFB_PID=""
    done
    qv_fail "no X server could start on displays :$QV_FIRST_DISPLAY to :$((QV_FIRST_DISPLAY + 99))"
}

qv_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

qv_start_wm() {
    openbox --sm-disable ${QV_OPENBOX_DEBUG:-} >"$QV_TMP/openbox.log" 2>&1 &
    QV_WM_PID=$!
    qv_remember_pid "$QV_WM_PID"
    qv_until "$QV_WAIT" "openbox to manage the screen" qv_wm_running
}

# A clean environment: own home and runtime folders, no session bus to start, no printer to reach,
# the program's X platform at 96 dots per inch, Italian number and date settings as the shop has them.
qv_environment() {
    mkdir -m 700 "$QV_TMP/home" "$QV_TMP/runtime"
    export HOME="$QV_TMP/home" XDG_RUNTIME_DIR="$QV_TMP/runtime"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$QV_TMP/no-bus" CUPS_SERVER="$QV_TMP/no-printer"
    unset SESSION_MANAGER WAYLAND_DISPLAY PRINTER LPDEST QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
    export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_ACCESSIBILITY=0
    unset LANGUAGE LC_NUMERIC LC_TIME
    if locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8'; then
        export LC_ALL=it_IT.UTF-8
    else
        export LC_ALL=C.UTF-8
    fi
}

# A print server of this run's own with one printer, the default, that keeps every job it takes in its
# spool: a print then goes all the way through the program's printing. Without it the run has no printer.
qv_start_printer() {
    local cupsd root=$QV_TMP/cups
    cupsd=$(PATH="$PATH:/usr/sbin" command -v cupsd) || qv_fail "cupsd is missing (scripts/install-deps installs it)"
    mkdir -p "$root/conf" "$root/spool" "$root/cache" "$root/state" "$root/log"
    printf '%s\n' "Listen $root/socket" "LogLevel warn" "Browsing No" "WebInterface No" "DefaultAuthType None" \
        "<Location />" "Order allow,deny" "Allow all" "</Location>" \
        "<Policy default>" "<Limit All>" "Order deny,allow" "</Limit>" "</Policy>" >"$root/conf/cupsd.conf"
    printf '%s\n' "ServerRoot $root/conf" "RequestRoot $root/spool" "TempDir $root/spool" "CacheDir $root/cache" \
        "StateDir $root/state" "ErrorLog $root/log/error_log" "AccessLog $root/log/access_log" \
        "PageLog $root/log/page_log" >"$root/conf/cups-files.conf"
    # Run by an ordinary account the server keeps to it; run by root it takes its own (lp), which must
    # reach the folders.
    if [ "$(id -u)" -ne 0 ]; then
        printf '%s\n' "User $(id -un)" "Group $(id -gn)" >>"$root/conf/cups-files.conf"
    else
        chmod 755 "$QV_TMP"
        chgrp -R lp "$root"
        chmod -R g+rwX "$root"
    fi
    # A stopped printer holds its jobs: they stay in the spool, where the test counts them.
    printf '%s\n' "<DefaultPrinter Counter>" "Info Counter" "DeviceURI file:///dev/null" "State Stopped" \
        "Accepting Yes" "Shared No" "</DefaultPrinter>" >"$root/conf/printers.conf"
    "$cupsd" -f -c "$root/conf/cupsd.conf" -s "$root/conf/cups-files.conf" >"$root/log/cupsd.log" 2>&1 &
    QV_CUPS_PID=$!
    qv_remember_pid "$QV_CUPS_PID"
    export CUPS_SERVER="$root/socket"
    QV_SPOOL="$root/spool"
    qv_until "$QV_WAIT" "the print server" test -S "$root/socket"
}

# The number of print jobs the print server holds.
qv_jobs() { find "$QV_SPOOL" -maxdepth 1 -name 'd*' | wc -l; }

# qv_begin PROGRAM MAKETABLES GLYPHS: everything up to the program's start; cleans up on any exit.
qv_begin() {
    (($# == 3)) || qv_fail "usage: SCRIPT PROGRAM MAKETABLES GLYPH_FOLDER"
    QV_PROGRAM=$(realpath "$1")
    local maketables glyphs
    maketables=$(realpath "$2")
    glyphs=$(realpath "$3")
    qv_require_tools Xvfb xdpyinfo xprop openbox xdotool xclip sqlite3 realpath
    QV_TMP=$(mktemp -d "${TMPDIR:-/tmp}/qv-desktop.XXXXXX")
    trap qv_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
    qv_start_guard
    QV_FOLDER="$QV_TMP/shop"
    mkdir "$QV_FOLDER"
    "$maketables" "$QV_FOLDER" --demo >/dev/null || qv_fail "could not make the demo tables"
    cp "$glyphs"/* "$QV_FOLDER"/
    qv_environment
    qv_start_x
    qv_start_wm
}

# The program in the working folder, up to its main window being shown and active.
qv_start_program() {
    (cd "$QV_FOLDER" && exec "$QV_PROGRAM") </dev/null >"$QV_TMP/program.log" 2>&1 &
    QV_PROGRAM_PID=$!
    qv_remember_pid "$QV_PROGRAM_PID"
    qv_wait_active "Morvaneto"
    qv_log "program started"
}

# Waits for the program to end by itself (after "Esci"), with exit code 0.
qv_wait_program_end() {
    local pid=$QV_PROGRAM_PID
    local deadline=$((SECONDS + QV_WAIT))
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS < deadline)) || qv_fail "the program did not end within ${QV_WAIT}s"
        sleep 0.1
    done
    local status=0
    wait "$pid" || status=$?
    QV_PROGRAM_PID=""
    ((status == 0)) || qv_fail "the program ended with status $status"
}

qv_pattern() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\\.^$*+?(){}|]/\\&/g')"; }

# The visible window of the program named NAME, if any (its id).
qv_find_window() {
    xdotool search --all --onlyvisible --pid "$QV_PROGRAM_PID" --name "$(qv_pattern "$1")" 2>/dev/null | tail -n 1
}

qv_has_window() { [ -n "$(qv_find_window "$1")" ]; }

# qv_wait_window NAME: waits until the program shows a window named NAME; its id is then in QV_WID.
qv_wait_window() {
    qv_until "$QV_WAIT" "window \"$1\"" qv_has_window "$1"
    QV_WID=$(qv_find_window "$1")
}

qv_lacks_window() { ! qv_has_window "$1"; }

qv_wait_window_gone() {
    qv_until "$QV_WAIT" "window \"$1\" to close" qv_lacks_window "$1"
}

qv_active_name() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
qv_active_is() {
    [ "$(qv_active_name)" = "$1" ] || return 1
    [ -z "${2:-}" ] || [ "$(xdotool getactivewindow 2>/dev/null)" != "$2" ]
}

# qv_wait_active NAME [NOT_ID]: waits until the window named NAME (other than window NOT_ID) is the
# active one, so that it takes the keys; its id is then in QV_WID.
qv_wait_active() {
    qv_poll "$QV_WAIT" qv_active_is "$1" "${2:-}" ||
        qv_fail "timed out after ${QV_WAIT}s waiting for window \"$1\" to be active (now \"$(qv_active_name)\")"
    QV_WID=$(xdotool getactivewindow)
}

# Keys go where the keyboard focus is, as from a keyboard: wait for the right window to be active first.
qv_type() { xdotool type --delay 40 -- "$1"; }
qv_key() { xdotool key --delay 60 -- "$@"; }

# qv_click NAME X Y: a left click at X, Y of the window named NAME (pixels from its top-left corner).
qv_click() {
    qv_wait_window "$1"
    qv_click_window "$QV_WID" "$2" "$3"
}

# qv_click_window ID X Y: the same on a window given by its id.
qv_click_window() {
    xdotool mousemove --sync --window "$1" "$2" "$3"
    xdotool click 1
}

# qv_sql FILE QUERY: one query on a table file of the working folder; prints the rows, fields split by |.
# With a snapshot taken (qv_snapshot), it is attached as "before".
qv_sql() {
    local attach=()
    [ -z "$QV_BEFORE" ] || attach=(-cmd "ATTACH '$QV_BEFORE' AS before")
    sqlite3 -batch -noheader -cmd '.timeout 5000' "${attach[@]}" "$QV_FOLDER/$1" "$2"
}

qv_sql_is() { [ "$(qv_sql "$1" "$2" 2>/dev/null)" = "$3" ]; }

# qv_snapshot FILE: a copy of the table file as it is now, attached as "before" to every later query.
qv_snapshot() {
    qv_sql "$1" ".backup '$QV_TMP/before-$1'"
    QV_BEFORE="$QV_TMP/before-$1"
}

# qv_expect_sql FILE QUERY EXPECTED: the query answers EXPECTED now.
qv_expect_sql() {
    qv_sql_is "$1" "$2" "$3" || qv_fail "$1: \"$2\" gave \"$(qv_sql "$1" "$2" 2>&1)\", expected \"$3\""
}

# qv_wait_sql FILE QUERY EXPECTED: waits until the query answers EXPECTED (the program writes on its own time).
qv_wait_sql() {
    local file=$1 query=$2 expected=$3
    qv_poll "$QV_WAIT" qv_sql_is "$file" "$query" "$expected" ||
        qv_fail "$file: \"$query\" gave \"$(qv_sql "$file" "$query" 2>&1)\", expected \"$expected\""
}

qv_clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
qv_clipboard_is() { [ "$(qv_clipboard)" = "$1" ]; }

# qv_expect_edit NAME X Y EXPECTED: the text of the edit at X, Y of window NAME, read through the clipboard
# (click, select all, copy), must become EXPECTED.
qv_expect_edit() {
    local name=$1 x=$2 y=$3 expected=$4
    qv_click "$name" "$x" "$y"
    qv_key ctrl+a ctrl+c
    qv_poll 10 qv_clipboard_is "$expected" ||
        qv_fail "the edit at $x,$y of \"$name\" holds \"$(qv_clipboard)\", expected \"$expected\""
}

# Window ids from the bottom of the stack to its top, as the window manager keeps them.
qv_stacking() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*#//; s/,/ /g'); do
        echo $((id))
    done
}

qv_is_above() {
    local ids
    ids=$(qv_stacking | grep -nx -e "$1" -e "$2" | cut -d: -f2 | tr '\n' ' ')
    [ "$ids" = "$2 $1 " ]
}

# qv_expect_above UPPER LOWER: window UPPER is stacked above window LOWER (both by id).
qv_expect_above() {
    qv_poll 5 qv_is_above "$1" "$2" ||
        qv_fail "window \"$(xdotool getwindowname "$1")\" ($1) is not above \"$(xdotool getwindowname "$2")\" ($2)"
}
