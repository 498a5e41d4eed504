#!/usr/bin/env bash
# Runs every fuzz target of a build for a short while on its seed corpus.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
seconds="${ZR_FUZZ_SECONDS:-60}"

mapfile -t targets < <(find "$build" -maxdepth 4 -type f -executable -name 'fuzz_*' | sort)
if [ ${#targets[@]} -eq 0 ]; then
  exit 0
fi
# All targets share the time budget and run side by side.
per_target=$(( seconds ))
pids=()
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  work="$build/fuzz-work/$name"
  mkdir -p "$work"
  corpus=("$work")
  [ -d "$seeds" ] && corpus+=("$seeds")
  echo "fuzzing $name for ${per_target}s"
  QT_QPA_PLATFORM=offscreen "$target" -max_total_time="$per_target" -timeout=10 \
    -rss_limit_mb=4096 -artifact_prefix="$work/" "${corpus[@]}" >"$work/log.txt" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzz target $(basename "${targets[$i]}") failed:"
    tail -n 60 "$build/fuzz-work/$(basename "${targets[$i]}")/log.txt"
    status=1
  fi
done
exit $status
