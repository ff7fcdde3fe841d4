#!/usr/bin/env bash
# The floors of the code and what each may include; fails (naming the line)
# when a folder includes a header of a floor it may not use: one above it,
# beside it, or a program's own. Headers are included by bare name (every
# folder is an include directory), so each name is looked up in the tree:
# a header name that two folders hold would make the scan blind, and fails
# too. Within a floor, the plain logic never includes its widgets/.
#   tools/check-floors.sh [root]     (default: the repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# floor: the floors below it that it may include (its own always).
floors=(common skin game/controls game/questionsets game/editor game/play game/skinning game/shell game
        skinedit feedback orvsets)
declare -A may=(
  [common]=""
  [skin]="common"
  [game/controls]="common skin"
  [game/questionsets]="common skin game/controls"
  [game/editor]="common skin game/controls game/questionsets"
  [game/play]="common skin game/controls game/questionsets"
  [game/skinning]="common skin game/controls game/questionsets game/editor game/play"
  [game/shell]="common skin game/controls game/questionsets game/editor game/play game/skinning"
  [game]="common skin game/controls game/questionsets game/editor game/play game/skinning game/shell"
  [skinedit]="common skin"
  [feedback]="common"
  [orvsets]="common skin game/controls game/questionsets"
)
# Folders whose headers no floor may include (programs' tools, tests).
outside=(resources tools tests bench fuzz)
# The folders scanned, once each (game holds the game's floors).
tops=()
for t in common skin game skinedit feedback orvsets "${outside[@]}"; do
  [[ -d $t ]] && tops+=("$t")
done

# The floor of a path: the longest floor that is a folder prefix of it.
floorOf() {
  local path=$1 best="" f
  for f in "${floors[@]}"; do
    if [[ $path == "$f"/* && ${#f} -gt ${#best} ]]; then best=$f; fi
  done
  printf '%s' "$best"
}

failed=0
declare -A home # header name -> its path
while IFS= read -r h; do
  name=${h##*/}
  if [[ -n ${home[$name]:-} ]]; then
    echo "$h: a second header named $name (also ${home[$name]}): an include of it names no one floor" >&2
    failed=1
  fi
  home[$name]=$h
done < <(find "${tops[@]}" -name '*.h' -type f | sort)

while IFS= read -r src; do
  from=$(floorOf "$src")
  [[ -n $from ]] || continue
  while IFS=: read -r line header; do
    target=${home[${header##*/}]:-}
    [[ -n $target ]] || continue # Qt, the system, generated files
    to=$(floorOf "$target")
    if [[ -z $to ]]; then
      echo "$src:$line: includes $header from ${target%/*}, which no floor may use" >&2
      failed=1
      continue
    fi
    if [[ $to != "$from" && " ${may[$from]} " != *" $to "* ]]; then
      echo "$src:$line: $from includes $header of $to, which is not below it" >&2
      failed=1
    elif [[ $to == "$from" && $src != */widgets/* && $target == */widgets/* ]]; then
      echo "$src:$line: the plain logic of $from includes $header of its widgets" >&2
      failed=1
    fi
  done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$src" \
             | sed -E 's/^([0-9]+):.*"([^"]+)"$/\1:\2/')
done < <(find "${tops[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [[ $failed -ne 0 ]]; then
  echo "FAILED: an include runs against the floors (README, notes for developers)" >&2
  exit 1
fi
echo "floors: every include runs down"
