#!/usr/bin/env bash
# Runs clang-tidy over the given files or folders; without any, over the library, its platform layer, the host, the
# tests and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

# A build folder of its own, since clang cannot read GCC's precompiled headers. Only the forms' headers, and the
# meta-object code that tests and benchmarks include, are made in it.
cmake --preset release -B build/tidy -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
included=$(ninja -C build/tidy -t targets all | sed -En 's#^(tests|bench)/([a-z]+/)?([A-Za-z_]+_autogen): phony$#\3#p')
cmake --build build/tidy --target MxVideoEditorForms $included >/dev/null

[ $# -gt 0 ] || set -- MxVideoEditor platform host tests bench
# The consumer is a project of its own, built against an installation.
find "$@" -name '*.cpp' -not -path '*/host/consumer/*' -print0 |
    xargs -0 -P "$(nproc)" -n 4 clang-tidy --quiet -p build/tidy --extra-arg=-fno-caret-diagnostics
