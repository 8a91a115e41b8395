#!/usr/bin/env bash
# Installs what is missing, builds the app, starts the local portal stand-in on
# 127.0.0.1 and starts the app pointed at it. Extra arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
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
build/release/tarvik "$@"
