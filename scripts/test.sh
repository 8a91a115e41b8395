#!/usr/bin/env bash
# Installs what is missing, builds the Debug build (AddressSanitizer and UBSan), runs
# every test headless, then fuzzes every reader of outside text for FUZZ_SECONDS (20)
# a target; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset debug
cmake --build --preset debug -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --preset debug
bash fuzz/run.sh "${FUZZ_SECONDS:-20}"
