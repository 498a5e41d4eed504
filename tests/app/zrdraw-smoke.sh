#!/usr/bin/env bash
# Smoke runs of the built program (offscreen, isolated settings): it runs
# without a warning until ended, "word" ends at once with status 0, and it
# opens a saved document without a warning.
# Usage: zrdraw-smoke.sh <zrdraw> <tst_zrprogram>
set -u
program="$1"
driver="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" && chmod 700 "$work/run"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" HOME="$work" XDG_RUNTIME_DIR="$work/run"
# The offscreen plugin's notice and the leak checker's summary are no faults.
noise='propagateSizeHints|^-+$|^Suppressions used|^ +count +bytes +template|libfontconfig'

fail() { echo "smoke: $*"; exit 1; }
quiet() {
  if grep -Ev "$noise" "$1" | grep -q .; then cat "$1"; fail "$2 printed warnings"; fi
}
runs_until_ended() {
  timeout -s TERM 3 "$program" "$@" >"$work/run.log" 2>&1
  local status=$?
  [ "$status" -eq 124 ] || { cat "$work/run.log"; fail "zrdraw $* ended by itself ($status)"; }
  quiet "$work/run.log" "zrdraw $*"
}

runs_until_ended
timeout 30 "$program" word >"$work/word.log" 2>&1 || { cat "$work/word.log"; fail "zrdraw word: status $?"; }
quiet "$work/word.log" "zrdraw word"

ZR_SCREENSHOT="$work/drawing.png" "$driver" screenshot >"$work/driver.log" 2>&1 \
  || { cat "$work/driver.log"; fail "the driver could not save a drawing"; }
[ -s "$work/drawing.zrd" ] || fail "no saved drawing"
runs_until_ended "$work/drawing.zrd"
echo "smoke: OK"
