#!/usr/bin/env bash
# Fuzzes the stat-block reader with libFuzzer for a while (default 60 s).
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build/fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
  tests/fuzz/StatBlockFuzz.cpp src/catalogue/DataFormater.cpp src/platform/Element.cpp \
  src/platform/Scene.cpp src/platform/Button.cpp src/platform/PropWriter.cpp \
  -o "$out/statblock_fuzz"
if [ -f build/native/res/text/srd_5e_monsters_apenas_possuidos.json ] && [ ! -f "$out/corpus/seed.json" ]; then
  head -c 4000 build/native/res/text/srd_5e_monsters_apenas_possuidos.json > "$out/corpus/seed.json"
fi
"$out/statblock_fuzz" -max_total_time="$seconds" -max_len=8192 "$out/corpus"
