#!/usr/bin/env bash
# installed.sh BUILD_FOLDER MAKEDISCS: installs the library, checks what it exports, and builds and runs a program
# against it, which also loads a DVD and a Blu-ray disc that MAKEDISCS writes.
set -euo pipefail
HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME

cmake --install "$1" --prefix "$HOME/prefix" >/dev/null
nm -DC --defined-only "$(find "$HOME/prefix" -name libMxVideoEditor.so)" >"$HOME/symbols"

# The twelve classes of the interface, and the two that MxDownloadItem inherits its members from.
diff <(sed -n 's/.* vtable for //p' "$HOME/symbols" | grep -v '^std::' | LC_ALL=C sort) - <<'LIST'
MxConvertTableView
MxDownloadItem
MxMediaItem
MxTrimEditDialog
MxVideoConverter
MxVideoConverterManger
MxVideoEditDialog
MxVideoEditor
MxVideoItem
MxVideoItemPropertyDlg
MxVideoModel
MxVideoModelItem
MxVideoPlayer
MxVideoView
LIST
# Twelve column keys, two translation contexts and two tables.
[ "$(grep -c ' MxVideoModelItem::mxvideo_column' "$HOME/symbols")" -eq 16 ]

# Every installed header finds what it includes.
cd "$HOME/prefix/include"
sed -n 's/^#include "\(.*\)"/\1/p' $(find . -name '*.h') | xargs ls >/dev/null
cd - >/dev/null

cmake -S "$(dirname "$0")/consumer" -B "$HOME/build" -G Ninja -DCMAKE_PREFIX_PATH="$HOME/prefix" >/dev/null
cmake --build "$HOME/build"

# The discs' tables are read by a program that the installed library finds beside itself, not the one in the build.
[ -x "$HOME/prefix/libexec/MxVideoEditor/mxdiscreader" ]
ffmpeg -v error -f lavfi -i testsrc=duration=2:size=160x120 "$HOME/clip.avi"
"$2" "$HOME/discs"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$HOME" "$HOME/build/consumer" "$HOME/clip.avi" "$HOME" \
    "$HOME/discs/dvd" "$HOME/discs/bluray"
[ "$(ffprobe -v error -show_entries stream=codec_name,duration -of csv=p=0 "$HOME/clip.mp4")" = h264,2.000000 ]
