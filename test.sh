#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs all tests: the normal build (warnings are
# errors), then the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, where any
# report fails the run. "./test.sh --fast" runs the normal build's tests only, for daily work.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
export QT_QPA_PLATFORM=offscreen

./tools/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)")

if [ "${1:-}" = "--fast" ]; then
  exit 0
fi

./tools/build.sh --sanitize
# Leak checking is off: Qt's plugin and font caches live until the process ends and would be
# reported as leaks by every widget test. Every other report stops the test that caused it.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build-sanitize && ctest --output-on-failure -j"$(nproc)")
