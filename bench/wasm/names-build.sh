#!/usr/bin/env bash
# The app's module with its function names (mangled): the wasm build writes it
# beside the shipped files as kc.whole.wasm, the module optimised and before
# it is cut into kc.wasm and kc.rest.wasm (web/CMakeLists.txt); its code is
# byte for byte theirs. This puts it where areas.mjs reads it.
#   bench/wasm/names-build.sh [BUILD]     # default build; writes BUILD/wasm-names/kc.wasm
# Then: node bench/wasm/areas.mjs [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-${KC_BUILD_DIR:-build}}" && pwd)
whole="$build/wasm/web/kc.whole.wasm"
[ -f "$whole" ] || { echo "names-build: no $whole; build the wasm build first" >&2; exit 1; }
mkdir -p "$build/wasm-names"
cp "$whole" "$build/wasm-names/kc.wasm"
echo "$build/wasm-names/kc.wasm"
