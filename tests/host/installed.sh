#!/usr/bin/env bash
# installed.sh BUILD_FOLDER MAKEDISCS: installs the library, checks what it exports, and builds and runs a program
# against it, which also loads a DVD and a Blu-ray disc that MAKEDISCS writes.
set -euo pipefail
HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME

cmake --install "$1" --prefix "$HOME/prefix" >/dev/null
nm -DC --defined-only "$HOME/prefix/lib/libMxVideoEditor.so" >"$HOME/symbols"

# Everything lands under the library's own names, so that it can share a prefix with other software: its platform
# layer's libraries carry its name and version, and all headers lie in its include folder.
cd "$HOME/prefix"
diff <(find lib include -mindepth 1 -maxdepth 1 | LC_ALL=C sort) - <<'LIST'
include/MxVideoEditor
lib/cmake
lib/libMxVideoEditor-CommonCtrls.so.1
lib/libMxVideoEditor-CommonCtrls.so.1.0.0
lib/libMxVideoEditor-FfmpegWrapper.so.1
lib/libMxVideoEditor-FfmpegWrapper.so.1.0.0
lib/libMxVideoEditor-Framework.so.1
lib/libMxVideoEditor-Framework.so.1.0.0
lib/libMxVideoEditor-MxProfile.so.1
lib/libMxVideoEditor-MxProfile.so.1.0.0
lib/libMxVideoEditor.so
lib/libMxVideoEditor.so.1
lib/libMxVideoEditor.so.1.0.0
LIST
diff <(find lib/cmake include -mindepth 1 -type d | LC_ALL=C sort) - <<'LIST'
include/MxVideoEditor
include/MxVideoEditor/model
include/MxVideoEditor/platform
include/MxVideoEditor/platform/FfmpegWrapper
include/MxVideoEditor/platform/Framework
include/MxVideoEditor/platform/MxProfile
lib/cmake/MxVideoEditor
LIST
# The engine exports its classes, and keeps its internal namespaces to itself.
nm -DC --defined-only lib/libMxVideoEditor-FfmpegWrapper.so.1 >"$HOME/engine"
grep -q ' T QFFPreviewWrapper::GetFileInfo(' "$HOME/engine"
if grep -E -m3 '(Engine|Preview|Pipeline|DiscReader)::' "$HOME/engine"; then
    exit 1
fi
cd - >/dev/null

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

# The consumer also compiles every installed header on its own, with the include folders that the package gives.
cmake -S "$(dirname "$0")/consumer" -B "$HOME/build" -G Ninja -DCMAKE_PREFIX_PATH="$HOME/prefix" >/dev/null
cmake --build "$HOME/build"

# The discs' tables are read by a program that the installed library finds beside itself, not the one in the build.
[ -x "$HOME/prefix/libexec/MxVideoEditor/mxdiscreader" ]
ffmpeg -v error -f lavfi -i testsrc=duration=2:size=160x120 "$HOME/clip.avi"
"$2" "$HOME/discs"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$HOME" "$HOME/build/consumer" "$HOME/clip.avi" "$HOME" \
    "$HOME/discs/dvd" "$HOME/discs/bluray"
[ "$(ffprobe -v error -show_entries stream=codec_name,duration -of csv=p=0 "$HOME/clip.mp4")" = h264,2.000000 ]
