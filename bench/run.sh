#!/usr/bin/env bash
# Builds Release, makes the benchmark photographs once (photos/ at the repo root) and runs
# every benchmark on them.
set -euo pipefail
cd "$(dirname "$0")/.."
./deps.sh
# The batch benchmark measures ImageMagick and libvips beside the program.
for p in imagemagick libvips42; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="${missing:-} $p"
done
if [ -n "${missing:-}" ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
# TARNELO_PHOTOS may name a folder of photographs made before.
if [ -z "${TARNELO_PHOTOS:-}" ]; then
  [ -d photos/big ] || bash ../shared/tools/make-photos.sh photos
  TARNELO_PHOTOS="$PWD/photos/big"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
export TARNELO_PHOTOS QT_QPA_PLATFORM=offscreen
for b in build/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
