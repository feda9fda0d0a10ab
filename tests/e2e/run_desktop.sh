#!/usr/bin/env bash
# End-to-end tests of the programs as citizens of the desktop, in a real X server (Xvfb), with and
# without a window manager (openbox): activation and the keyboard focus between two programs,
# window placement hints, resizing, keyboard conventions, the clipboard shared with other
# programs (xclip; a text of 1 MiB in parts; a clipboard manager at exit, x_clipboard_manager) and
# the HiDPI scale.
# Usage: run_desktop.sh CASE TK-SAMPLE-PROBE KELO-DEMO-PROBE (tests/e2e/probes: the programs with
# the report hooks the cases read)
set -euo pipefail
case_name=$1
sample=$2
demo=$3
. "$(dirname "$0")/lib.sh"
e2e_init
for tool in xprop xwininfo xclip; do
  command -v "$tool" >/dev/null 2>&1 || e2e_fail "$tool is missing (run scripts/install-deps)"
done
e2e_start_x

# Starts a program as e2e_start_program does, with $1 a name for its files; sets WIN_<name> and
# PID_<name>. Usage: start NAME TITLE PROGRAM [NAME=VALUE...]
start() {
  local name=$1
  shift
  e2e_start_program --as "$name" "$@"
  printf -v "WIN_$name" '%s' "$SAMPLE_WIN"
  printf -v "PID_$name" '%s' "$SAMPLE_PID"
}

# The client area of a window on the screen: sets X Y WIDTH HEIGHT (also under a window manager,
# whose frame lies outside it).
geometry() {
  # xwininfo's absolute position is the client's own; xdotool's is off by the frame once a
  # window manager has reparented the window.
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# Waits up to 5 s for the program to end by itself; fails when it does not or ends with an error.
ended() {
  e2e_wait_exit 5 "$2 still runs 5 s after it was asked to close" "$1"
  [ "$SAMPLE_RC" -eq 0 ] || e2e_fail "$2 exited with $SAMPLE_RC"
}

# Whether the edit area (x y w h) stays the same over 6 shots 300 ms apart: a blinking caret
# changes it within two.
still() {
  local k ae
  for ((k = 0; k < 6; ++k)); do
    import -window root -crop "$3x$4+$1+$2" +repage "$E2E_WORK/still$k.png"
    sleep 0.3
  done
  for ((k = 1; k < 6; ++k)); do
    ae=$(compare -metric AE "$E2E_WORK/still0.png" "$E2E_WORK/still$k.png" null: 2>&1) || true
    [ "$ae" = "0" ] || return 1
  done
  return 0
}

wait_focus() { # waits up to 3 s for the X input focus to be on window $1
  local i
  for ((i = 0; i < 30; ++i)); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

start_wm() {
  command -v openbox >/dev/null 2>&1 || e2e_fail "openbox is missing (run scripts/install-deps)"
  openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  local i
  # Its start reads its themes and menus: seconds on a loaded machine.
  for ((i = 0; i < 300; ++i)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  e2e_fail "openbox did not start within 30 s"
}

# Two programs; a click from one into the other moves the keyboard, hides the first one's caret
# and stops its blink; a click back brings both back.
activation() {
  start sample tk-sample "$sample" TK_SAMPLE_REPORT="$E2E_WORK/report.txt"
  start demo Form1 "$demo"
  # Apart, wherever they were placed (without a window manager both open at the same spot).
  xdotool windowmove "$WIN_sample" 50 50 windowmove "$WIN_demo" 700 500
  sleep 0.5
  geometry "$WIN_sample"
  local sx=$X sy=$Y
  geometry "$WIN_demo"
  local dx=$X dy=$Y
  # Into the sample's edit, the caret at the end.
  xdotool mousemove $((sx + 200)) $((sy + 16 + 10)) click 1
  wait_focus "$WIN_sample" || e2e_fail "a click into tk-sample did not give it the keyboard"
  xdotool key End
  still $((sx + 16)) $((sy + 16)) 217 21 && e2e_fail "the caret of the active tk-sample does not blink"
  # Into the demo: it gets the keyboard, the sample's caret disappears and stays away.
  xdotool mousemove $((dx + 100)) $((dy + 16 + 10)) click 1
  wait_focus "$WIN_demo" || e2e_fail "a click into kelo-demo did not give it the keyboard"
  sleep 0.3
  still $((sx + 16)) $((sy + 16)) 217 21 || e2e_fail "the inactive tk-sample's caret still blinks"
  import -window root "$E2E_WORK/inactive.png"
  [ -n "${E2E_KEEP_SHOTS:-}" ] && cp "$E2E_WORK/inactive.png" "$E2E_KEEP_SHOTS/inactive-$case_name.png"
  # The edit's column where the caret stood is the window colour from top to bottom.
  local colours
  colours=$(convert "$E2E_WORK/still0.png" -crop 60x13+150+4 +repage -unique-colors \
    -format '%w' info:)
  xdotool type --delay 30 "7"
  # Back: the keyboard and the typing go to the sample again.
  xdotool mousemove $((sx + 200)) $((sy + 16 + 10)) click 1
  wait_focus "$WIN_sample" || e2e_fail "a click back into tk-sample did not give it the keyboard"
  xdotool key End
  xdotool type --delay 30 "x"
  still $((sx + 16)) $((sy + 16)) 217 21 && e2e_fail "the caret does not blink again after a click"
  xdotool key alt+F4
  ended "$PID_sample" tk-sample
  [ "$(cat "$E2E_WORK/report.txt")" = "Type herex" ] ||
    e2e_fail "tk-sample's edit reads '$(cat "$E2E_WORK/report.txt")', expected 'Type herex'"
  [ "$colours" = "1" ] || e2e_fail "the inactive edit shows $colours colours right of its text"
}

# Gives each keysym list a key of its own before the program starts: xdotool binds a keysym
# missing from the map to a spare key only while it types it, and a program that looks the key up
# after the binding is undone (late, on a loaded machine) reads nothing (1 run in 10 under load).
bind_spare_keys() {
  command -v xmodmap >/dev/null 2>&1 || e2e_fail "xmodmap is missing (run scripts/install-deps)"
  local syms spare
  for syms in "$@"; do
    spare=$(xmodmap -pke | awk '$3 == "=" && NF == 3 && !k { k = $2 } END { print k }')
    [ -n "$spare" ] || e2e_fail "the keyboard map has no spare key for $syms"
    xmodmap -e "keycode $spare = $syms"
  done
}

case "$case_name" in
  activation)
    activation
    ;;
  activation_wm)
    start_wm
    activation
    ;;
  placement)
    # Guards against a "user specified" position and fixed size hints on a form whose position
    # the system chooses and whose border is sizeable, and a main window transient for the root.
    start demo Form1 "$demo"
    hints=$(xprop -id "$WIN_demo" WM_NORMAL_HINTS)
    grep -q 'user specified location' <<<"$hints" && e2e_fail "position hint: $hints"
    grep -q 'maximum size' <<<"$hints" && e2e_fail "fixed size: $hints"
    xprop -id "$WIN_demo" WM_TRANSIENT_FOR | grep -q 'not found' ||
      e2e_fail "the main window is transient: $(xprop -id "$WIN_demo" WM_TRANSIENT_FOR)"
    ;;
  placement_wm)
    # Guards against a second instance opening exactly on top of the first.
    start_wm
    start demo1 Form1 "$demo"
    start demo2 Form1 "$demo"
    sleep 0.5
    geometry "$WIN_demo1"
    first="$X,$Y"
    geometry "$WIN_demo2"
    [ "$X,$Y" != "$first" ] || e2e_fail "both instances at $first"
    [ "${WIDTH}x$HEIGHT" = "312x182" ] || e2e_fail "client ${WIDTH}x$HEIGHT, expected 312x182"
    ;;
  resize)
    # Guards against a forced resize that leaves the new area black: without a window manager
    # the new part of the client area shows the form's face, one colour.
    start sample tk-sample "$sample"
    xdotool windowsize "$WIN_sample" 500 400
    sleep 0.5
    geometry "$WIN_sample"
    [ "${WIDTH}x$HEIGHT" = "500x400" ] || e2e_fail "the window is ${WIDTH}x$HEIGHT after the resize"
    import -window root -crop "188x218+$((X + 312))+$((Y + 182))" +repage "$E2E_WORK/new.png"
    colours=$(convert "$E2E_WORK/new.png" -unique-colors -format '%w %[pixel:p{0,0}]' info:)
    [ "$colours" = "1 srgb(212,208,200)" ] || e2e_fail "the new area shows: $colours"
    ;;
  keys)
    # Guards against Shift+F10 and the Menu key doing nothing, Escape not closing the menu,
    # composed text not arriving and Alt+F4 not closing without a window manager.
    bind_spare_keys "eacute Eacute"
    start sample tk-sample "$sample" TK_SAMPLE_REPORT="$E2E_WORK/report.txt"
    for key in shift+F10 Menu; do
      xdotool key End "$key"
      e2e_wait_windows 2 "$key opened no menu"
      xdotool key Escape
      e2e_wait_windows 1 "Escape did not close the menu that $key opened"
    done
    xdotool type --delay 50 'é'
    xdotool key alt+F4
    ended "$PID_sample" tk-sample
    [ "$(cat "$E2E_WORK/report.txt")" = "Type hereé" ] ||
      e2e_fail "tk-sample's edit reads '$(cat "$E2E_WORK/report.txt")', expected 'Type hereé'"
    ;;
  clipboard_out)
    # Copy in the demo, paste in another program.
    start demo Form1 "$demo"
    xdotool key ctrl+c
    got=$(timeout 5 xclip -o -selection clipboard) || e2e_fail "xclip read no clipboard"
    [ "$got" = "0.00" ] || e2e_fail "the clipboard holds '$got', expected '0.00'"
    ;;
  clipboard_in)
    # Copy in another program, paste in tk-sample.
    printf 'pasted' | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    sleep 0.3
    start sample tk-sample "$sample" TK_SAMPLE_REPORT="$E2E_WORK/report.txt"
    xdotool key End ctrl+v
    xdotool key alt+F4
    ended "$PID_sample" tk-sample
    [ "$(cat "$E2E_WORK/report.txt")" = "Type herepasted" ] ||
      e2e_fail "tk-sample's edit reads '$(cat "$E2E_WORK/report.txt")', expected 'Type herepasted'"
    ;;
  compose)
    # Dead keys and Compose sequences through the locale's own input method (no input method
    # server runs): each pair types one accented letter.
    bind_spare_keys dead_acute Multi_key dead_diaeresis
    start sample tk-sample "$sample" TK_SAMPLE_REPORT="$E2E_WORK/report.txt"
    xdotool key End dead_acute e Multi_key apostrophe e dead_diaeresis u x
    xdotool key alt+F4
    ended "$PID_sample" tk-sample
    [ "$(cat "$E2E_WORK/report.txt")" = "Type hereééüx" ] ||
      e2e_fail "tk-sample's edit reads '$(cat "$E2E_WORK/report.txt")', expected 'Type hereééüx'"
    ;;
  clipboard_large)
    # A text of 1 MiB, beyond one request's size (256 KiB): both ways in parts (INCR), through
    # xclip as the other program.
    head -c 786432 /dev/urandom | base64 -w0 >"$E2E_WORK/large.txt"
    xclip -selection clipboard -i -quiet <"$E2E_WORK/large.txt" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    sleep 0.3
    start sample tk-sample "$sample" TK_SAMPLE_REPORT="$E2E_WORK/report.txt"
    # Pasted after the edit's text, then all of it selected and copied back.
    xdotool key End ctrl+v shift+Home ctrl+c
    expected="Type here$(cat "$E2E_WORK/large.txt")"
    # xclip's text until the program has handled the keys.
    for ((i = 0; i < 50; ++i)); do
      got=$(timeout 20 xclip -o -selection clipboard) || e2e_fail "xclip read no clipboard"
      [ "$got" = "$expected" ] && break
      sleep 0.2
    done
    xdotool key alt+F4
    ended "$PID_sample" tk-sample
    [ "$(cat "$E2E_WORK/report.txt")" = "$expected" ] ||
      e2e_fail "the pasted text differs: $(wc -c <"$E2E_WORK/report.txt") bytes, expected ${#expected}"
    [ "$got" = "$expected" ] || e2e_fail "the copied text differs: ${#got} bytes, expected ${#expected}"
    ;;
  clipboard_manager)
    # A clipboard manager keeps what the program copied after it ended.
    manager="$(dirname "$sample")/x_clipboard_manager"
    "$manager" "$E2E_WORK/saved.txt" >"$E2E_WORK/manager.out" 2>"$E2E_WORK/manager.err" &
    E2E_PIDS+=($!)
    for ((i = 0; i < 50; ++i)); do
      grep -q ready "$E2E_WORK/manager.out" && break
      sleep 0.1
    done
    start sample tk-sample "$sample" TK_SAMPLE_REPORT="$E2E_WORK/report.txt"
    xdotool key End shift+Home ctrl+c
    xdotool key alt+F4
    ended "$PID_sample" tk-sample
    [ "$(cat "$E2E_WORK/saved.txt" 2>/dev/null)" = "Type here" ] ||
      e2e_fail "the manager saved '$(cat "$E2E_WORK/saved.txt" 2>/dev/null)', expected 'Type here'"
    got=$(timeout 5 xclip -o -selection clipboard) || e2e_fail "xclip read no clipboard"
    [ "$got" = "Type here" ] || e2e_fail "after the program's end the clipboard holds '$got'"
    ;;
  scale2)
    # Guards against a scale that is not exactly the headless rendering doubled, or pointer
    # positions not divided back (a click at the edit's first character puts the caret there).
    TK_BACKEND=headless "$sample" "$E2E_WORK/headless.png" >/dev/null 2>&1 ||
      e2e_fail "the headless rendering failed"
    convert "$E2E_WORK/headless.png" -scale 200% "$E2E_WORK/headless2.png"
    start sample tk-sample "$sample" TK_SCALE=2 TK_SAMPLE_REPORT="$E2E_WORK/report.txt"
    geometry "$WIN_sample"
    [ "${WIDTH}x$HEIGHT" = "624x364" ] || e2e_fail "the window is ${WIDTH}x$HEIGHT, expected 624x364"
    for ((i = 0; i < 8; ++i)); do
      import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_WORK/screen.png"
      diff=$(compare -metric AE "$E2E_WORK/screen.png" "$E2E_WORK/headless2.png" null: 2>&1) || true
      [ "$diff" = "0" ] && break
      sleep 0.2
    done
    [ "$diff" = "0" ] || e2e_fail "screen and doubled headless rendering differ in '$diff' pixels"
    [ -n "${E2E_KEEP_SHOTS:-}" ] && cp "$E2E_WORK/screen.png" "$E2E_KEEP_SHOTS/$case_name.png"
    xdotool mousemove $((X + 2 * (16 + 3))) $((Y + 2 * (16 + 10))) click 1
    xdotool type --delay 30 "X"
    xdotool key alt+F4
    ended "$PID_sample" tk-sample
    [ "$(cat "$E2E_WORK/report.txt")" = "XType here" ] ||
      e2e_fail "tk-sample's edit reads '$(cat "$E2E_WORK/report.txt")', expected 'XType here'"
    ;;
  *)
    e2e_fail "unknown case $case_name"
    ;;
esac
echo "PASS"
