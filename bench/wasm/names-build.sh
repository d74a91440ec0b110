#!/usr/bin/env bash
# Links the app's module again with its function names kept (mangled), from
# the objects of a wasm build, and runs the build's wasm-opt pass over it with
# the names kept: the code is byte for byte the shipped module's.
#   bench/wasm/names-build.sh [BUILD]     # default build; writes BUILD/wasm-names/kc.wasm
# Then: node bench/wasm/areas.mjs [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-${KC_BUILD_DIR:-build}}" && pwd)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE="$build/em-cache"
export EM_FROZEN_CACHE=
mkdir -p "$build/wasm-names"
cd "$build/wasm"
# The link step of the kc target, as ninja runs it, with its output moved and
# the names kept; the post-build optimisation after it, likewise.
line=$(ninja -t commands kc | tail -n 1)
link=${line#: && }
link=${link%% && cd *}
opt=${line##* && cd }
opt=${opt#* && }
link=${link/ -o web\/kc.js / -o $build/wasm-names/kc.js --profiling-funcs -Wl,--no-demangle }
eval "$link"
if [[ $opt == *wasm-opt* ]]; then
  opt=${opt//"$build/wasm/web/kc.wasm"/$build/wasm-names/kc.wasm}
  eval "${opt/wasm-opt /wasm-opt -g }"
fi
cmp <(wasm-objdump -x -j Code "$build/wasm-names/kc.wasm" | grep -c size=) \
  <(wasm-objdump -x -j Code "$build/wasm/web/kc.wasm" | grep -c size=) >/dev/null ||
  echo "names-build: the named module has another number of functions than the shipped one" >&2
echo "$build/wasm-names/kc.wasm"
