#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANDREL_TESTS=OFF -DVANDREL_BENCH=OFF >/dev/null
cmake --build build --target vandrel tilegen_tool
exec build/app/vandrel "$@"
