#!/usr/bin/env bash
# Installs the Debian packages that building and running need, if any is missing; with --test also
# what the tests, the sanitizer and fuzz builds, the benchmarks, the package check and the Windows
# build with its tests under Wine need; with --windows only what cross-building the Windows
# programs needs.
set -euo pipefail

run_packages=(
    build-essential cmake ninja-build pkg-config nlohmann-json3-dev
    qt6-base-dev fonts-ipafont-gothic libfluidsynth-dev libasound2-dev
    timgm6mb-soundfont
)
# The Windows programs: mingw-w64 (its POSIX-threads compiler) and nlohmann-json's headers; the
# sound set and its copyright file, which the ZIP carries (FluidSynth is built from third_party/).
windows_packages=(
    cmake ninja-build nlohmann-json3-dev
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    timgm6mb-soundfont
)
# Testing adds GoogleTest's sources for the Windows build, and Wine to run it.
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev googletest
    xvfb xauth imagemagick at-spi2-core dbus-daemon midicsv
    clang libclang-rt-14-dev valgrind clang-format
    appstream man-db lintian dpkg-dev file hyperfine
    fluidsynth pulseaudio pulseaudio-utils sox
    "${windows_packages[@]}" wine wine64
)

packages=("${run_packages[@]}")
if [ "${1:-}" = "--test" ]; then
    packages+=("${test_packages[@]}")
elif [ "${1:-}" = "--windows" ]; then
    packages=("${windows_packages[@]}")
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--test | --windows]" >&2
    exit 2
fi

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "This script installs Debian packages with apt-get, which this system does not have." \
        "Install instead, with your system's package manager: a C++20 compiler, CMake 3.25 or" \
        "later, Ninja, Qt 6.2 or later (Widgets), nlohmann-json 3, the IPA Gothic fonts," \
        "FluidSynth 2 (with its headers) and a General MIDI SoundFont at" \
        "/usr/share/sounds/sf2/default-GM.sf2; for the tests also GoogleTest with GoogleMock," \
        "the fluidsynth program, PulseAudio with its utilities (pactl, parec) and midicsv." \
        "Then build with the plain CMake commands of the README's \"Other systems\" section." >&2
    exit 1
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
