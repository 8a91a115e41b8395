#!/usr/bin/env bash
# Start-up cost of the app against a bare Qt Graphics View window of the same size that
# draws one text. Both are whole processes that exit right after their first drawn frame
# (the app's with its data: the rounds menu's rows); they run in
# turn, run by run, and each app run is divided by the bare run next to it. Prints the
# medians of wall time and peak memory (maximum resident set) and of the paired ratios,
# for a returning user (rounds menu) and for a first start (login screen).
#
#   bench/startup.sh [RUNS]        RUNS defaults to 20; builds the Release preset first
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20}
size=${TARVIK_WINDOW_SIZE:-640x960}

cmake --preset release >/dev/null
cmake --build --preset release -j8 --target tarvik bare_window run_measured saved_rounds >/dev/null
# TARVIK_BENCH_APP measures another build of the app (an earlier commit, say).
app=${TARVIK_BENCH_APP:-build/release/tarvik}
# The data folders are always made by this tree's build, whichever app is measured.
maker=build/release/tarvik
bare=build/release/bench/bare_window
run=build/release/bench/run_measured
saved_rounds=build/release/bench/saved_rounds

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export TARVIK_WINDOW_SIZE=$size
# Nothing leaves this machine.
export TARVIK_PORTAL_USERS_URL=http://127.0.0.1:9
export TARVIK_PORTAL_WEB_URL=http://127.0.0.1:9
export TARVIK_API_URL=http://127.0.0.1:9

# Runs a command once; prints "wall_us peak_kib". Fails when the command fails.
measure() {
    "$run" "$@" || {
        echo "failed: $*" >&2
        return 1
    }
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One scenario: $1 its name, $2 a function that prepares the data folder of a run.
scenario() {
    local name=$1 prepare=$2 i
    : >"$work/pairs"
    for ((i = 0; i < runs; i++)); do
        "$prepare"
        read -r bare_us bare_kib < <(measure "$bare" "$size")
        read -r app_us app_kib < <(XDG_DATA_HOME="$work/data" measure "$app" --quit-after-first-frame)
        echo "$bare_us $bare_kib $app_us $app_kib" >>"$work/pairs"
    done
    local bw bm aw am rw rm
    bw=$(awk '{ print $1 / 1000 }' "$work/pairs" | median)
    bm=$(awk '{ print $2 / 1024 }' "$work/pairs" | median)
    aw=$(awk '{ print $3 / 1000 }' "$work/pairs" | median)
    am=$(awk '{ print $4 / 1024 }' "$work/pairs" | median)
    rw=$(awk '{ print $3 / $1 }' "$work/pairs" | median)
    rm=$(awk '{ print $4 / $2 }' "$work/pairs" | median)
    printf '%-28s wall  app %7.1f ms  bare %7.1f ms  ratio %.2f\n' "$name" "$aw" "$bw" "$rw"
    printf '%-28s peak  app %7.1f MiB bare %7.1f MiB ratio %.2f\n' "" "$am" "$bm" "$rm"
}

first_start() {
    rm -rf "$work/data"
    mkdir -p "$work/data"
}

# A returning user: the data folder of a finished first start with a stored user name and
# 100 saved rounds, stored by the app's own statement.
returning_user() {
    [[ -f "$work/returning/Tarvik/settings.ini" ]] || {
        first_start
        XDG_DATA_HOME="$work/data" "$maker" --quit-after-first-frame >/dev/null 2>&1
        printf 'userName=4712345678\n' >>"$work/data/Tarvik/settings.ini"
        # The returning user's first start makes the tables (its rounds menu waits for them).
        XDG_DATA_HOME="$work/data" "$maker" --quit-after-first-frame >/dev/null 2>&1
        "$saved_rounds" "$work/data/Tarvik/Tarvik.db" 100
        rm -rf "$work/returning"
        cp -r "$work/data" "$work/returning"
    }
    rm -rf "$work/data"
    cp -r "$work/returning" "$work/data"
}

echo "start-up to the first drawn frame, $runs runs in turn, window $size, medians:"
scenario "returning user (rounds menu)" returning_user
scenario "first start (login)" first_start
