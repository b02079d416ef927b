#!/usr/bin/env bash
# Installs the Debian packages that building the game (and, with "test", building and running
# the tests and the benchmark) needs, skipping those already there. Run as root.
set -euo pipefail

packages=(build-essential cmake qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev fonts-liberation)
if [[ "${1:-}" == "test" ]]; then
    # The end-to-end tests: a virtual X server, a window manager and a real pointer and keyboard.
    packages+=(xvfb xauth openbox xdotool x11-utils valgrind)
    # The benchmark watches what the game draws through the X server's DAMAGE extension.
    packages+=(libxcb-damage0-dev)
    # The installed desktop entry's check, and the Windows resource compiler with its headers.
    packages+=(desktop-file-utils binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
