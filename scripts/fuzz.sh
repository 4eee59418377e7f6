#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for SECONDS, JOBS targets at a time,
# starting from its seed folders (fuzz/seeds.list). A crash, a hang of over 10 s, a leak or an
# allocation past 2 GB is a finding: its input is kept in build-fuzz/findings/<target>/ and the
# run fails. Usage: scripts/fuzz.sh [SECONDS (20)] [JOBS (6)] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${2:-6}
shift $(($# > 2 ? 2 : $#))
scripts/install-deps.sh fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVANDREL_FUZZ=ON -DVANDREL_TESTS=OFF -DVANDREL_BENCH=OFF >/dev/null
targets=("$@")
[ ${#targets[@]} -eq 0 ] && mapfile -t targets < <(grep -o '^[a-z_]*_fuzz' fuzz/seeds.list)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

run_one() {
  local target=$1 seconds=$2 out=build-fuzz/findings/$1
  local seeds
  seeds=$(grep "^$target " fuzz/seeds.list | cut -d' ' -f2-)
  [ -d "fuzz/crashes/$target" ] && seeds="$seeds fuzz/crashes/$target"
  mkdir -p "$out" "build-fuzz/corpus/$target"
  # shellcheck disable=SC2086
  if build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$out/" \
    "build-fuzz/corpus/$target" $seeds >"$out/log" 2>&1; then
    echo "$target: $(grep -o 'number_of_executed_units: [0-9]*' "$out/log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "$target: FINDING (see $out/log)"
    grep -m3 -E 'ERROR|SUMMARY|runtime error|deadly signal|timeout' "$out/log" | sed 's/^/  /'
    return 1
  fi
}
export -f run_one
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c "run_one {} $seconds" || status=1
exit $status
