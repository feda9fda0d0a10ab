#!/usr/bin/env bash
# kelo-form at its command line: conversions both ways, check, errors and exit codes.
# Usage: cli_kelo_form.sh KELO-FORM TEXT-FORM
set -euo pipefail
tool=$1
form=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cd "$work"

# Usage: 0 with --help on stdout; 2 with the usage on stderr for every wrong call.
"$tool" --help | grep -q '^usage: kelo-form to-text' || fail "--help"
for args in "" "to-text" "to-binary $form" "check $form -o x" "convert $form" "to-text a b" "--bogus $form"; do
  rc=0
  # shellcheck disable=SC2086 # split on purpose
  err=$("$tool" $args 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' ended with $rc, expected 2"
  [[ "$err" == usage:* ]] || fail "'$args' printed '$err'"
done

# text -> binary -> text gives the text back; the binary starts with the signature.
"$tool" to-binary "$form" -o form.bin || fail "to-binary ended with $?"
[ "$(head -c 4 form.bin)" = "TPF0" ] || fail "no signature"
"$tool" to-text form.bin >form.txt || fail "to-text ended with $?"
"$tool" to-binary form.txt -o again.bin
cmp -s form.bin again.bin || fail "binary -> text -> binary differs"
"$tool" to-text form.bin -o out.txt && cmp -s form.txt out.txt || fail "to-text -o differs"

# check: both formats, with the numbers of what was read.
out=$("$tool" check form.bin) || fail "check ended with $?"
[[ "$out" == "form.bin: ok, "* ]] || fail "check printed '$out'"

# Invalid input: status 1 and one line naming the file and the problem.
printf 'TPF1\x06TForm1\x05Form1\x00\x00' >bad.bin
expect_invalid() {
  local file=$1 message=$2 cmd=${3:-check} rc=0 err
  err=$("$tool" "$cmd" "$file" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 1 ] || fail "$file ended with $rc, expected 1"
  [[ "$err" == *"$message"* ]] || fail "$file printed '$err', expected '$message'"
}
expect_invalid bad.bin "kelo-form: bad.bin: Invalid stream format (at offset 0)"
expect_invalid bad.bin "Invalid stream format" to-text
head -c 40 form.bin >short.bin
expect_invalid short.bin "Stream read error (at offset"
printf 'object Form1: TForm\n  object X: TFoo\n  end\nend\n' >foo.txt
expect_invalid foo.txt "Error reading Form1.X: Class TFoo not found (at line 2, column 3)"
printf 'object Form1: TForm\n  object E: TKeloSpinEdit\n    Foo = 1\n  end\nend\n' >prop.txt
expect_invalid prop.txt "Error reading Form1.E.Foo: Property Foo does not exist (at line 3, column 5)"
# Conversion needs no classes: the same file converts.
"$tool" to-binary foo.txt -o foo.bin || fail "converting an unknown class ended with $?"
expect_invalid missing.form "Cannot open file"
echo "kelo-form command line: ok"
