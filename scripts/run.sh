#!/usr/bin/env bash
# Installs what is missing, builds the app, starts the local portal stand-in on
# 127.0.0.1 and starts the app pointed at it. Extra arguments go to the app.
#
#   scripts/run.sh --walk    the device's position is a golfer walking the first three
#                            holes of the sample course Karoo Ridge Golf Estate, replayed
#                            from tools/portal/data/walk.nmea at its own pace (16 minutes)
set -euo pipefail
cd "$(dirname "$0")/.."

args=()
for arg in "$@"; do
  if [ "$arg" = "--walk" ]; then
    export TARVIK_NMEA_LOG="$PWD/tools/portal/data/walk.nmea"
  else
    args+=("$arg")
  fi
done
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"

port="${TARVIK_STANDIN_PORT:-30080}"
standin=build/release/tools/portal/tarvik-portal-standin
if [ -x "$standin" ] && [ -z "${TARVIK_PORTAL_USERS_URL:-}" ]; then
  "$standin" --port "$port" &
  standin_pid=$!
  trap 'kill $standin_pid 2>/dev/null || true' EXIT
  export TARVIK_PORTAL_USERS_URL="http://127.0.0.1:$port"
  export TARVIK_PORTAL_WEB_URL="http://127.0.0.1:$port"
  export TARVIK_API_URL="http://127.0.0.1:$port"
  sleep 0.5
fi
build/release/tarvik ${args[@]+"${args[@]}"}
