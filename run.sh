#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvgame (or: ./run.sh orvskin|orvfeed).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
# The same configuration as ./test.sh, so that neither takes from the other
# what it built (the benchmarks the README names among them).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
case "${1:-orvgame}" in
  orvgame) exec build/bin/Orvgame ;;
  orvskin) shift; exec build/bin/Orvskin "$@" ;;
  orvfeed) exec build/bin/Orvfeed ;;
  *) echo "usage: ./run.sh [orvgame|orvskin|orvfeed]" >&2; exit 2 ;;
esac
