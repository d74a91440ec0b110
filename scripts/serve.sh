#!/usr/bin/env bash
# Builds everything, then serves the app from build/site.
# Usage: scripts/serve.sh [--lan] [--port N] [--no-build]
#   --lan       serve on every interface, so a phone on the same network can open it
#   --port N    the port (default 8080)
#   --no-build  serve what is built
set -euo pipefail
cd "$(dirname "$0")/.."
host=127.0.0.1
port=8080
do_build=1
while [ $# -gt 0 ]; do
  case $1 in
    --lan) host=0.0.0.0 ;;
    --port) [ $# -ge 2 ] || { echo "serve.sh: --port needs a number" >&2; exit 2; }; port=$2; shift ;;
    --port=*) port=${1#--port=} ;;
    --no-build) do_build=0 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "serve.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
case $port in ''|*[!0-9]*) echo "serve.sh: --port needs a number" >&2; exit 2 ;; esac
if [ "$do_build" = 1 ]; then scripts/build.sh; fi
build=${KC_BUILD_DIR:-build}
exec node scripts/serve.mjs --root "$build/site" --host "$host" --port "$port"
