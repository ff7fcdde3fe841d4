#!/usr/bin/env bash
# Runs every fuzzer for a while, one after the other, each on its own corpus
# kept between runs (what one run found, the next starts from):
#   tools/fuzz-long.sh <seconds per fuzzer> [corpus folder, default fuzz-corpus]
# Builds the fuzzers first (build-fuzz, with clang) when needed; the seeds a
# build writes there are read, never written. Stops at the first fuzzer that
# finds a crash, a leak, a timeout or too much memory: exit status 1 and the
# path of the input that shows it. Logs: <corpus folder>/logs/<fuzzer>.log.
set -euo pipefail
usage() { echo "usage: $0 <seconds per fuzzer> [corpus folder]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
[[ $1 =~ ^[1-9][0-9]*$ ]] || usage
seconds=$1
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=$(mkdir -p "${2:-$root/fuzz-corpus}" && cd "${2:-$root/fuzz-corpus}" && pwd)
build=$root/build-fuzz

# Configure once, then an incremental build, which also writes the seeds.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$build" -j"$(nproc)" >/dev/null

# fuzzer, its seeds in the build folder, its dictionary in fuzz/ (if any)
fuzzers=(
  "fuzz_inifile corpus"
  "fuzz_skinreader corpus-skin skin.dict"
  "fuzz_wavecue corpus-wave"
  "fuzz_csvimport corpus-csv csv.dict"
)
mkdir -p "$corpus/logs" "$corpus/artifacts"
for entry in "${fuzzers[@]}"; do
  read -r name seeds dict <<<"$entry"
  options=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=60 -print_final_stats=1
           -artifact_prefix="$corpus/artifacts/$name-")
  [ -n "$dict" ] && options+=(-dict="$root/fuzz/$dict")
  mkdir -p "$corpus/$name"
  log=$corpus/logs/$name.log
  echo "$name: ${seconds}s, corpus $corpus/$name"
  status=0
  # One process on one core; the RSS limit is the one the wave fuzzer is
  # clean under (a single allocation over it counts as out of memory too).
  "$build/$name" "${options[@]}" "$corpus/$name" "$build/$seeds" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    # What the fuzzer said about it, without its progress lines.
    grep -vE '^#[0-9]+|^libpng ' "$log" | tail -n 40 >&2 || true
    echo "FAILED: $name (exit status $status), log $log" >&2
    [ -n "$artifact" ] && echo "input: $artifact (rerun: $build/$name $artifact)" >&2
    exit 1
  fi
  # The last status line: coverage, features, corpus; then the run count.
  grep -E '^#[0-9]+' "$log" | tail -n 1
  grep -E '^stat::number_of_executed_units' "$log" || true
done
