#!/usr/bin/env bash
# Runs every fuzz target of a build for a short while on its seed corpus.
#
# At most as many targets run at once as this process may use cores, so each
# has about a core of its own and the stage's wall time is bounded: about
# ceil(targets / cores) x seconds, the seconds per target shortened so that
# their fuzzing fits in ZR_FUZZ_BUDGET (ZR_FUZZ_SECONDS is the longest a
# target runs); each target's start and seed run add a few seconds more.
#
# An input counts as hanging by the processor time it needs, not by the
# wall time of a busy machine: libFuzzer's -timeout (wall time) is generous,
# and an input it stops is run again alone under a processor-time limit
# (ulimit -t, ZR_FUZZ_INPUT_CPU seconds); only an input that exceeds that
# limit, or crashes, fails the stage.
set -euo pipefail
shopt -s nullglob
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
longest="${ZR_FUZZ_SECONDS:-60}"
budget="${ZR_FUZZ_BUDGET:-200}"
input_cpu="${ZR_FUZZ_INPUT_CPU:-10}"
input_wall="${ZR_FUZZ_INPUT_WALL:-$((input_cpu * 3))}"

mapfile -t targets < <(find "$build" -maxdepth 4 -type f -executable -name 'fuzz_*' | sort)
if [ ${#targets[@]} -eq 0 ]; then
  exit 0
fi

cores="$(nproc)"
jobs="${ZR_FUZZ_JOBS:-$cores}"
((jobs > cores)) && jobs=$cores
((jobs > ${#targets[@]})) && jobs=${#targets[@]}
waves=$(((${#targets[@]} + jobs - 1) / jobs))
seconds=$((budget / waves))
((seconds > longest)) && seconds=$longest
((seconds < 5)) && seconds=5
# A smaller quarantine of freed blocks than the sanitizer's 256 MB: a long
# run's resident memory stays well within its share below.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:quarantine_size_mb=64"
# The targets running at once use at most half the memory between them.
memory_mb=$(($(awk '/^MemTotal:/ { print $2 }' /proc/meminfo) / 1024))
rss_mb=$((memory_mb / 2 / jobs))
((rss_mb > 2048)) && rss_mb=2048
echo "fuzzing ${#targets[@]} targets, $jobs at once, ${seconds}s each," \
  "at most ${rss_mb} MB each, ${input_cpu}s of processor time per input"

# fuzz_one target: the target's run on its seeds; its log in its work folder.
fuzz_one() {
  local target="$1" name work seeds status artifact
  name="$(basename "$target")"
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  work="$build/fuzz-work/$name"
  mkdir -p "$work/corpus"
  rm -f "$work"/timeout-* "$work"/crash-* "$work"/oom-* "$work"/leak-* "$work"/slow-unit-* \
    "$work/rerun.txt"
  local corpus=("$work/corpus")
  [ -d "$seeds" ] && corpus+=("$seeds")
  status=0
  QT_QPA_PLATFORM=offscreen "$target" -max_total_time="$seconds" -timeout="$input_wall" \
    -rss_limit_mb="$rss_mb" -artifact_prefix="$work/" "${corpus[@]}" >"$work/log.txt" 2>&1 \
    || status=$?
  if [ $status -ne 0 ]; then
    # A wall-clock time-out: the input decides by its processor time alone.
    local timeouts=("$work"/timeout-*) others=("$work"/crash-* "$work"/oom-* "$work"/leak-*)
    if [ ${#timeouts[@]} -gt 0 ] && [ ${#others[@]} -eq 0 ]; then
      artifact="${timeouts[0]}"
      status=0
      (
        ulimit -t "$input_cpu"
        QT_QPA_PLATFORM=offscreen exec "$target" -timeout=0 -rss_limit_mb="$rss_mb" "$artifact"
      ) >"$work/rerun.txt" 2>&1 || status=$?
      if [ $status -eq 0 ]; then
        echo "$name: $(basename "$artifact") outlasted the wall-clock time-out through the" \
          "machine's load only: alone it needs under ${input_cpu}s of processor time" \
          | tee -a "$work/log.txt"
      else
        echo "$name: $(basename "$artifact") needs over ${input_cpu}s of processor time" \
          "(or fails when run alone):" >>"$work/log.txt"
        tail -n 20 "$work/rerun.txt" >>"$work/log.txt"
      fi
    fi
  fi
  return $status
}

declare -A running=()
status=0
finish_one() {
  local pid done_status=0
  wait -n -p pid "${!running[@]}" || done_status=$?
  local name="${running[$pid]}"
  unset "running[$pid]"
  if [ $done_status -ne 0 ]; then
    echo "fuzz target $name failed:"
    tail -n 60 "$build/fuzz-work/$name/log.txt"
    status=1
  else
    echo "fuzz target $name passed"
  fi
}
for target in "${targets[@]}"; do
  while ((${#running[@]} >= jobs)); do
    finish_one
  done
  fuzz_one "$target" &
  running[$!]="$(basename "$target")"
done
while ((${#running[@]} > 0)); do
  finish_one
done
exit $status
