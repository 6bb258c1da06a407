#!/usr/bin/env bash
# Renders the library's pictures from the drawings in this folder. The results are committed, so this is only needed
# after a drawing has changed.
set -euo pipefail
cd "$(dirname "$0")"

# NAME.svg becomes ../NAME.png, at the size that the drawing states.
still() {
    mkdir -p "../$(dirname "$1")"
    ffmpeg -v error -y -i "$1.svg" -frames:v 1 -pred mixed -bitexact "../$1.png"
}

for name in video audio merge trim DVD BD cue; do
    still "MxVideoEditor/$name"
done
