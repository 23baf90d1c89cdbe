#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every test twice:
# once as the game is built, once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/format.sh" --check

"$root/scripts/build.sh" build
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j2)

"$root/scripts/build.sh" build-sanitize -DWORDLARK_SANITIZE=ON -DWORDLARK_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
(cd "$root/build-sanitize" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 -j2)
