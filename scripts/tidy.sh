#!/usr/bin/env bash
# Runs clang-tidy over the given files or folders; without any, over the library, its platform layer and the host.
set -euo pipefail
cd "$(dirname "$0")/.."

# A build folder of its own, since clang cannot read GCC's precompiled headers. Only the forms' headers are made in it.
cmake --preset release -B build/tidy -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
cmake --build build/tidy --target MxVideoEditorForms >/dev/null

[ $# -gt 0 ] || set -- MxVideoEditor platform host
find "$@" -name '*.cpp' -print0 |
    xargs -0 -P "$(nproc)" -n 4 clang-tidy --quiet -p build/tidy --extra-arg=-fno-caret-diagnostics
