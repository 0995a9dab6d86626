#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
./tools/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j"$(nproc)"
