#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest; then
# the unit tests once more under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
# Number tests also run under a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 || true # warnings only; the test checks the locale
fi
jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
step() { # step <what> <command...>: quiet on success, the whole output on failure
  local what=$1; shift
  if ! "$@" >"$log" 2>&1; then cat "$log"; echo "FAILED: $what" >&2; exit 1; fi
}
step "floors (includes run down)" tools/check-floors.sh
step "configure" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "build" cmake --build build -j"$jobs"
step "tests" ctest --test-dir build --output-on-failure -j"$jobs"
tail -n 3 "$log"
step "configure (fuzzer)" cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++
step "build (fuzzer)" cmake --build build-fuzz -j"$jobs"
mkdir -p build-fuzz/corpus
step "fuzz smoke run" build-fuzz/fuzz_inifile -runs=200000 -artifact_prefix=build-fuzz/ build-fuzz/corpus
mkdir -p build-fuzz/corpus-wave
step "fuzz smoke run (wave)" build-fuzz/fuzz_wavecue -runs=50000 -rss_limit_mb=2048 -artifact_prefix=build-fuzz/ build-fuzz/corpus-wave
mkdir -p build-fuzz/corpus-skin
step "fuzz smoke run (skin reader)" build-fuzz/fuzz_skinreader -runs=2000 -artifact_prefix=build-fuzz/ build-fuzz/corpus-skin
step "fuzz smoke run (sheet import)" build-fuzz/fuzz_csvimport -runs=5000 -dict=fuzz/csv.dict -artifact_prefix=build-fuzz/ build-fuzz/corpus-csv
step "fuzz smoke run (.ods and .xlsx)" build-fuzz/fuzz_sheetfile -runs=5000 -artifact_prefix=build-fuzz/ build-fuzz/corpus-sheet
step "configure (sanitizers)" cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BENCHMARKS=OFF
step "build (sanitizers)" cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
step "tests (sanitizers)" ctest --test-dir build-asan --output-on-failure -j"$jobs"
tail -n 3 "$log"
