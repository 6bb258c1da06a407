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

# NAME.svg becomes ../NAME.gif, in which whatever has a "rotate(0 ...)" goes round once a second.
spinning() {
    local frames
    frames=$(mktemp -d)
    for step in $(seq 0 19); do
        sed "s/rotate(0 /rotate($((step * 18)) /" "$1.svg" >"$frames/$step.svg"
    done
    ffmpeg -v error -y -framerate 20 -i "$frames/%d.svg" \
        -lavfi 'split[a][b];[a]palettegen=64[palette];[b][palette]paletteuse=dither=none' "../$1.gif"
    rm -r "$frames"
}

for name in video audio merge trim DVD BD cue; do
    still "MxVideoEditor/$name"
done

still complete
still failed
spinning convert
spinning converterWaiting

still audiopreview_clip
spinning cilpwait
still audiopreview_edit
