#!/usr/bin/env bash
# Runs a program inside its own virtual X server with a window manager, for the
# end-to-end tests and the benchmark:
#   run-under-xvfb.sh <program> [arguments...]
# Xvfb picks a free display itself (-displayfd), so several of these can run at once.
# Openbox gives the focus to new windows, so keys typed through XTEST reach the game.
# Everything started here is torn down on every way out.
set -uo pipefail

for tool in Xvfb openbox xdotool xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool: run scripts/install-deps.sh test" >&2
        exit 1
    fi
done

session=$(mktemp -d "${TMPDIR:-/tmp}/tavrelin-e2e.XXXXXX")
xvfb_pid=
wm_pid=
test_pid=

tear_down() {
    [[ -n "$test_pid" ]] && kill "$test_pid" 2>/dev/null && wait "$test_pid" 2>/dev/null
    [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$session"
}
trap tear_down EXIT
trap 'exit 130' INT TERM HUP

# Bounded waits: a step that does not come within its time fails the test.
wait_until() { # seconds, command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$session/display" >"$session/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() { [[ $(wc -l <"$session/display") -ge 1 ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
if ! wait_until 15 display_ready || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$session/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$session/display")"

# The window manager keeps its caches and settings in the session folder, not in $HOME.
export XDG_CONFIG_HOME="$session/config" XDG_CACHE_HOME="$session/cache" XDG_DATA_HOME="$session/data"
export XDG_RUNTIME_DIR="$session"
openbox --sm-disable >"$session/openbox.log" 2>&1 &
wm_pid=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! wait_until 15 wm_ready; then
    echo "openbox did not start:" >&2
    cat "$session/openbox.log" >&2
    exit 1
fi

export QT_QPA_PLATFORM=xcb
# Window titles are UTF-8 ("Резултат"): xdotool matches them only under a UTF-8 locale,
# which a bare root shell does not have.
export LC_ALL=C.UTF-8
# Sanitizer builds: a known report from inside the X keyboard library, not from this program.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=$(dirname "$(readlink -f "$0")")/../tests/sanitizer/asan-x11.supp"
fi
"$@" &
test_pid=$!
wait "$test_pid"
status=$?
test_pid=
exit "$status"
