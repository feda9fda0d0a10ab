#!/usr/bin/env bash
# What every program says without a display, and when TK_BACKEND=sdl or x11 names a display that
# cannot be opened. No X server needed.
# Usage: cli_programs.sh HAS-SDL HAS-X11 PROGRAM...   (1 when the build has that backend)
set -euo pipefail
has_sdl=$1
has_x11=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
n=4093
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
for program in "$@"; do
  name=$(basename "$program")
  # Headless: one line, "No display: rendered ... to PATH", and the PNG is there.
  out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u TK_BACKEND "$program" "$work/$name.png" 2>&1) ||
    fail "$name headless ended with $?"
  [[ "$out" == "No display: rendered "*" to $work/$name.png" ]] || fail "$name headless printed: $out"
  [ -s "$work/$name.png" ] || fail "$name wrote no PNG"
  # The SDL backend asked for on a display that cannot be opened: status 1 and the display named.
  rc=0
  err=$(cd "$work" && env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER TK_BACKEND=sdl \
    DISPLAY=":$n" "$program" "$work/x.png" 2>&1) || rc=$?
  [ "$rc" -eq 1 ] || fail "$name with TK_BACKEND=sdl and no display ended with $rc"
  if [ "$has_sdl" = 1 ]; then
    [[ "$err" == "$name: TK_BACKEND=sdl: cannot open display \":$n\" ("*")" ]] ||
      fail "$name with TK_BACKEND=sdl and no display printed: $err"
  else
    [ "$err" = "$name: TK_BACKEND=sdl: this build has no SDL2 backend" ] || fail "$name printed: $err"
  fi
  rc=0
  err=$(cd "$work" && TK_BACKEND=x11 DISPLAY=":$n" "$program" "$work/x.png" 2>&1) || rc=$?
  [ "$rc" -eq 1 ] || fail "$name with TK_BACKEND=x11 and no display ended with $rc"
  if [ "$has_x11" = 1 ]; then
    [ "$err" = "$name: TK_BACKEND=x11: cannot open display \":$n\"" ] ||
      fail "$name with TK_BACKEND=x11 and no display printed: $err"
  else
    [ "$err" = "$name: TK_BACKEND=x11: this build has no X11 backend" ] || fail "$name printed: $err"
  fi
done
echo "PASS"
