#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the benchmarks need (only the missing ones).
set -euo pipefail
PKGS="build-essential cmake ninja-build pkg-config
qt6-base-dev qt6-base-dev-tools libgl-dev
libjpeg62-turbo-dev libpng-dev zlib1g-dev libtiff-dev libgif-dev
googletest libgtest-dev libbenchmark-dev
xvfb xauth fonts-dejavu-core fonts-liberation
imagemagick netpbm libjpeg-turbo-progs poppler-utils xclip
libemf-dev libwmf-bin fonts-urw-base35
clang libclang-rt-14-dev llvm"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
