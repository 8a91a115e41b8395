#!/usr/bin/env bash
# Start-up cost of the app against the floor of the same first frame: a program of its
# own that links Qt alone and draws what that frame shows and nothing more
# (first_start_floor: the login's pictures, texts and two inputs; returning_floor: the
# rounds menu's pictures and rows, read through Qt's driver from the same database). Both
# are whole processes that exit right after their first drawn frame (the app's with its
# data: the rounds menu's rows). They run in pairs, the order alternating run by run (app
# first, then floor first), and each app run is divided by the floor run of its pair.
# Prints the medians of wall time and peak memory (maximum resident set) and of the paired
# ratios, for a returning user (rounds menu) and for a first start (login screen), each
# against its goal: at most GOAL (1.2) times the floor. Exits 1 when a goal is not met.
#
#   bench/startup.sh [RUNS]        RUNS defaults to 20; builds the Release preset first
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20}
goal=1.2
size=${TARVIK_WINDOW_SIZE:-640x960}

cmake --preset release >/dev/null
cmake --build --preset release -j8 --target tarvik first_start_floor returning_floor run_measured \
    saved_rounds >/dev/null
# TARVIK_BENCH_APP measures another build of the app (an earlier commit, say).
app=${TARVIK_BENCH_APP:-build/release/tarvik}
# The data folders are always made by this tree's build, whichever app is measured.
maker=build/release/tarvik
floors=build/release/bench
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

# One scenario: $1 its name, $2 a function that prepares the data folder of a run, the rest
# the floor's command line.
scenario() {
    local name=$1 prepare=$2 i
    local floor=("${@:3}")
    : >"$work/pairs"
    for ((i = 0; i < runs; i++)); do
        # Each process starts on a fresh copy of the data folder, in either order.
        if ((i % 2 == 0)); then
            "$prepare"
            read -r app_us app_kib < <(XDG_DATA_HOME="$work/data" measure "$app" --quit-after-first-frame)
            "$prepare"
            read -r floor_us floor_kib < <(measure "${floor[@]}")
        else
            "$prepare"
            read -r floor_us floor_kib < <(measure "${floor[@]}")
            "$prepare"
            read -r app_us app_kib < <(XDG_DATA_HOME="$work/data" measure "$app" --quit-after-first-frame)
        fi
        echo "$floor_us $floor_kib $app_us $app_kib" >>"$work/pairs"
    done
    local fw fm aw am rw rm
    fw=$(awk '{ print $1 / 1000 }' "$work/pairs" | median)
    fm=$(awk '{ print $2 / 1024 }' "$work/pairs" | median)
    aw=$(awk '{ print $3 / 1000 }' "$work/pairs" | median)
    am=$(awk '{ print $4 / 1024 }' "$work/pairs" | median)
    rw=$(awk '{ print $3 / $1 }' "$work/pairs" | median)
    rm=$(awk '{ print $4 / $2 }' "$work/pairs" | median)
    printf '%-28s wall  app %7.1f ms  floor %7.1f ms  ratio %.2f  %s\n' "$name" "$aw" "$fw" "$rw" \
        "$(verdict "$rw")"
    printf '%-28s peak  app %7.1f MiB floor %7.1f MiB ratio %.2f  %s\n' "" "$am" "$fm" "$rm" \
        "$(verdict "$rm")"
}

# PASS when the ratio is at most the goal; a FAIL makes the script's status 1.
verdict() {
    if awk -v r="$1" -v g="$goal" 'BEGIN { exit !(r <= g) }'; then
        echo "PASS (goal at most $goal)"
    else
        echo "FAIL (goal at most $goal)"
        echo 1 >"$work/failed"
    fi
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

echo "start-up to the first drawn frame, $runs pairs in alternating order, window $size, medians:"
scenario "returning user (rounds menu)" returning_user "$floors/returning_floor" "$size" \
    "$work/data/Tarvik/Tarvik.db"
scenario "first start (login)" first_start "$floors/first_start_floor" "$size"
[[ ! -f "$work/failed" ]]
