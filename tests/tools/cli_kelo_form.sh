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

# Usage: 0 with --help on stdout; 2 for every wrong call, with what was wrong on the first line
# of stderr and the usage after it.
"$tool" --help | grep -q '^usage: kelo-form to-text' || fail "--help"
while IFS='|' read -r args reason; do
  rc=0
  # shellcheck disable=SC2086 # split on purpose
  err=$("$tool" $args 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' ended with $rc, expected 2"
  [ "$(head -n1 <<<"$err")" = "kelo-form: $reason" ] || fail "'$args' printed '$err'"
  [[ "$(sed -n 2p <<<"$err")" == usage:* ]] || fail "'$args' printed no usage: '$err'"
done <<EOF2
|no command given
to-text|to-text needs a FILE
to-binary $form|to-binary needs -o OUT (a binary stream is not for a terminal)
check $form -o x|check writes no file (-o)
convert $form|unknown command 'convert'
to-text a b|one FILE only; 'b' is one too many
--bogus $form|unknown option '--bogus'
to-text $form -o|-o needs a file name
to-text $form -o a -o b|-o given twice
EOF2
err=$("$tool" $'--\x1b[2J' 2>&1 >/dev/null) || true
[ "$(head -n1 <<<"$err")" = 'kelo-form: unknown option '"'"'--\x1B[2J'"'" ] ||
  fail "an option with an escape sequence printed '$err'"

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

# Written atomically: a write that fails (here the file size limit) leaves the old file as it
# was, and no temporary file beside it; the message names the output and the reason.
cp form.bin keep.bin
before=$(ls -A | sort)
rc=0
err=$(ulimit -f 0 && "$tool" to-text form.bin -o keep.bin 2>&1) || rc=$?
[ "$rc" -eq 1 ] || fail "a write over the size limit ended with $rc"
[ "$err" = "kelo-form: keep.bin: Cannot write file: File too large" ] || fail "it printed '$err'"
cmp -s form.bin keep.bin || fail "a failed write changed the old file"
[ "$(ls -A | sort)" = "$before" ] || fail "a failed write left $(ls -A | sort)"
# A replaced file keeps its permissions; a device is written, not replaced.
chmod 640 keep.bin
"$tool" to-text form.bin -o keep.bin
[ "$(stat -c %a keep.bin)" = 640 ] || fail "the replaced file has mode $(stat -c %a keep.bin)"
cmp -s form.txt keep.bin || fail "the replaced file differs"
"$tool" to-binary form.txt -o /dev/null || fail "-o /dev/null ended with $?"
[ -c /dev/null ] || fail "/dev/null is no longer a device"
# Output errors name the output path and the system's reason.
mkdir folder
expect_invalid_output() {
  local out=$1 message=$2 rc=0 err
  err=$("$tool" to-binary form.txt -o "$out" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 1 ] || fail "-o $out ended with $rc, expected 1"
  [ "$err" = "$message" ] || fail "-o $out printed '$err', expected '$message'"
}
expect_invalid_output folder "kelo-form: folder: is a folder"
expect_invalid_output nowhere/x.bin "kelo-form: nowhere/x.bin: Cannot write file: No such file or directory"
[ -z "$(ls -A folder)" ] || fail "a temporary file was left in folder/"

# Standard output: -o - writes there; a failed write there is an error too.
"$tool" to-binary form.txt -o - >stdout.bin || fail "-o - ended with $?"
cmp -s form.bin stdout.bin || fail "-o - wrote something else"
for cmd in "to-text form.bin" "to-text form.bin -o -" "check form.bin"; do
  rc=0
  # shellcheck disable=SC2086 # split on purpose
  err=$("$tool" $cmd 2>&1 >/dev/full) || rc=$?
  [ "$rc" -eq 1 ] || fail "'$cmd >/dev/full' ended with $rc, expected 1"
  [ "$err" = "kelo-form: standard output: Cannot write: No space left on device" ] ||
    fail "'$cmd >/dev/full' printed '$err'"
done

# Inputs: a UTF-8 byte-order mark is read past; a folder says so; a file larger than any form
# (or endless) is refused before it is read whole.
{ printf '\xef\xbb\xbf'; cat form.txt; } >bom.txt
"$tool" to-binary bom.txt -o bom.bin || fail "a text form with a byte-order mark ended with $?"
cmp -s form.bin bom.bin || fail "the byte-order mark changed the form"
expect_invalid folder "kelo-form: folder: is a folder"
truncate -s 65M huge.form
expect_invalid huge.form "kelo-form: huge.form: larger than 64 MiB, too large for a form"
expect_invalid /dev/zero "kelo-form: /dev/zero: larger than 64 MiB, too large for a form" to-text

# Messages show control bytes and malformed UTF-8 escaped, never raw.
printf 'TPF0\x06TForm1\x05Form1\x07A\x1b[31m\xff\x02\x01\x00\x00' >escape.bin
expect_invalid escape.bin 'Error reading Form1.A\x1B[31m\xFF: Property A\x1B[31m\xFF does not exist'
err=$("$tool" check escape.bin 2>&1) || true
[[ "$err" != *$'\x1b'* ]] || fail "a raw escape byte reached the terminal"
expect_invalid $'no\x1b]0;title\x07.form' 'kelo-form: no\x1B]0;title\x07.form: Cannot open file: No such file or directory'

# check: the root must be a form class (TForm, one based on it, or the program's own T class).
printf 'object Form1: Banana\nend\n' >banana.txt
expect_invalid banana.txt "Error reading Form1: Class Banana is not a form class (at line 1, column 1)"
printf 'object Panel1: TPanel\nend\n' >panel.txt
expect_invalid panel.txt "Class TPanel is not a form class"
out=$("$tool" check form.txt) || fail "check of a TForm1 ended with $?"
[ "$out" = "form.txt: ok, 4 components, 34 properties (TForm1 checked as TForm)" ] ||
  fail "check printed '$out'"

# Property names are read without regard to case, as the classic format does.
printf 'object Form1: TForm1\n  left = 359\n  CAPTION = %s\n  object E: TKeloSpinEdit\n    maxvalue = 100\n    font.height = -11\n  end\nend\n' "'x'" >case.txt
out=$("$tool" check case.txt) || fail "check of lower-case property names ended with $?"
[[ "$out" == "case.txt: ok, 2 components, 4 properties"* ]] || fail "check printed '$out'"
echo "kelo-form command line: ok"
