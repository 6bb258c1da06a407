#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Arguments go to ctest, for instance: ./test.sh -R model
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

build release
ctest --preset release --parallel "$(nproc)" "$@"
