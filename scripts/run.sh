#!/usr/bin/env bash
# Set-up, an optimised build, then starts the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

build="${ZR_RUN_BUILD:-$root/build/release}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR_BUILD_TESTS=OFF \
  -DZR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

program="$build/src/app/zrdraw"
if [ ! -x "$program" ]; then
  echo "The program zrdraw is not built yet: only the libraries and their tests exist."
  exit 1
fi
exec "$program" "$@"
