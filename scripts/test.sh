#!/usr/bin/env bash
# Installs what is missing, builds the Debug build (AddressSanitizer and UBSan) and
# runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset debug
cmake --build --preset debug -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --preset debug
