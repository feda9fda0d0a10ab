#!/usr/bin/env bash
# End-to-end test of the spin edit's popup track bar in a real X server (Xvfb), driven with
# xdotool: holding the left button on the drop button opens the popup where the control computes
# it, moving the pointer changes the value and the popup's thumb, the release closes the popup,
# and typing afterwards still reaches the edit.
# It runs spin-sample-probe (probes/spin_sample_probe.cpp: the spin sample that also traces its
# events to SPIN_SAMPLE_TRACE and writes its text to SPIN_SAMPLE_REPORT at exit).
# Usage: run_spin_sample.sh CASE SPIN-SAMPLE-PROBE X-CLOSE-WINDOW
#   popup          the pointer sweeps along the popup's row
#   popup_outside  then goes on to points outside every window of the program, where only the
#                  pointer grab of the held button delivers the moves
set -euo pipefail
case_name=$1
sample=$2
closer=$3
. "$(dirname "$0")/lib.sh"
case "$case_name" in
  popup | popup_outside) ;;
  *) e2e_fail "unknown case '$case_name'" ;;
esac
e2e_init
e2e_start_x

trace="$E2E_WORK/trace.txt"
e2e_start_program spin-sample "$sample" SPIN_SAMPLE_TRACE="$trace" \
  SPIN_SAMPLE_REPORT="$E2E_WORK/report.txt"

# Waits until the trace holds the line $1 (after line $2); fails after 5 s.
wait_trace() {
  local i
  for ((i = 0; i < 50; ++i)); do
    tail -n "+$(($2 + 1))" "$trace" 2>/dev/null | grep -qx "$1" && return 0
    sleep 0.1
  done
  e2e_fail "no '$1' in the trace after line $2 of: $(tr '\n' '|' <"$trace")"
}
lines() { wc -l <"$trace"; }
popup_shot() {
  import -window root -crop "150x35+$P_X+$P_Y" +repage "$1"
}

read -r _ BX BY BW BH <<<"$(grep '^button ' "$trace" | tail -n1)"
[ -n "${BH:-}" ] || e2e_fail "spin-sample traced no drop button"
[ "$(e2e_visible_windows)" -eq 1 ] || e2e_fail "expected one window before the press"

# The press at (6, 8) on the drop button. The popup starts below the button and moves along the
# track so that the thumb (66..74 at the value 50) lies under the pointer: left = press - 66 -
# 8 div 2 - 4, top = the button's bottom.
n=$(lines)
xdotool mousemove $((BX + 6)) $((BY + 8)) mousedown 1
wait_trace "popup shown" "$n"
for ((i = 0; i < 50; ++i)); do
  [ "$(e2e_visible_windows)" -eq 2 ] && break
  sleep 0.1
done
popup=""
for w in $(xdotool search --onlyvisible --pid "$SAMPLE_PID"); do
  [ "$w" != "$SAMPLE_WIN" ] && popup=$w
done
[ -n "$popup" ] || e2e_fail "no popup window while the button is held"
eval "$(xdotool getwindowgeometry --shell "$popup" | sed 's/^/P_/')"
want="$((BX + 6 - 66 - 4 - 4)),$((BY + BH)),150,35"
[ "$P_X,$P_Y,$P_WIDTH,$P_HEIGHT" = "$want" ] ||
  e2e_fail "popup at $P_X,$P_Y ${P_WIDTH}x$P_HEIGHT, expected $want"
focus=$(xdotool getwindowfocus)
[ "$focus" = "$SAMPLE_WIN" ] || e2e_fail "the popup took the focus ($focus)"
popup_shot "$E2E_WORK/popup-50.png"

# The usable track runs from the popup's left + 16 over 116 pixels: 29 pixels in is 25, 87 in
# is 75. The pointer sweeps along the popup's middle row; the button keeps the capture.
for step in "29 25.00 250" "87 75.00 750"; do
  read -r dx text position <<<"$step"
  n=$(lines)
  xdotool mousemove $((P_X + 16 + dx)) $((P_Y + 17))
  wait_trace "value $text" "$n"
  wait_trace "thumb $position" "$n"
  sleep 0.3 # the frame after the change
  popup_shot "$E2E_WORK/popup-$position.png"
  diff=$(compare -metric AE "$E2E_WORK/popup-50.png" "$E2E_WORK/popup-$position.png" \
    "$E2E_WORK/diff.png" 2>&1) || true
  [ "$diff" != "0" ] || e2e_fail "the popup looks the same at position $position as at 500"
done
eval "$(xdotool getwindowgeometry --shell "$popup" | sed 's/^/Q_/')"
[ "$Q_X,$Q_Y" = "$P_X,$P_Y" ] || e2e_fail "the popup moved during the drag to $Q_X,$Q_Y"

if [ "$case_name" = popup_outside ]; then
  # Below the popup and the form, and past the right edge of both: every move must reach the
  # track (the value follows the pointer's x, clamped to the track's ends).
  eval "$(xdotool getwindowgeometry --shell "$SAMPLE_WIN" | sed 's/^/F_/')"
  below=$((F_Y + F_HEIGHT > P_Y + P_HEIGHT ? F_Y + F_HEIGHT + 40 : P_Y + P_HEIGHT + 40))
  right=$((F_X + F_WIDTH > P_X + P_WIDTH ? F_X + F_WIDTH + 200 : P_X + P_WIDTH + 200))
  for step in "$((P_X + 16 + 29)) $below 25.00" "$right $((P_Y + 17)) 100.00" \
    "$((P_X + 16 + 87)) $below 75.00" "$right $((below + 100)) 100.00" \
    "$((P_X + 16)) $((below + 200)) 0.00"; do
    read -r x y text <<<"$step"
    n=$(lines)
    xdotool mousemove "$x" "$y"
    wait_trace "value $text" "$n"
  done
fi

n=$(lines)
xdotool mouseup 1
wait_trace "popup hidden" "$n"
for ((i = 0; i < 50; ++i)); do
  [ "$(e2e_visible_windows)" -eq 1 ] && break
  sleep 0.1
done
[ "$(e2e_visible_windows)" -eq 1 ] || e2e_fail "the popup is still visible after the release"

# The release selected the whole text (AutoSelect): typing replaces it.
xdotool type --delay 30 "7"
e2e_close_sample "$closer"
[ "$SAMPLE_RC" -eq 0 ] || e2e_fail "spin-sample exited with $SAMPLE_RC"
report=$(cat "$E2E_WORK/report.txt" 2>/dev/null) || e2e_fail "spin-sample wrote no report"
[ "$report" = "7" ] || e2e_fail "edit text is '$report', expected '7'"
echo "PASS"
