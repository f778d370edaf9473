#!/usr/bin/env bash
# Installs the Debian packages that building and running need, if any is missing; with --test also
# what the tests, the sanitizer and fuzz builds, the benchmarks and the package check need.
set -euo pipefail

run_packages=(
    build-essential cmake ninja-build pkg-config nlohmann-json3-dev
    qt6-base-dev fonts-ipafont-gothic libfluidsynth-dev timgm6mb-soundfont
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth imagemagick at-spi2-core dbus-daemon midicsv
    clang libclang-rt-14-dev valgrind clang-format
    appstream man-db lintian dpkg-dev file
    fluidsynth pulseaudio pulseaudio-utils sox
)

packages=("${run_packages[@]}")
if [ "${1:-}" = "--test" ]; then
    packages+=("${test_packages[@]}")
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--test]" >&2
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
