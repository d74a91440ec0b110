#!/usr/bin/env bash
# The module's largest functions by code bytes, from a build linked with
# function names (--profiling-funcs, which leaves the code as it is):
#   bench/wasm/top-functions.sh KC.WASM [N]
# Needs wasm-objdump (Debian's wabt).
set -euo pipefail
wasm=${1:?usage: top-functions.sh KC.WASM [N]}
n=${2:-20}
hex=$(wasm-objdump -h "$wasm" | sed -n 's/^ *Code .*(size=0x\([0-9a-f]*\)).*/\1/p')
total=$((16#$hex))
echo "code section: $total bytes, $(wasm-objdump -h "$wasm" | sed -n 's/^ *Code .*count: \([0-9]*\).*/\1/p') functions"
wasm-objdump -x -j Code "$wasm" | sed -n 's/^ - func\[[0-9]*\] size=\([0-9]*\) <\(.*\)>$/\1\t\2/p' | sort -rn | head -n "$n" |
  awk -F'\t' -v total="$total" '{ printf "%7d  %5.1f%%  %s\n", $1, 100 * $1 / total, substr($2, 1, 120) }'
