#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, AddressSanitizer and UBSan)
# and runs each for SECONDS, starting from its seed corpus in fuzz/corpus/NAME. Fails
# when any target finds a crash, a broken check, a leak or an input slower than
# FUZZ_TIMEOUT seconds (10); the input is kept in build/fuzz/findings/.
#
#   fuzz/run.sh [SECONDS] [TARGET...]     SECONDS defaults to 20; all targets by default
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
timeout_s=${FUZZ_TIMEOUT:-10}
jobs=${FUZZ_BUILD_JOBS:-6}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

findings=build/fuzz/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sanitizers report and stop at the first fault; Qt's own lazily made globals are
# not leaks of an input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=offscreen

failed=()
for name in "${targets[@]}"; do
  binary=build/fuzz/fuzz/fuzz_$name
  [ -x "$binary" ] || { echo "no fuzz target for $name" >&2; failed+=("$name"); continue; }
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  mkdir -p "$work/$name"
  # A target's own libFuzzer flags (such as -max_len), on one line of fuzz/NAME.options.
  options=()
  if [ -f "fuzz/$name.options" ]; then read -ra options <"fuzz/$name.options"; fi
  if "$binary" "$work/$name" "fuzz/corpus/$name" -max_total_time="$seconds" \
      -timeout="$timeout_s" -rss_limit_mb=2048 -print_final_stats=1 "${options[@]}" \
      -artifact_prefix="$findings/$name-" >"$work/$name.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $name: ok, $runs inputs in ${seconds}s"
  else
    echo "fuzz $name: FOUND A FAULT" >&2
    grep -E 'ERROR|check failed|SUMMARY|Test unit written|runtime error' "$work/$name.log" | head -20 >&2
    failed+=("$name")
  fi
done

passed=$((${#targets[@]} - ${#failed[@]}))
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: faults found by: ${failed[*]} (inputs in $findings)" >&2
  echo "fuzz: $passed passed, ${#failed[@]} failed"
  exit 1
fi
echo "fuzz: $passed passed, 0 failed"
