#!/usr/bin/env bash
# Installs what is missing, builds, and opens the host window: ./run.sh [FILE|FOLDER...]
set -euo pipefail
project=$(cd "$(dirname "$0")" && pwd)

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "There is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi

# In a subshell, so that relative arguments keep their meaning.
(cd "$project" && source scripts/common.sh && build release mxhost)
exec "$project/build/release/host/mxhost" "$@"
