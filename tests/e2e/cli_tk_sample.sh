#!/usr/bin/env bash
# What tk-sample says at its command line and when the display is missing. No X server needed.
# Usage: cli_tk_sample.sh TK-SAMPLE
set -euo pipefail
sample=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cd "$work"

# --help: the usage line on stdout, status 0, no file written.
out=$("$sample" --help) || fail "--help ended with $?"
[[ "$out" == usage:* ]] || fail "--help printed '$out'"
[ -z "$(ls -A)" ] || fail "--help wrote $(ls -A)"

# Unknown options and extra arguments: the usage line on stderr, status 2.
for args in "--bogus" "-x" "a.png b.png"; do
  rc=0
  # shellcheck disable=SC2086 # split on purpose
  err=$("$sample" $args 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' ended with $rc, expected 2"
  [[ "$err" == usage:* ]] || fail "'$args' printed '$err'"
done

# A display that cannot be opened: our one line about the PNG and nothing from SDL or Wayland.
n=4093
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
out=$(env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u TK_BACKEND DISPLAY=":$n" "$sample" \
  "$work/sample.png" 2>&1) || fail "the fallback ended with $?"
[ "$out" = "No display: rendered the sample form to $work/sample.png" ] ||
  fail "without a display it printed: $out"
[ -s "$work/sample.png" ] || fail "no PNG was written"
echo "PASS"
