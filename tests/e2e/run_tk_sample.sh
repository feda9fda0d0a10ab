#!/usr/bin/env bash
# End-to-end tests of tk-sample in a real X server (Xvfb), driven with xdotool and checked on
# screenshots. It runs tk-sample-probe (probes/tk_sample_probe.cpp: the sample that also writes
# its edit's text, TK_SAMPLE_REPORT, and selection, TK_SAMPLE_SELECTION).
# Usage: run_tk_sample.sh CASE TK-SAMPLE-PROBE X-CLOSE-WINDOW
set -euo pipefail
case=$1
sample=$2
closer=$3
. "$(dirname "$0")/lib.sh"
e2e_init
e2e_start_x
e2e_start_sample "$sample"

# The edit starts as "Type here", focused.
report() { cat "$E2E_WORK/report.txt" 2>/dev/null || e2e_fail "tk-sample wrote no report"; }
finish() {
  e2e_close_sample "$closer"
  [ "$SAMPLE_RC" -eq 0 ] || e2e_fail "tk-sample exited with $SAMPLE_RC"
}

case "$case" in
  typing)
    # Guards against key and text events not reaching the focused edit.
    xdotool key End
    xdotool type --delay 30 "12a"
    xdotool key BackSpace
    xdotool type --delay 30 "b"
    finish
    [ "$(report)" = "Type here12b" ] || e2e_fail "edit text is '$(report)', expected 'Type here12b'"
    ;;
  caret_click)
    # Guards against pointer positions converted wrongly to screen or client coordinates.
    xdotool key End
    xdotool mousemove $((X + 16 + 3)) $((Y + 16 + 10)) click 1
    xdotool type --delay 30 "X"
    finish
    [ "$(report)" = "XType here" ] || e2e_fail "edit text is '$(report)', expected 'XType here'"
    ;;
  pixels)
    # Guards against wrong pixel formats, offsets or partial presents on the real display.
    TK_BACKEND=headless "$sample" "$E2E_WORK/headless.png" >/dev/null 2>"$E2E_WORK/headless.err" ||
      e2e_fail "the headless rendering failed"
    # The caret blinks on screen and is on in the headless rendering: a few shots 200 ms apart
    # catch it on.
    for ((i = 0; i < 8; ++i)); do
      import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_WORK/screen.png"
      diff=$(compare -metric AE "$E2E_WORK/screen.png" "$E2E_WORK/headless.png" \
        "$E2E_WORK/diff.png" 2>&1) || true
      [ "$diff" = "0" ] && break
      sleep 0.2
    done
    [ "$diff" = "0" ] || e2e_fail "screen and headless rendering differ in '$diff' pixels"
    finish
    ;;
  caret_blink)
    # Guards against a caret that never blinks: shots of the edit 300 ms apart differ, and only
    # in the caret's column.
    xdotool key End
    sleep 0.2
    for ((k = 0; k < 8; ++k)); do
      import -window root -crop "217x21+$((X + 16))+$((Y + 16))" +repage "$E2E_WORK/caret$k.png"
      sleep 0.3
    done
    changed=0
    for ((k = 1; k < 8; ++k)); do
      ae=$(compare -metric AE "$E2E_WORK/caret$((k - 1)).png" "$E2E_WORK/caret$k.png" null: 2>&1) ||
        true
      [ "$ae" = "0" ] && continue
      [ "$ae" -le 20 ] || e2e_fail "shots $((k - 1)) and $k differ in $ae pixels, more than a caret"
      changed=$((changed + 1))
    done
    [ "$changed" -ge 2 ] || e2e_fail "the caret changed $changed times in 8 shots 300 ms apart"
    finish
    ;;
  context_menu)
    # Guards against a context menu that does not open as its own borderless window at the
    # pointer, takes the focus, or whose Copy does not reach the clipboard: right click on the
    # edit, Copy, then paste at the end.
    xdotool key ctrl+a
    xdotool mousemove $((X + 16 + 50)) $((Y + 16 + 10)) click 3
    for ((i = 0; i < 50; ++i)); do
      [ "$(e2e_visible_windows)" -eq 2 ] && break
      sleep 0.1
    done
    menu=""
    for w in $(xdotool search --onlyvisible --pid "$SAMPLE_PID"); do
      [ "$w" != "$SAMPLE_WIN" ] && menu=$w
    done
    [ -n "$menu" ] || e2e_fail "no menu window after the right click"
    eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/P_/')"
    [ "$P_X,$P_Y" = "$((X + 16 + 50)),$((Y + 16 + 10))" ] ||
      e2e_fail "menu at $P_X,$P_Y, expected the pointer at $((X + 66)),$((Y + 26))"
    [ "$(xdotool getwindowfocus)" = "$SAMPLE_WIN" ] || e2e_fail "the menu took the focus"
    import -window root -crop "${P_WIDTH}x${P_HEIGHT}+$P_X+$P_Y" +repage "$E2E_WORK/menu.png"
    # Copy: the fourth line (Undo, separator, Cut, Copy), 17-pixel items in a 3-pixel frame.
    xdotool mousemove $((P_X + 30)) $((P_Y + 3 + 17 + 9 + 17 + 8)) click 1
    for ((i = 0; i < 50; ++i)); do
      [ "$(e2e_visible_windows)" -eq 1 ] && break
      sleep 0.1
    done
    [ "$(e2e_visible_windows)" -eq 1 ] || e2e_fail "the menu is still visible after Copy"
    xdotool key End ctrl+v
    finish
    [ "$(report)" = "Type hereType here" ] ||
      e2e_fail "edit text is '$(report)', expected 'Type hereType here'"
    ;;
  popup)
    # Guards against a popup that is misplaced, steals the keyboard focus or outlives the press.
    [ "$(e2e_visible_windows)" -eq 1 ] || e2e_fail "expected one window before the press"
    xdotool key End
    xdotool mousemove $((X + 16 + 60)) $((Y + 112 + 12)) mousedown 1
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
    [ "$P_X,$P_Y,$P_WIDTH,$P_HEIGHT" = "$((X + 16)),$((Y + 112 + 25)),150,35" ] ||
      e2e_fail "popup at $P_X,$P_Y ${P_WIDTH}x$P_HEIGHT, expected $((X + 16)),$((Y + 137)) 150x35"
    focus=$(xdotool getwindowfocus)
    [ "$focus" = "$SAMPLE_WIN" ] || e2e_fail "the popup took the focus ($focus)"
    # The popup shows its own pixels, not the form's.
    import -window root -crop "150x35+$P_X+$P_Y" +repage "$E2E_WORK/popup.png"
    colours=$(convert "$E2E_WORK/popup.png" -format '%k' info:)
    [ "$colours" -gt 1 ] || e2e_fail "the popup shows a single colour"
    xdotool type --delay 30 "Q"
    xdotool mouseup 1
    for ((i = 0; i < 50; ++i)); do
      [ "$(e2e_visible_windows)" -eq 1 ] && break
      sleep 0.1
    done
    [ "$(e2e_visible_windows)" -eq 1 ] || e2e_fail "the popup is still visible after the release"
    finish
    [ "$(report)" = "Type hereQ" ] || e2e_fail "edit text is '$(report)', expected 'Type hereQ'"
    ;;
  drag_select)
    # Guards against a captured drag that sees only its first move, or only the last of several
    # moves read at once: every move of the held button (right, back left, beyond the window's
    # right edge) must reach the edit with its own position, so that the selection ends where a
    # plain click at that point puts the caret.
    sel="$E2E_WORK/selection.txt"
    lines() { if [ -f "$sel" ]; then wc -l <"$sel"; else echo 0; fi; }
    # Waits until the trace has at least $1 lines after line $2 of kind $3; prints them.
    wait_lines() {
      local count=$1 after=$2 kind=$3 i got=""
      for ((i = 0; i < 50; ++i)); do
        got=$(tail -n "+$((after + 1))" "$sel" 2>/dev/null | grep "^$kind " || true)
        [ -n "$got" ] && [ "$(wc -l <<<"$got")" -ge "$count" ] && break
        sleep 0.1
      done
      [ -n "$got" ] || e2e_fail "no '$kind' after line $after of the selection trace"
      sed "s/^$kind //" <<<"$got"
    }
    ey=$((Y + 16 + 10))
    steps=(20 35 8 $((WIDTH + 40)))
    expected=()
    for dx in "${steps[@]::3}"; do
      n=$(lines)
      xdotool mousemove $((X + 16 + dx)) "$ey" click 1
      read -r caret _ <<<"$(wait_lines 1 "$n" down)"
      expected+=("0 $caret")
      sleep 0.6 # the next press must not count as a double click
    done
    expected+=("0 9") # beyond the window: the whole "Type here"
    want=$(printf '%s,' "${expected[@]}")
    press() {
      local n
      sleep 0.6 # not a double click with the press before
      n=$(lines)
      xdotool mousemove $((X + 16 + 1)) "$ey" mousedown 1
      [ "$(wait_lines 1 "$n" down)" = "0 0" ] || e2e_fail "the press did not put the caret at 0"
    }
    # One move at a time, with a screenshot of the edit after each (another client at work on
    # the server, as when a person watches the selection grow).
    press
    got=""
    for dx in "${steps[@]}"; do
      n=$(lines)
      xdotool mousemove $((X + 16 + dx)) "$ey"
      import -window root -crop "217x21+$((X + 16))+$((Y + 16))" +repage "$E2E_WORK/edit.png"
      got+="$(wait_lines 1 "$n" move),"
    done
    xdotool mouseup 1
    [ "$got" = "$want" ] || e2e_fail "one move at a time selected '$got', expected '$want'"
    # All moves read at once, while the program was busy.
    press
    n=$(lines)
    kill -STOP "$SAMPLE_PID"
    for dx in "${steps[@]}"; do xdotool mousemove $((X + 16 + dx)) "$ey"; done
    kill -CONT "$SAMPLE_PID"
    got=$(wait_lines ${#steps[@]} "$n" move | tr '\n' ',')
    xdotool mouseup 1
    [ "$got" = "$want" ] || e2e_fail "moves read at once selected '$got', expected '$want'"
    xdotool type --delay 30 "X"
    finish
    [ "$(report)" = "X" ] || e2e_fail "edit text is '$(report)', expected 'X'"
    ;;
  popup_close)
    # Guards against a program that ends with an X error when closed after its popup was used
    # (a wake-up message of SDL's still on its way to the destroyed popup): 30 short cycles of
    # open the popup, release, close, each ending with 0. Screenshots taken during the close keep
    # the server busy, so that the requests of the program's two X connections meet there and
    # are served in either order (without them the fault showed in few runs).
    for ((run = 1; run <= 30; ++run)); do
      [ "$run" -gt 1 ] && e2e_start_sample "$sample"
      xdotool mousemove $((X + 16 + 60)) $((Y + 112 + 12)) mousedown 1
      for ((i = 0; i < 50; ++i)); do
        [ "$(e2e_visible_windows)" -eq 2 ] && break
        sleep 0.05
      done
      [ "$(e2e_visible_windows)" -eq 2 ] || e2e_fail "run $run: no popup while the button is held"
      xdotool mouseup 1
      busy=()
      for k in 1 2 3; do
        import -window root "$E2E_WORK/busy$k.png" &
        busy+=($!)
      done
      e2e_close_sample "$closer"
      wait "${busy[@]}" 2>/dev/null || true
      [ "$SAMPLE_RC" -eq 0 ] || e2e_fail "run $run: tk-sample exited with $SAMPLE_RC"
    done
    ;;
  close)
    # Guards against a close request that is ignored or ends the program with an error.
    finish
    [ "$(report)" = "Type here" ] || e2e_fail "edit text is '$(report)', expected 'Type here'"
    ;;
  *)
    e2e_fail "unknown case $case"
    ;;
esac
echo "PASS: $case"
