#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
# Extra arguments go to the game (try --help); relative file arguments (--screenshot, --script,
# --content) are read from the folder this script is called from.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/install-deps.sh"
cmake -S "$repo" -B "$repo/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANDREL_TESTS=OFF \
  -DVANDREL_BENCH=OFF >/dev/null
cmake --build "$repo/build" --target vandrel tilegen_tool
exec "$repo/build/app/vandrel" "$@"
