#!/usr/bin/env bash
# Measures the game side by side with a bare Qt Widgets window of the same size and menu bar, built by
# the same build, in a virtual X server with a window manager:
#   - start-up: from the start of the program to the first map of its window (median of several runs);
#   - resident memory once the window is shown and the event loop has settled (median);
#   - the game's processor time at rest over 30 seconds after a deal (F2) with the clock shown, and
#     what it draws meanwhile: the one-second tick must repaint the clock label and nothing else.
# Prints a table and the ratios against the targets; exits 0 when every target is met, 1 when one is
# missed, 2 when the measurement could not be made.
#
#   bash bench/run.sh [build folder]      (default: build; configured and built when needed)
#   BENCH_RUNS=15 BENCH_IDLE_SECONDS=30    (the defaults)
#
# Needs Xvfb, openbox, xdotool and the xcb DAMAGE library: scripts/install-deps.sh test.
set -uo pipefail
self=$(readlink -f "$0")
cd "$(dirname "$self")/.."

build_dir=${1:-build}
runs=${BENCH_RUNS:-15}
idle_seconds=${BENCH_IDLE_SECONDS:-30}

# The targets.
max_startup_ratio=1.25
max_memory_extra_mib=10
max_idle_cpu_percent=0.5

# Where the clock label stands in the window's client area (left, top, width, height), and the height
# of that area below the menu bar.
clock_label=640,450,103,55
client_area_height=546

# Inside a display of its own, so that nothing else on the machine draws or moves the pointer meanwhile:
# build first, then run this script again under the virtual X server.
if [[ -z "${TAVRELIN_BENCH_DISPLAY_READY:-}" ]]; then
    build_log=$(mktemp "${TMPDIR:-/tmp}/tavrelin-bench-build.XXXXXX")
    if ! bash scripts/build.sh "$build_dir" -DTAVRELIN_BUILD_BENCHMARK=ON >"$build_log" 2>&1; then
        cat "$build_log" >&2
        rm -f "$build_log"
        echo "the build failed" >&2
        exit 2
    fi
    rm -f "$build_log"
    TAVRELIN_BENCH_DISPLAY_READY=1 exec scripts/run-under-xvfb.sh bash "$self" "$@"
fi

command -v xdotool >/dev/null || { echo "missing xdotool: run scripts/install-deps.sh test" >&2; exit 2; }
session=$(mktemp -d "${TMPDIR:-/tmp}/tavrelin-bench.XXXXXX")
trap 'rm -rf "$session"' EXIT
trap 'exit 130' INT TERM HUP

game=$build_dir/app/tavrelin
bare=$build_dir/bench/tavrelin_bare_window
measure=$build_dir/bench/tavrelin_measure

# Both programs on the same platform plugin, with nothing asked of Qt's debugging output.
export QT_QPA_PLATFORM=xcb
unset QT_DEBUG_PLUGINS QT_LOGGING_RULES QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI

# One measurement: the value of one name=value line of the measuring tool's output.
field() { # file, name
    sed -n "s/^$2=//p" "$1" | head -n 1
}
measure_startup() { # output file, program
    if ! "$measure" startup -- "$2" >"$1" 2>"$1.err"; then
        cat "$1.err" >&2
        echo "could not measure $2" >&2
        exit 2
    fi
}
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Measuring on display $DISPLAY: $runs start-ups of each program, then $idle_seconds s of idle play..."

# The first start of each fills the page cache and the font cache; it is not counted.
measure_startup "$session/warm-game" "$game"
measure_startup "$session/warm-bare" "$bare"

# Alternate the two, and which goes first, so that whatever else the machine does (and whatever the
# X server and the window manager still do after the previous program) falls on both alike.
: >"$session/game.startup" >"$session/bare.startup" >"$session/game.rss" >"$session/bare.rss"
for ((run = 1; run <= runs; run++)); do
    order="game bare"
    ((run % 2)) || order="bare game"
    for program in $order; do
        out="$session/$program.$run"
        sleep 0.2
        measure_startup "$out" "${!program}"
        field "$out" startup_ms >>"$session/$program.startup"
        field "$out" rss_kib >>"$session/$program.rss"
    done
done

idle="$session/idle"
if ! "$measure" idle "$idle_seconds" "$clock_label" "$client_area_height" -- "$game" >"$idle" 2>"$idle.err"; then
    cat "$idle.err" >&2
    echo "could not measure the game at rest" >&2
    exit 2
fi

game_startup=$(median <"$session/game.startup")
bare_startup=$(median <"$session/bare.startup")
game_rss=$(median <"$session/game.rss")
bare_rss=$(median <"$session/bare.rss")
idle_cpu=$(field "$idle" idle_cpu_percent)
idle_cpu_ms=$(field "$idle" idle_cpu_ms)
idle_measured=$(field "$idle" idle_seconds)
repaints=$(field "$idle" idle_repaints)
repaint_bounds=$(field "$idle" idle_repaint_bounds)
within_label=$(field "$idle" idle_repaint_within_label)

verdict() { # awk condition on the variables a and b
    awk -v a="$1" -v b="$2" "BEGIN { exit !($3) }" && echo met || echo MISSED
}
startup_ratio=$(awk -v a="$game_startup" -v b="$bare_startup" 'BEGIN { printf "%.2f", a / b }')
memory_extra=$(awk -v a="$game_rss" -v b="$bare_rss" 'BEGIN { printf "%+.1f", (a - b) / 1024 }')
startup_verdict=$(verdict "$startup_ratio" "$max_startup_ratio" "a <= b")
memory_verdict=$(verdict "$memory_extra" "$max_memory_extra_mib" "a <= b")
cpu_verdict=$(verdict "$idle_cpu" "$max_idle_cpu_percent" "a < b")
if [[ "$within_label" == yes ]]; then repaint_verdict=met; else repaint_verdict=MISSED; fi

mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
echo
printf '%-34s %14s %14s\n' "median of $runs runs" "game" "bare window"
printf '%-34s %14s %14s\n' "start-up to the window's map" "$game_startup ms" "$bare_startup ms"
printf '%-34s %14s %14s\n' "resident memory once shown" "$(mib "$game_rss")" "$(mib "$bare_rss")"
echo
echo "Game at rest after F2, over $idle_measured s:"
echo "  processor time $idle_cpu_ms ms"
echo "  repaints $repaints, all within ${repaint_bounds:-nothing}"
echo "  (client-area coordinates; the clock label is $clock_label)"
echo
printf '%-44s %-12s %-10s %s\n' "target" "measured" "limit" "verdict"
printf '%-44s %-12s %-10s %s\n' "start-up, game / bare window" "${startup_ratio}x" "${max_startup_ratio}x" "$startup_verdict"
printf '%-44s %-12s %-10s %s\n' "resident memory, game - bare window (MiB)" "$memory_extra" "+$max_memory_extra_mib" "$memory_verdict"
printf '%-44s %-12s %-10s %s\n' "idle processor time, % of one core" "$idle_cpu" "< $max_idle_cpu_percent" "$cpu_verdict"
printf '%-44s %-12s %-10s %s\n' "the tick repaints only the clock label" "$within_label" "yes" "$repaint_verdict"

[[ "$startup_verdict $memory_verdict $cpu_verdict $repaint_verdict" == "met met met met" ]]
