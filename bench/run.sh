#!/usr/bin/env bash
# Builds one group of benchmarks, prepares its media and prints a "name value" line per figure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

if [ $# -ne 1 ] || [ ! -f "bench/$1.cpp" ]; then
    echo "usage: bench/run.sh add|convert|discs|preview" >&2
    exit 2
fi
build release "bench_$1" >&2

# Media and settings live in a folder that goes with the run.
HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME XDG_RUNTIME_DIR="$HOME" \
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" SDL_AUDIODRIVER=dummy "build/release/bench/bench_$1"
