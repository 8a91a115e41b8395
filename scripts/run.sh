#!/usr/bin/env bash
# Installs what is missing, builds the app, starts the local portal stand-in on
# 127.0.0.1 and starts the app pointed at it. Extra arguments go to the app.
#
#   TARVIK_STANDIN_PORT=N    the stand-in's port (30080 unless set)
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
  ready=$(mktemp)
  "$standin" --port "$port" >"$ready" &
  standin_pid=$!
  trap 'kill $standin_pid 2>/dev/null || true; rm -f "$ready"' EXIT
  # The app starts only once the stand-in listens: if another program holds the port,
  # the stand-in says so and exits, and the app is not pointed at that program.
  for _ in $(seq 100); do
    grep -q "listening" "$ready" && break
    if ! kill -0 "$standin_pid" 2>/dev/null; then
      wait "$standin_pid" || true
      echo "The portal stand-in could not start on port $port; set TARVIK_STANDIN_PORT to a free port." >&2
      exit 1
    fi
    sleep 0.05
  done
  grep -q "listening" "$ready" || { echo "The portal stand-in did not start on port $port." >&2; exit 1; }
  export TARVIK_PORTAL_USERS_URL="http://127.0.0.1:$port"
  export TARVIK_PORTAL_WEB_URL="http://127.0.0.1:$port"
  export TARVIK_API_URL="http://127.0.0.1:$port"
fi
build/release/tarvik ${args[@]+"${args[@]}"}
