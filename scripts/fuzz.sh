#!/usr/bin/env bash
# Fuzzes the readers of what the app loads with libFuzzer (clang), each for the
# given time (default 60 s): the stat-block reader, the credits reader, the
[ ${#readers[@]} -gt 0 ] || readers=(statblock credits preferences language json)
#   scripts/fuzz.sh 3600              # an hour per reader
#   scripts/fuzz.sh 600 statblock     # ten minutes of one reader
# The inputs that found something new are kept in <build>/fuzz/corpus/<reader>
# and make the next run start where this one stopped. A crash writes its input
# to <build>/fuzz/crash-*; replay it with <build>/fuzz/tests/fuzz/<reader>_fuzz FILE.
# Seeds to start from: tests/fuzz/seeds/<reader>/.
# Usage: scripts/fuzz.sh [seconds] [reader...]; KC_BUILD_DIR picks the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
readers=("$@")
[ ${#readers[@]} -gt 0 ] || readers=(statblock credits preferences language json)
build=${KC_BUILD_DIR:-build}
out=$build/fuzz

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKC_FUZZ=ON >/dev/null
cmake --build "$out" --target "${readers[@]/%/_fuzz}"

for reader in "${readers[@]}"; do
  corpus=$out/corpus/$reader
  log=$out/$reader.log
  mkdir -p "$corpus"
  echo "== fuzz $reader for ${seconds}s"
  # -error_exitcode: a crash, a leak or any sanitizer report fails the run.
  if ! "$out/tests/fuzz/${reader}_fuzz" -max_total_time="$seconds" -max_len=8192 -error_exitcode=1 \
    -dict=tests/fuzz/json.dict -artifact_prefix="$out/" -print_final_stats=1 "$corpus" "tests/fuzz/seeds/$reader" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz: the $reader reader failed; the input is in $out/crash-* (full log: $log)" >&2
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
