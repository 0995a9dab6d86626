#!/usr/bin/env bash
# Configures and builds everything (incremental after the first run), with compiler warnings as
# errors: into build/, or with "--sanitize" into build-sanitize/ with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
options=(-DNOVARTA_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  options+=(-DNOVARTA_SANITIZE=ON)
fi
# The compiler cache may serve files built with a precompiled header: the header's own hash stands
# for its contents, and its build time is not one of the inputs.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Ninja keeps both cores busy across targets; a build folder made earlier keeps its own generator.
generator=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] && generator=()
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
