#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the Release build, then a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tarnelo-xdg.XXXXXX")
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
JOBS=${JOBS:-$(nproc)}

# Each test binary once more as one process, its tests in random order (the seed is
# printed): no test may depend on another's leftovers.
shuffled() {
  local t seed
  for t in $(find "$1/tests" -type f -executable -name 'test_*' | sort); do
    seed=$((RANDOM % 99999 + 1))
    echo "== $t, shuffled with --gtest_random_seed=$seed"
    timeout 1800 "$t" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
  done
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure --no-tests=error --timeout 300 -j "$JOBS"
shuffled build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNELO_SANITIZE=ON -DTARNELO_BENCH=OFF \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
cmake --build build-asan -j "$JOBS"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure --no-tests=error --timeout 600 -j "$JOBS"
shuffled build-asan

# ---- Fuzz targets (fuzz/): built with clang, each run 20 s from its seeds, several at once;
# a crash, sanitizer report, unit over 1 s or over 512 MB fails the script. --------------------
if command -v clang++ >/dev/null 2>&1; then
  fuzz/run.sh -t 20
else
  echo "clang++ is missing: the fuzz targets were not run" >&2
  exit 1
fi
# ---- end of the fuzz targets ----------------------------------------------------------------
