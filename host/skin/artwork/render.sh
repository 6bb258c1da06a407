#!/bin/bash
# Makes the skin's animation from its drawing. The disc looks the same after half a turn, which is thus one loop.
set -euo pipefail
cd "$(dirname "$0")"

turn='loop=19:1,setpts=N/25/TB,fps=25,rotate=PI*n/20:fillcolor=0x171a21,scale=77:71:flags=area'
ffmpeg -v error -y -i spinning-disc.svg \
    -vf "$turn,split[frames][sample];[sample]palettegen=64[colours];[frames][colours]paletteuse=dither=none" \
    ../pictures/spinning-disc.gif
