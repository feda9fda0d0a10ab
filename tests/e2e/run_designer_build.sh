#!/usr/bin/env bash
# End-to-end test of kelo-designer in a real X server (Xvfb), driven with xdotool by mouse and
# keyboard only: from a new empty form it builds the demo's Form1 (the form's place, size and
# position in the object inspector; three spin edits placed from the palette's Kelo page by a
# click on the form, their properties set in the inspector), saves it with File > Save As
# through the menu bar by keyboard, and compares the saved file with the demo's description:
# equal, byte for byte.
# Usage: run_designer_build.sh KELO-DESIGNER FORM
set -euo pipefail
designer=$1
form=$2
. "$(dirname "$0")/lib.sh"
e2e_init
e2e_start_x

cd "$E2E_WORK"
e2e_start_program Form1 "$designer"
e2e_wait_window 'kelo-designer.*'
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
DX=$X
DY=$Y
# Without a window manager each X window is its form's client area. The inspector's first row
# (its name column) lies below the palette and the component tree; the palette's page selector
# and its first class button on the tool bar's second row.
INSPECTOR_X=$((DX + 756))
INSPECTOR_Y=$((DY + 280))
PAGES_X=$((DX + 51))
PAGES_Y=$((DY + 69))

# The form's window is found again each time: a change such as Position may recreate it.
form_geometry() {
  FORM_WIN=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n1) || true
  [ -n "$FORM_WIN" ] && eval "$(xdotool getwindowgeometry --shell "$FORM_WIN" 2>/dev/null)"
}

# Selects inspector row ROW (as the rows stand in storage order) by the keyboard.
inspector_row() {
  xdotool mousemove "$INSPECTOR_X" "$INSPECTOR_Y" click 1
  sleep 0.1
  xdotool key --delay 4 $(printf 'Up %.0s' $(seq 50))
  if [ "$1" -gt 0 ]; then xdotool key --delay 4 $(printf 'Down %.0s' $(seq "$1")); fi
  sleep 0.1
}
# Types VALUE into the edit of row ROW and applies it with Enter.
inspector_type() {
  inspector_row "$1"
  xdotool key Return
  sleep 0.1
  xdotool key ctrl+a
  xdotool type --delay 10 -- "$2"
  xdotool key Return
  sleep 0.2
}
# Opens the drop-down of row ROW and moves COUNT items down (each one applies).
inspector_pick() {
  inspector_row "$1"
  xdotool key Return
  sleep 0.1
  xdotool key --delay 20 $(printf 'Down %.0s' $(seq "$2"))
  sleep 0.2
}

# The form, selected by a click on its empty area: Left, Top, Height and Position (its rows 2, 3,
# 5 and 27); Width 320 and Caption Form1 are a new form's own.
form_geometry
xdotool mousemove $((X + 280)) $((Y + 160)) click 1
sleep 0.2
inspector_type 2 359
inspector_type 3 164
inspector_type 5 209
inspector_pick 27 2 # poDesigned -> poDefault -> poDefaultPosOnly
for ((i = 0; i < 50; ++i)); do
  form_geometry
  [ "$X,$Y" = "363,187" ] && break
  sleep 0.1
done
[ "$X,$Y" = "363,187" ] || e2e_fail "the designed form is at $X,$Y after Left/Top, expected 363,187"

# The palette's Kelo page, chosen from its drop-down with the mouse.
# The designer and the designed form are two windows of the one program; a drop-down a third.
xdotool mousemove "$PAGES_X" "$PAGES_Y" click 1
e2e_wait_windows 3 "a click on the palette's page selector did not drop its list"
xdotool mousemove $((PAGES_X - 25)) $((PAGES_Y + 48)) click 1
e2e_wait_windows 2 "a click on the Kelo page did not close the list"

# A spin edit at each place: the class's button, then a click on the form at its top-left.
# Its rows: Width 4, IncrementGauge 32, MinValue 35, TrackBarOrientation 43.
place_spin_edit() {
  xdotool mousemove $((DX + 153)) "$PAGES_Y" click 1
  sleep 0.3
  xdotool mousemove $((X + 16)) $((Y + $1)) click 1
  sleep 0.3
  inspector_type 4 217
}
place_spin_edit 16
inspector_type 32 1
place_spin_edit 72
inspector_pick 43 1
place_spin_edit 128
inspector_type 32 1
inspector_type 35 -100
inspector_pick 43 1

# File > Save As by the menu bar's keys, the name typed into the file dialog.
xdotool mousemove $((DX + 850)) $((DY + 200)) click 1
sleep 0.2
xdotool key alt+f
e2e_wait_windows 3 "Alt+F did not drop the File menu"
xdotool key a
e2e_wait_window "Save As"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 10 "$E2E_WORK/Unit1.form"
xdotool key Return
for ((i = 0; i < 50; ++i)); do
  [ -s "$E2E_WORK/Unit1.form" ] && break
  sleep 0.1
done
[ -s "$E2E_WORK/Unit1.form" ] || e2e_fail "nothing was saved (dialog $E2E_WINDOW)"
diff -u "$form" "$E2E_WORK/Unit1.form" >&2 ||
  e2e_fail "the saved form is not the demo's description"
echo "PASS"
