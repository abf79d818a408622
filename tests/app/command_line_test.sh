#!/usr/bin/env bash
# The program's command line, run for real: --help and --version answer without any display,
# in the language of the messages locale, and what neither Qt nor the program knows is refused.
# usage: command_line_test.sh <pekano> <version>
set -uo pipefail
pekano=$1 version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check <name> <exit code> <stdout pattern> <stderr pattern> -- <environment and arguments for env>
# The patterns are bash regular expressions over the whole stream (its last newlines dropped),
# in which "." also matches a newline; an empty pattern wants the stream empty.
check() {
  local name=$1 want_code=$2 want_out=$3 want_err=$4
  shift 5
  local code=0
  # A window that starts by mistake would stay open.
  timeout 20 env "$@" >"$work/out" 2>"$work/err" || code=$?
  local out err problem=
  out=$(<"$work/out")
  # Qt's warning about a missing runtime directory is the environment's, not ours.
  err=$(grep -v '^QStandardPaths: ' "$work/err")
  [ "$code" -eq "$want_code" ] || problem+=" exit code $code, not $want_code;"
  matches "$out" "$want_out" || problem+=" stdout does not match;"
  matches "$err" "$want_err" || problem+=" stderr does not match;"
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"
    printf -- '--- stdout\n%s\n--- stderr\n%s\n---\n' "$out" "$(<"$work/err")"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

matches() {
  local text=$1 pattern=$2
  if [ -z "$pattern" ]; then [ -z "$text" ]; else [[ $text =~ $pattern ]]; fi
}

# No display at all, and no platform chosen: had the window started, Qt would have stopped the
# program for want of a display.
no_display=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES)
nl=$'\n'
english_help="^Usage: pekano \\[options\\]$nl.*$nl  -h, --help .*$nl  -v, --version .*pekano\\(1\\)"
japanese_help="^使い方: pekano \\[オプション\\]$nl.*$nl  -h, --help .*$nl  -v, --version .*pekano\\(1\\)"
version_line="^pekano ${version//./\\.}$"

check "--help in English" 0 "$english_help" "" -- "${no_display[@]}" LANG=C "$pekano" --help
check "-h" 0 "$english_help" "" -- "${no_display[@]}" LANG=en_GB.UTF-8 "$pekano" -h
check "--help in Japanese" 0 "$japanese_help" "" -- "${no_display[@]}" LANG=ja_JP.UTF-8 \
  "$pekano" --help
check "LC_MESSAGES before LANG" 0 "$japanese_help" "" -- "${no_display[@]}" LANG=C \
  LC_MESSAGES=ja_JP.UTF-8 "$pekano" --help
check "LC_ALL before both" 0 "$english_help" "" -- "${no_display[@]}" LANG=ja_JP.UTF-8 \
  LC_MESSAGES=ja_JP.UTF-8 LC_ALL=C "$pekano" --help
check "--version" 0 "$version_line" "" -- "${no_display[@]}" "$pekano" --version
check "-v after a Qt option" 0 "$version_line" "" -- "${no_display[@]}" "$pekano" \
  -platform offscreen -v

# From here the window's platform is there, so that Qt can take its options out. Qt may warn of
# the environment before our message (a locale that is not installed, say), so the message is
# looked for as a line of its own.
line_start="(^|$nl)"
offscreen=(-u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES QT_QPA_PLATFORM=offscreen)
unknown_bogus="${line_start}pekano: unknown argument: --bogus${nl}Try 'pekano --help'\\.$"
check "an unknown option" 1 "" "$unknown_bogus" -- "${offscreen[@]}" LANG=C "$pekano" --bogus
check "an argument, in Japanese" 1 "" "${line_start}pekano: 使えない引数です: 1\\+2$nl" \
  -- "${offscreen[@]}" LANG=ja_JP.UTF-8 "$pekano" 1+2
# -reverse is Qt's: read as letters it would hold a -v and print the version; Qt takes it out,
# and only the argument after it is left.
check "Qt's single-dash words" 1 "" "${line_start}pekano: unknown argument: extra$nl" \
  -- "${offscreen[@]}" LANG=C "$pekano" -reverse -platform offscreen extra

[ "$failures" -eq 0 ] || {
  echo "$failures failed"
  exit 1
}
