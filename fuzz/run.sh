#!/usr/bin/env bash
# Builds the fuzz targets with clang (tree build-fuzz, beside build and build-asan) and runs
# each for a bounded time, several at once. A crash, a sanitizer report, a unit slower than
# 1 s (when it is slow alone too), one using more than 512 MB, or a failed check ends that
# target's run as a finding; the script then fails and names the file that shows it.
#
#   fuzz/run.sh [-t SECONDS] [-j PARALLEL] [-n] [TARGET...]
#     -t  time per target (default 20)      -j  targets at once (default: half the cores)
#     -n  run without building              TARGET: names in fuzz/targets (default: all)
#
# Each run works in build-fuzz/runs/<target>/: new units in new/ (the committed seeds in
# fuzz/corpus/<target>/ are only read), findings as crash-*, timeout-*, oom-*, leak-*, the
# output in log. Replay a finding with: build-fuzz/fuzz/fuzz_<target> FILE
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SECONDS_EACH=20
JOBS=$(( $(nproc) / 2 ))
BUILD=1
while getopts "t:j:n" opt; do
  case $opt in
    t) SECONDS_EACH=$OPTARG ;;
    j) JOBS=$OPTARG ;;
    n) BUILD=0 ;;
    *) sed -n '2,14p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ "$JOBS" -ge 1 ] || JOBS=1
TREE=${FUZZ_TREE:-$ROOT/build-fuzz}  # another tree (a copy of the programs) for long runs beside rebuilds

if [ $# -gt 0 ]; then
  TARGETS=("$@")
else
  TARGETS=()
  for f in fuzz/targets/*.cpp; do TARGETS+=("$(basename "$f" .cpp)"); done
fi

if [ "$BUILD" = 1 ]; then
  CC=clang CXX=clang++ cmake -S . -B "$TREE" -G Ninja -DTARNELO_FUZZ=ON -DTARNELO_TESTS=OFF \
    -DTARNELO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
  cmake --build "$TREE" --target fuzz -j "$(nproc)"
fi

# A small quarantine keeps AddressSanitizer's own memory out of the 512 MB a unit may use;
# libFuzzer reports a leak of any input itself.
# (Set here whatever the caller's, so test.sh's options for the unit tests do not apply.)
export ASAN_OPTIONS=quarantine_size_mb=16:malloc_context_size=20:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/fuzz/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen

# The target's own input cap, "constexpr size_t kMaxLen = N;" in its source.
max_len() { grep -oP 'constexpr size_t kMaxLen = \K[0-9]+(?=;)' "$ROOT/fuzz/targets/$1.cpp"; }

run_one() {
  local t=$1 work=$TREE/runs/$1
  local bin=$TREE/fuzz/fuzz_$t seeds=$ROOT/fuzz/corpus/$t
  local maxlen
  maxlen=$(max_len "$t")
  rm -rf "$work"
  mkdir -p "$work/new"
  local dict=()
  [ -f "$ROOT/fuzz/dict/$t.dict" ] && dict=(-dict="$ROOT/fuzz/dict/$t.dict")
  local rc=0
  nice -n 10 "$bin" -max_total_time="$SECONDS_EACH" -timeout=1 -rss_limit_mb=512 -malloc_limit_mb=512 \
    -max_len="$maxlen" -print_final_stats=1 -artifact_prefix="$work/" "${dict[@]}" \
    "$work/new" "$seeds" >"$work/log" 2>&1 || rc=$?
  echo "$rc" >"$work/rc"
}

for t in "${TARGETS[@]}"; do
  [ -x "$TREE/fuzz/fuzz_$t" ] || { echo "no fuzz target $t" >&2; exit 2; }
  [ -d "fuzz/corpus/$t" ] || { echo "no seeds in fuzz/corpus/$t" >&2; exit 2; }
  max_len "$t" >/dev/null || { echo "fuzz/targets/$t.cpp: no line \"constexpr size_t kMaxLen = N;\"" >&2; exit 2; }
done

running=0
for t in "${TARGETS[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
reports=()
printf '%-16s %12s %8s  %s\n' target executions corpus result
for t in "${TARGETS[@]}"; do
  work=$TREE/runs/$t
  execs=$(grep -oP 'stat::number_of_executed_units: \K[0-9]+' "$work/log" || echo "?")
  units=$(find "$work/new" -type f | wc -l)
  finding=$(find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \
    -o -name 'leak-*' -o -name 'slow-unit-*' \) -print -quit)
  rc=$(cat "$work/rc")
  # A machine busy with other work can stretch any unit past the second: a timeout counts
  # when the unit is slow alone too.
  if [[ "$finding" == */timeout-* ]] && nice -n 10 "$TREE/fuzz/fuzz_$t" -timeout=1 -rss_limit_mb=512 \
       -malloc_limit_mb=512 "$finding" >"$work/replay" 2>&1; then
    printf '%-16s %12s %8s  ok, but stopped early: a unit over 1 s ran alone in %s (%s)\n' "$t" "$execs" "$units" \
      "$(grep -oP 'in \K[0-9]+ ms' "$work/replay")" "$finding"
    continue
  fi
  if [ -n "$finding" ] || [ "$rc" != 0 ]; then
    failed=1
    printf '%-16s %12s %8s  FINDING %s (exit %s; see %s)\n' "$t" "$execs" "$units" "${finding:-none}" "$rc" "$work/log"
    reports+=("$t")
  else
    printf '%-16s %12s %8s  ok\n' "$t" "$execs" "$units"
  fi
done
# A finding on another machine is only worth what its output shows: the report and the unit.
for t in "${reports[@]}"; do
  work=$TREE/runs/$t
  echo "---- $t: its log from the report on ----"
  from=$(grep -n -m1 -E '^==[0-9]+==|runtime error|ERROR: libFuzzer|Deadly signal' "$work/log" | cut -d: -f1 || true)
  if [ -n "$from" ]; then sed -n "$from,+60p" "$work/log"; else tail -n 40 "$work/log"; fi
  finding=$(find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \
    -o -name 'leak-*' -o -name 'slow-unit-*' \) -print -quit)
  if [ -n "$finding" ]; then
    echo "---- $t: the unit, base64 (base64 -d > unit; build-fuzz/fuzz/fuzz_$t unit) ----"
    base64 -w 100 "$finding"
  fi
done
exit $failed
