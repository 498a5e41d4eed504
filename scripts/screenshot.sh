#!/usr/bin/env bash
# A picture of the program with a few figures drawn, taken under a virtual
# X server with the xcb platform: the end-to-end driver (tst_zrprogram's
# "screenshot" case) draws them and grabs the window.
# Usage: scripts/screenshot.sh [picture] [driver]
# (defaults: build/zrdraw.png; build/test/tests/app/tst_zrprogram, built when missing).
# ZR_SCREENSHOT_PALETTE=dark takes it on a dark palette; QT_SCALE_FACTOR=2
# at a scale factor of 2 (give the virtual screen room: ZR_SCREEN=2600x1900);
# ZR_SCREENSHOT_FILE=document.zrd takes that document instead of the drawing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build/zrdraw.png}"
driver="${2:-$root/build/test/tests/app/tst_zrprogram}"
command -v xvfb-run >/dev/null || { echo "screenshot: xvfb-run is missing (scripts/setup.sh installs it)"; exit 1; }
if [ ! -x "$driver" ]; then
  cmake --build "$root/build/test" --target tst_zrprogram
fi
mkdir -p "$(dirname "$out")"
rm -f "$out"
# X client libraries keep their connection data until exit: no leak report.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" QT_QPA_PLATFORM=xcb ZR_SCREENSHOT="$out" \
  xvfb-run -a -s "-screen 0 ${ZR_SCREEN:-1280x900}x24" "$driver" screenshot
[ -s "$out" ] || { echo "screenshot: no picture written"; exit 1; }
echo "screenshot: $out"
