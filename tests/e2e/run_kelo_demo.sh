#!/usr/bin/env bash
# End-to-end test of kelo-demo in a real X server (Xvfb), driven with xdotool. One case per run
# of the program: its window and edits on the screen, keys, a gauge drag, popup sweeps, closing.
# It runs kelo-demo-probe (probes/kelo_demo_probe.cpp: the demo program that also writes the
# three edits' texts at exit, KELO_DEMO_REPORT); every case ends with the window manager's close
# request, after which the program must end with status 0.
# Usage: run_kelo_demo.sh CASE KELO-DEMO-PROBE X-CLOSE-WINDOW
set -euo pipefail
case_name=$1
demo=$2
closer=$3
. "$(dirname "$0")/lib.sh"
e2e_init
e2e_start_x

e2e_start_program Form1 "$demo" KELO_DEMO_REPORT="$E2E_WORK/report.txt"
# Without a window manager the X window is the form's client area: X Y WIDTH HEIGHT. The form is
# 320 x 209 with its frame and caption (4-pixel borders, 19-pixel caption), so 312 x 182 inside.
[ "${WIDTH}x$HEIGHT" = "312x182" ] || e2e_fail "the client area is ${WIDTH}x$HEIGHT, expected 312x182"

# The edits: x 16, y 16, 72 and 128 in the form, 217 x 28. Their gauge strips lie in rows 18..24
# and their drop buttons 15..27 from the right edge (inside the 2-pixel border).
EDIT_TOP=(16 72 128)
gauge_y() { echo $((Y + EDIT_TOP[$1] + 21)); }
drop_x() { echo $((X + 16 + 217 - 2 - 8)); }
drop_y() { echo $((Y + EDIT_TOP[$1] + 8)); }

pixel() { # the screen pixel at $1 $2 as "r,g,b"
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- | tail -n1 |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

finish() { # closes the window, checks the status and the report ($1: the expected texts)
  e2e_close_sample "$closer"
  [ "$SAMPLE_RC" -eq 0 ] || e2e_fail "kelo-demo exited with $SAMPLE_RC"
  report=$(tr '\n' '|' <"$E2E_WORK/report.txt" 2>/dev/null) || e2e_fail "kelo-demo wrote no report"
  [ "$report" = "$1" ] || e2e_fail "the edits read '$report', expected '$1'"
  echo "PASS"
  exit 0
}

popup_window() {
  local w i
  for ((i = 0; i < 50; ++i)); do
    [ "$(e2e_visible_windows)" -eq 2 ] && break
    sleep 0.1
  done
  for w in $(xdotool search --onlyvisible --pid "$SAMPLE_PID"); do
    [ "$w" != "$SAMPLE_WIN" ] && { echo "$w"; return 0; }
  done
  e2e_fail "no popup window while the drop button is held"
}

popup_closed() {
  for ((i = 0; i < 50; ++i)); do
    [ "$(e2e_visible_windows)" -eq 1 ] && return 0
    sleep 0.1
  done
  e2e_fail "the popup is still visible after the release"
}

case "$case_name" in
  pixels)
    # Guards against the form, its edits or their parts landing elsewhere on the real display
    # than in the headless rendering, or against wrong pixel formats.
    TK_BACKEND=headless "$demo" "$E2E_WORK/headless.png" >/dev/null 2>"$E2E_WORK/headless.err" ||
      e2e_fail "the headless rendering failed"
    sleep 0.3
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_WORK/screen.png"
    diff=$(compare -metric AE "$E2E_WORK/screen.png" "$E2E_WORK/headless.png" \
      "$E2E_WORK/diff.png" 2>&1) || true
    [ "$diff" = "0" ] || e2e_fail "screen and headless rendering differ in '$diff' pixels"
    # The form's face around the edits and the white of each edit inside its top-left corner.
    [ "$(pixel $((X + 8)) $((Y + 8)))" = "212,208,200" ] || e2e_fail "no button face at (8, 8)"
    for t in "${EDIT_TOP[@]}"; do
      [ "$(pixel $((X + 16 + 120)) $((Y + t + 6)))" = "255,255,255" ] ||
        e2e_fail "no edit interior at (136, $((t + 6)))"
      [ "$(pixel $((X + 12)) $((Y + t + 6)))" = "212,208,200" ] ||
        e2e_fail "something left of the edit at y $((t + 6))"
    done
    finish "0.00|0.00|0.00|"
    ;;
  keys)
    # Guards against typing, Tab or the Down key not reaching the edit that has the focus: the
    # first edit takes "42" (whole text selected at start; in range, so leaving keeps it as typed),
    # Tab selects the second, whose Down
    # stops at 0, and the third, which takes "5" and steps down twice to 3.
    xdotool type --delay 30 "42"
    xdotool key Tab
    xdotool key Down
    xdotool key Tab
    xdotool type --delay 30 "5"
    xdotool key Down Down
    sleep 0.3
    finish "42|0.00|3.00|"
    ;;
  gauge)
    # Guards against a gauge that does not follow a drag: pressing in the middle of the first
    # edit's strip and dragging past its right end sets the maximum.
    xdotool mousemove $((X + 16 + 100)) "$(gauge_y 0)" mousedown 1
    xdotool mousemove $((X + 16 + 160)) "$(gauge_y 0)"
    xdotool mousemove $((X + 16 + 300)) "$(gauge_y 0)"
    xdotool mouseup 1
    sleep 0.3
    finish "100.00|0.00|0.00|"
    ;;
  popup_horizontal)
    # Guards against the first edit's popup not opening across, or the sweep not setting the value:
    # the thumb opens under the pointer at 0, and 29 pixels to the right are a quarter of the
    # usable 116-pixel track.
    xdotool mousemove "$(drop_x)" "$(drop_y 0)" mousedown 1
    popup=$(popup_window)
    eval "$(xdotool getwindowgeometry --shell "$popup" | sed 's/^/P_/')"
    [ "$P_WIDTH" -gt "$P_HEIGHT" ] || e2e_fail "the first edit's popup is ${P_WIDTH}x$P_HEIGHT"
    xdotool mousemove_relative 10 0
    xdotool mousemove_relative 19 0
    sleep 0.2
    xdotool mouseup 1
    popup_closed
    finish "25.00|0.00|0.00|"
    ;;
  popup_vertical)
    # The same along a vertical popup on the second edit, upwards (the top is the maximum).
    xdotool mousemove "$(drop_x)" "$(drop_y 1)" mousedown 1
    popup=$(popup_window)
    eval "$(xdotool getwindowgeometry --shell "$popup" | sed 's/^/P_/')"
    [ "$P_HEIGHT" -gt "$P_WIDTH" ] || e2e_fail "the second edit's popup is ${P_WIDTH}x$P_HEIGHT"
    xdotool mousemove_relative 0 -10
    xdotool mousemove_relative 0 -19
    sleep 0.2
    xdotool mouseup 1
    popup_closed
    finish "0.00|25.00|0.00|"
    ;;
  close)
    # Guards against the close request leaving the program running or ending it with an error.
    finish "0.00|0.00|0.00|"
    ;;
  *)
    e2e_fail "unknown case '$case_name'"
    ;;
esac
