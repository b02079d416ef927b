#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as shipped, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Each run ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

scripts/build.sh build -DBUILD_TESTING=ON -DTAVRELIN_WARNINGS_AS_ERRORS=ON
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300

scripts/build.sh build-sanitize -DBUILD_TESTING=ON -DTAVRELIN_WARNINGS_AS_ERRORS=ON -DTAVRELIN_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)" --timeout 600
