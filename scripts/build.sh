#!/usr/bin/env bash
# Builds everything on a fresh Debian 12 machine: installs the Debian packages
# and npm packages that are missing, builds the native build (tools, tests,
# benchmarks, generated content) and the wasm build (the app), then assembles
# the static site in build/site.
# Environment: KC_BUILD_DIR (default build), CHROMIUM_PATH (a chromium elsewhere).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${KC_BUILD_DIR:-build}
mkdir -p "$build"
build=$(cd "$build" && pwd)

log() { printf '\n== %s\n' "$*"; }

# --- Debian packages ---
packages=(cmake ninja-build g++ clang-format emscripten binaryen nodejs npm chromium nlohmann-json3-dev libstb-dev googletest libgtest-dev
  libbenchmark-dev clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  case $p in
    # Node.js from another Debian source ships npm inside; asking apt for
    # Debian's npm beside it would conflict.
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
    chromium) { [ -n "${CHROMIUM_PATH:-}" ] || command -v chromium >/dev/null; } && continue ;;
  esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  log "Installing ${missing[*]}"
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# --- npm packages, exactly as locked ---
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ] \
  || [ package.json -nt node_modules/.package-lock.json ]; then
  log "npm ci"
  npm ci --no-audit --no-fund
fi

# --- Native build ---
log "Native build ($build/native)"
cmake -S . -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/native"

# --- Wasm build ---
# Debian's Emscripten: its JS optimiser needs Node's system modules, and its
# system libraries are built into a cache that any user can write.
log "Wasm build ($build/wasm)"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE="$build/em-cache"
export EM_FROZEN_CACHE=
mkdir -p "$EM_CACHE"
# MinSizeRel: every part of the app built for size (-Oz, the top
# CMakeLists.txt), measured 16 % smaller gzipped than Release with no slower
# start or tap (bench/browser/startup.mjs).
emcmake cmake -S . -B "$build/wasm" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DKC_GEN_DIR="$build/native/gen"
cmake --build "$build/wasm" --target kc

# --- Static site ---
log "Site ($build/site)"
node scripts/assemble-site.mjs --build "$build"
echo "Built $build/site"
