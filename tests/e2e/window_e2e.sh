#!/usr/bin/env bash
# Drives the built window on a private X server from outside, as a person
# does: real key and pointer events through the X server (xdotool), the
# clipboard as another program reads it (xclip), pictures of the window (xwd)
# and the window manager's close request. Every run has its own empty
# settings folder.
#
#   window_e2e.sh SCENARIO PROGRAM CLOSE_REQUEST SOURCE_DIR PICTURE_DIR PAGE_KEYS CALC
#
# PAGE_KEYS prints the function key of every page, one per line; CALC is
# vesmira-calc.
#
# Scenarios: pages, wages, property, settings, history (with its year's reconciliation). Exits 0 on success, 1 on a
# failure, 77 (skipped) where the X server cannot start, which never counts
# as a skip when CI=true: CI installs it.
set -euo pipefail

scenario=$1
program=$2
close_request=$3
source_dir=$4
picture_dir=$5
page_keys=$6
calc=$7

fail() {
    echo "FAIL [$scenario]: $*" >&2
    if [ -s "${work:-/nonexistent}/app.log" ]; then
        echo "--- program output ---" >&2
        cat "$work/app.log" >&2
    fi
    exit 1
}

skip_without_display() {
    if [ "${CI:-}" = true ]; then fail "$* (CI installs everything the test needs, so this is no skip there)"; fi
    echo "SKIP [$scenario]: $*"
    exit 77
}

for tool in xdotool:xdotool xclip:xclip xwd:x11-apps xwdtopnm:netpbm pnmtopng:netpbm; do
    command -v "${tool%%:*}" > /dev/null || fail "${tool%%:*} is missing (Debian package ${tool#*:})"
done
command -v Xvfb > /dev/null || skip_without_display "Xvfb is not installed (Debian package xvfb)"

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    set +e
    [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null && wait "$app_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Polls a command every 50 ms until it succeeds, failing after a deadline.
# The deadline is generous: the test build runs under AddressSanitizer on a
# shared machine.
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + 30))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2> /dev/null; then
            fail "the program ended while waiting for $what"
        fi
        sleep 0.05
    done
}

# --- the X server, on a display number it picks itself -----------------------

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + 15))
# Xvfb writes the number and a line feed once it listens.
until grep -q '^[0-9]*$' "$work/display" 2> /dev/null && [ "$(wc -l < "$work/display")" -ge 1 ]; do
    if ! kill -0 "$xvfb_pid" 2> /dev/null || [ "$SECONDS" -ge "$deadline" ]; then
        xvfb_pid=
        skip_without_display "Xvfb cannot start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
    fi
    sleep 0.05
done
export DISPLAY=":$(head -n 1 "$work/display")"
# The server must take a client before the program starts: a program that
# cannot connect does not retry. -noreset keeps the server from resetting,
# and refusing clients for a moment, each time its last client leaves.
deadline=$((SECONDS + 15))
until xdotool getdisplaygeometry > /dev/null 2>&1; do
    if ! kill -0 "$xvfb_pid" 2> /dev/null || [ "$SECONDS" -ge "$deadline" ]; then
        fail "the X server on $DISPLAY takes no clients: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
    fi
    sleep 0.05
done

# --- the program, with an empty settings folder -------------------------------

mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
# The sanitizers of the test build report at exit, leaks of the program's own
# code included; only the system libraries listed in lsan.supp are excused.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/lsan.supp:print_suppressions=0}

"$program" > "$work/app.log" 2>&1 &
app_pid=$!

find_window() { window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name 'Vesmira2008' 2> /dev/null | head -n 1); }
wait_for "the window to be mapped" find_window

# The pointer stays off the window while pictures are taken: over a flat
# button it would highlight it, over a page it would show the page's tooltip.
pointer_away() { xdotool mousemove 0 0; }
pointer_away
# Without a window manager the input focus is set directly.
xdotool windowfocus "$window"

# --- pictures ------------------------------------------------------------------

# Window contents as a portable pixmap: pixels only, so equal pictures are
# equal bytes.
snap() { xwd -silent -id "$window" | xwdtopnm 2> /dev/null > "$1"; }
# A picture counts once two captures in a row agree, so a half-flushed repaint
# is never taken.
stable_snap() {
    local out=$1
    snap "$work/a.pnm"
    sleep 0.1
    snap "$out"
    cmp -s "$work/a.pnm" "$out"
}
# Three captures over 1.2 s: a blinking caret (on and off every 500 ms)
# cannot pass.
steady_snap() {
    stable_snap "$1" && sleep 0.5 && snap "$work/b.pnm" && cmp -s "$1" "$work/b.pnm" &&
        sleep 0.5 && snap "$work/b.pnm" && cmp -s "$1" "$work/b.pnm"
}
differs_from() { stable_snap "$work/now.pnm" && ! cmp -s "$work/now.pnm" "$1"; }
equals() { stable_snap "$work/now.pnm" && cmp -s "$work/now.pnm" "$1"; }
save_png() { pnmtopng < "$1" > "$picture_dir/$2.png" 2> /dev/null; }

# Window geometry: the menu bar's height is what the window has above the
# fixed client area of 8160 x 4665 twips (311 pixels at 96 dpi).
eval "$(xdotool getwindowgeometry --shell "$window")"
menu_height=$((HEIGHT - (4665 + 7) / 15))
px() { echo $((($1 + 7) / 15)); }
# Clicks the middle of a control given in twips inside the page area
# (1575, 285 in the client area).
click_control() {
    local x=$(($(px 1575) + $(px "$1") + $(px "$3") / 2))
    local y=$((menu_height + $(px 285) + $(px "$2") + $(px "$4") / 2))
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# --- the clipboard -------------------------------------------------------------

clipboard_is() {
    printf '%b' "$1" > "$work/expected.txt"
    xclip -o -selection clipboard > "$work/clipboard.txt" 2> /dev/null && cmp -s "$work/expected.txt" "$work/clipboard.txt"
}

# --- shut-down -----------------------------------------------------------------

error_boxes() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^提示$' 2> /dev/null || true; }
has_error_box() { box=$(error_boxes | head -n 1) && [ -n "$box" ]; }
no_error_box() { [ -z "$(error_boxes)" ]; }

exited() { ! kill -0 "$app_pid" 2> /dev/null; }
close_window() {
    "$close_request" "$window" || fail "the close request could not be sent"
    wait_for "the program to end after the close request" exited
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status after the close request"
    if grep -q 'Sanitizer' "$work/app.log"; then fail "the sanitizers reported at exit"; fi
}

# --- scenarios -----------------------------------------------------------------

# Every page's function key shows a different page; the same key again gives
# the same picture. After an F-key no control has the focus, so no caret
# blinks.
scenario_pages() {
    mkdir -p "$picture_dir"
    local keys
    mapfile -t keys < <("$page_keys")
    [ "${#keys[@]}" -gt 0 ] || fail "$page_keys printed no page keys"
    # At start the amount box may hold the focus; the first page's key takes
    # it away. The picture counts once it stays the same for longer than a
    # caret blink.
    local key=${keys[0]}
    xdotool key "$key"
    wait_for "$key to show the first page without a caret" steady_snap "$work/$key.pnm"
    local previous=$work/$key.pnm
    for key in "${keys[@]:1}"; do
        xdotool key "$key"
        wait_for "$key to change the picture" differs_from "$previous"
        cp "$work/now.pnm" "$work/$key.pnm"
        previous=$work/$key.pnm
    done

    for key in "${keys[@]}"; do
        xdotool key "$key"
        wait_for "$key pressed again to give its first picture" equals "$work/$key.pnm"
        save_png "$work/$key.pnm" "page_$key"
    done
    local distinct
    distinct=$(for key in "${keys[@]}"; do md5sum < "$work/$key.pnm"; done | sort -u | wc -l)
    [ "$distinct" -eq "${#keys[@]}" ] || fail "${#keys[@]} page keys show only $distinct different pictures"
    echo "${#keys[@]} page pictures in $picture_dir"
    close_window
}

# Enter in the amount box evaluates 4000+1000, computes, and puts every row
# on the clipboard, tab separated with CR LF line ends.
scenario_wages() {
    click_control 1920 600 2295 375
    xdotool type '4000+1000'
    xdotool key Return
    wait_for "the first row on the clipboard" clipboard_is '5000\t0.15\t125\t325.00\r\n'
    # The box was emptied and keeps the focus.
    xdotool type '2500'
    xdotool key Return
    wait_for "the second row on the clipboard" \
        clipboard_is '5000\t0.15\t125\t325.00\r\n2500\t0.05\t0\t25.00\r\n'
    # A total tax beyond 21474836.47 stops the calculation with the error box
    # after the row's rate and quick deduction; once the box is closed the
    # rows still go to the clipboard.
    xdotool type '99999999'
    xdotool key Return
    wait_for "the input error box" has_error_box
    [ "$box" != "$window" ] || fail "the error box is not a window of its own"
    xdotool windowfocus "$box"
    xdotool key Return
    wait_for "the error box to close" no_error_box
    wait_for "the rows up to the stopped one on the clipboard" \
        clipboard_is '5000\t0.15\t125\t325.00\r\n2500\t0.05\t0\t25.00\r\n99999999\t0.45\t15375'
    close_window
}

# Page 4 with empty boxes: Enter in its first two boxes only moves the focus
# on; a click on its calculate button shows the input error box, a second
# top-level window.
scenario_property() {
    xdotool key F5
    click_control 1800 360 2535 375
    xdotool key Return
    xdotool key Return
    # Everything typed so far has been handled once a row typed on page 0
    # reaches the clipboard; a modal box would have taken those keys.
    xdotool key F1
    click_control 1920 600 2295 375
    xdotool type '100'
    xdotool key Return
    wait_for "the row typed after the Enters on page 4" clipboard_is '100\t0.00\t0\t0.00\r\n'
    no_error_box || fail "Enter in the first boxes of page 4 showed the error box"

    xdotool key F5
    click_control 4785 1420 975 255
    wait_for "the input error box" has_error_box
    [ "$box" != "$window" ] || fail "the error box is not a window of its own"
    [ "$(error_boxes | wc -l)" -eq 1 ] || fail "more than one error box"
    pointer_away
    mkdir -p "$picture_dir"
    xwd -silent -id "$box" | xwdtopnm 2> /dev/null | pnmtopng > "$picture_dir/error_box.png" 2> /dev/null
    xdotool windowfocus "$box"
    xdotool key Return
    wait_for "the error box to close" no_error_box

    # Enter in the last box calculates: the error box again.
    xdotool windowfocus "$window"
    click_control 1800 1320 2535 375
    xdotool key Return
    wait_for "the input error box after Enter in the last box" has_error_box
    xdotool windowfocus "$box"
    xdotool key Return
    wait_for "the error box to close" no_error_box
    close_window
}

# The deduction typed into the wages page is in the settings file after the
# window manager's close request.
scenario_settings() {
    click_control 1920 1200 2295 375
    xdotool key ctrl+a
    xdotool type '3500'
    # The tax of a row typed next proves the new deduction is in the box.
    click_control 1920 600 2295 375
    xdotool type '5000'
    xdotool key Return
    wait_for "a row taxed with the deduction 3500" clipboard_is '5000\t0.10\t25\t125.00\r\n'
    close_window
    local file=$XDG_CONFIG_HOME/vesmira/vesmira.ini
    [ -f "$file" ] || fail "no settings file $file after the close request"
    local setting
    setting=$(awk '/^\[/ { group = $0 } group == "[setting]" && /^kcbz=/' "$file")
    [ "$setting" = "kcbz=3500" ] || fail "the group [setting] of the settings file holds '$setting', not kcbz=3500"
    echo "the settings file holds kcbz=3500 in [setting]"
}

# The wage history window from the menu (Alt+O, then B): three rows pasted
# through the clipboard, the settle day typed, and the whole table copied
# gives the bytes vesmira-calc history prints for the same rows. Then a
# ten-year history and its chart for the picture.
scenario_history() {
    xdotool key alt+o
    xdotool key b
    find_history() {
        history=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^历年工资补税计算器' 2> /dev/null | head -n 1)
        [ -n "$history" ]
    }
    wait_for "the wage history window" find_history
    xdotool windowfocus "$history"
    printf '2008-02-29\t工资\t3000\n2008-03-01\t工资\t3000\t0\t50\n2019-01-31\t工资\t30000\t6500\n' > "$work/rows.tsv"
    xclip -selection clipboard < "$work/rows.tsv"
    # The table has the focus, at its first cell.
    xdotool key ctrl+v
    # Back from the table to 补缴日期 past the copy button and 责令限期缴纳日期;
    # the date pickers are off until their boxes are checked.
    xdotool key shift+Tab shift+Tab shift+Tab space Tab
    # The picker takes the year, month and day section by section, moving on
    # when one is complete; Tab after the day leaves it.
    for section in 2024 06 30; do
        xdotool type --delay 100 "$section"
        sleep 0.2
    done
    xdotool key Tab Tab space
    "$calc" history --settle 2024-06-30 < "$work/rows.tsv" > "$work/expected.txt" ||
        fail "vesmira-calc history failed on the rows"
    # A header line of every column's caption, then the command's lines.
    table_copied() {
        xclip -o -selection clipboard > "$work/clipboard.txt" 2> /dev/null &&
            head -n 1 "$work/clipboard.txt" | grep -q $'^支付日期\t类型\t收入额\t' &&
            tail -n +2 "$work/clipboard.txt" | cmp -s "$work/expected.txt" -
    }
    wait_for "the copied table to equal vesmira-calc history --settle 2024-06-30 under a header" table_copied
    echo "the copied table equals vesmira-calc history --settle 2024-06-30 under a header"

    # Ten years of monthly wages with a year-end bonus each December, some
    # of them taxed short, for the picture.
    awk 'BEGIN {
        for (y = 2010; y <= 2019; y++) {
            for (m = 1; m <= 12; m++) {
                wage = 9000 + (y - 2010) * 1200
                printf "%d-%02d-25\t工资\t%d\t1200\t%d\n", y, m, wage, (y % 3 == 0 ? 0 : wage / 20)
            }
            printf "%d-12-28\t年终奖\t%d\t0\t%d\n", y, 24000 + (y - 2010) * 3000, (y % 2 == 0 ? 0 : 2000)
        }
    }' > "$work/ten_years.tsv"
    xclip -selection clipboard < "$work/ten_years.tsv"
    # Back into the table: the copy button's Tab leads to it.
    xdotool key Tab ctrl+z ctrl+v
    # End moves to the last column, so that the picture shows the computed
    # columns and their totals, with the date and kind kept at the left; Up
    # makes the last bonus the current row, whose computation the panel shows.
    xdotool key End Up
    mkdir -p "$picture_dir"
    history_snap() { xwd -silent -id "$history" | xwdtopnm 2> /dev/null > "$1"; }
    history_steady() {
        history_snap "$work/h1.pnm" && sleep 0.6 && history_snap "$work/h2.pnm" && cmp -s "$work/h1.pnm" "$work/h2.pnm"
    }
    wait_for "the ten-year history to settle" history_steady
    pnmtopng < "$work/h2.pnm" > "$picture_dir/history_window.png" 2> /dev/null
    echo "picture of the wage history window in $picture_dir/history_window.png"

    # The year's reconciliation: Alt+N opens its page on the last year, Alt+P
    # copies it, byte for byte what vesmira-calc annual prints for the rows
    # and the settle day.
    xdotool key alt+n alt+p
    "$calc" annual --year 2019 --settle 2024-06-30 < "$work/ten_years.tsv" > "$work/annual.txt" ||
        fail "vesmira-calc annual failed on the rows"
    reconciliation_copied() {
        xclip -o -selection clipboard > "$work/clipboard.txt" 2> /dev/null && cmp -s "$work/annual.txt" "$work/clipboard.txt"
    }
    wait_for "the copied reconciliation to equal vesmira-calc annual --year 2019 --settle 2024-06-30" reconciliation_copied
    echo "the copied reconciliation equals vesmira-calc annual --year 2019 --settle 2024-06-30"
    xdotool key alt+d

    # Closing the main window asks to save the history; "不保存" discards it.
    "$close_request" "$window" || fail "the close request could not be sent"
    find_question() {
        question=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^历年工资补税计算器$' 2> /dev/null | head -n 1)
        [ -n "$question" ]
    }
    wait_for "the question to save the history" find_question
    xdotool windowfocus "$question"
    xdotool key alt+n
    wait_for "the program to end after the history was discarded" exited
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    if grep -q 'Sanitizer' "$work/app.log"; then fail "the sanitizers reported at exit"; fi
}

"scenario_$scenario"
echo "PASS [$scenario]"
