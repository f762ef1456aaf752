#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the program from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Tarnelo tarnelo_assets
cd build/Tarnelo
exec ./Tarnelo "$@"
