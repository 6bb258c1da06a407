#!/usr/bin/env bash
# installed.sh BUILD_FOLDER MAKEDISCS: installs the library, checks what it exports, and builds and runs a program
# against it, which also loads a DVD and a Blu-ray disc that MAKEDISCS writes, and a CUE sheet.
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
# No installed library exports a name that the installed headers do not mark for a host: a host's own names would
# otherwise take the place of the library's. Marked are the classes and functions that carry an export macro, and the
# namespaces that hold such functions; a nested class that the headers only name is inside. Weak copies of templates
# of the standard library and Qt are the same code wherever they lie, and are left aside unless made for such a class.
headers=$(find include -name '*.h')
marked=$(sed -nE 's/.*\b(class|struct) MX_[A-Z_]*EXPORT (\w+).*/\2/p; s/.*\bMX_[A-Z_]*EXPORT [^(]*\b(\w+)\(.*/\1/p' \
    $headers; awk '/^namespace [A-Za-z_]+ \{/ { space = $2 } /^} \/\/ namespace/ { space = "" } space && /MX_[A-Z_]*EXPORT/ {
    print space }' $headers)
named=$(sed -nE 's/^ +(class|struct) (Q_DECL_HIDDEN )?(\w+);.*/\3/p' $headers)
for library in lib/*.so.*.*.*; do
    nm -DC --defined-only "$library" | awk -v library="$library" -v marked="$marked" -v named="$named" '
        BEGIN {
            split(marked, list, "\n"); for (i in list) isMarked[list[i]] = 1
            split(named, list, "\n"); for (i in list) isNamed[list[i]] = 1
        }
        NF >= 3 {
            type = $2; name = $0; sub(/^[0-9a-f]* . /, "", name)
            sub(/^(vtable|typeinfo|typeinfo name|VTT|guard variable) for |^(non-)?virtual thunk to /, "", name)
            # The result type that a template function is shown with.
            if (match(name, /^[^(< ]+ /) && substr(name, 1, RLENGTH - 1) !~ /operator$/)
                name = substr(name, RLENGTH + 1)
            qualified = name; sub(/\(.*/, "", qualified)
            template = qualified ~ /</
            while (gsub(/<[^<>]*>/, "", qualified)) {}
            count = split(qualified, parts, "::")
            if (type ~ /^[WVu]$/ && (parts[1] == "std" || template && parts[1] ~ /^Q/)) {
                for (nested in isNamed)
                    if (nested != "" && index(name, "::" nested "::"))
                        print library ": " name
                next
            }
            inside = !isMarked[parts[1]]
            for (i = 2; i < count || (i == count && parts[i] ~ /^[A-Z]/ && parts[i] != parts[i - 1]); ++i)
                inside = inside || isNamed[parts[i]]
            if (inside)
                print library ": " name
        }'
done >"$HOME/unmarked"
if [ -s "$HOME/unmarked" ]; then
    head -20 "$HOME/unmarked"
    exit 1
fi
grep -q ' T QFFPreviewWrapper::GetFileInfo(' <(nm -DC --defined-only lib/libMxVideoEditor-FfmpegWrapper.so.1)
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
printf 'FILE "album.wav" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n' \
    >"$HOME/album.cue"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$HOME" "$HOME/build/consumer" "$HOME/clip.avi" "$HOME" \
    "$HOME/discs/dvd" "$HOME/discs/bluray" "$HOME/album.cue"
[ "$(ffprobe -v error -show_entries stream=codec_name,duration -of csv=p=0 "$HOME/clip.mp4")" = h264,2.000000 ]

# The README's example, as it stands there, built against the prefix with the commands that follow it there, in the
# folder of its two files, and run in a home of its own, which lacks the folder that the results go to.
example=$HOME/example
mkdir -p "$example/home"
readme=$(dirname "$0")/../../README.md
sed -n '/^```cmake$/,/^```$/{/^```/d;p}' "$readme" >"$example/CMakeLists.txt"
sed -n '/^```cpp$/,/^```$/{/^```/d;p}' "$readme" >"$example/main.cpp"
commands=$(awk '/^```cpp$/ { cpp = 1 } cpp && /^```sh$/ { sh = 1; next } sh && /^```$/ { exit } sh' "$readme")
if ! grep -q 'CMAKE_PREFIX_PATH=FOLDER' <<<"$commands"; then
    echo "The README gives no command that builds its example against an installed prefix" >&2
    exit 1
fi
(cd "$example" && eval "${commands//FOLDER/\"$HOME/prefix\"}") >/dev/null
HOME=$example/home QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$example" "$example/build/example" \
    "$HOME/clip.avi"
[ "$(ffprobe -v error -show_entries stream=codec_name,duration -of csv=p=0 "$example/home/Videos/clip.mp4")" = \
    h264,2.000000 ]
