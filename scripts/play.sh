#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build-play -DBUILD_TESTING=OFF
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display to show the game on: set DISPLAY (or run it from a desktop session)." >&2
    exit 1
fi
exec build-play/app/tavrelin
