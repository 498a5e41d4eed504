#!/usr/bin/env bash
# Formats every C++ file of the tree in place.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
git ls-files --cached --others --exclude-standard \
  'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' |
  sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done | xargs -r clang-format -i
