#!/usr/bin/env bash
# Times prefixer against sed and awk doing the same job, and against cat as
# the floor, on one generated text file of about 79 MB (percent signs, empty
# lines, lines longer than 127 characters). Every command writes to a file.
#
#   bench/prefixer_bench.sh [build dir]     (default: build/release)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
prefixer=$build/prefixer/prefixer
if [ ! -x "$prefixer" ]; then
  echo "no $prefixer; build it first: cmake --preset release && cmake --build --preset release" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/input.txt

# One block of about 1.6 MB of varied lines, repeated to the full size.
awk 'BEGIN {
  srand(42)
  words[0] = "the"; words[1] = "batch"; words[2] = "file"; words[3] = "100%";
  words[4] = "%PATH%"; words[5] = "copies"; words[6] = "a"; words[7] = "text";
  words[8] = "line"; words[9] = "with"; words[10] = "percent"; words[11] = "signs";
  for (i = 0; i < 20000; i++) {
    r = rand()
    if (r < 0.10) { print ""; continue }
    # Mostly ordinary lines, one in six longer than 127 characters.
    n = (r < 0.27) ? 25 + int(rand() * 40) : 3 + int(rand() * 14)
    line = words[int(rand() * 12)]
    for (j = 1; j < n; j++) line = line " " words[int(rand() * 12)]
    print line
  }
}' > "$work/block.txt"
for _ in $(seq 50); do cat "$work/block.txt"; done > "$input"
size=$(stat -c %s "$input")

# Wall-clock time of one run, in nanoseconds. Each run writes a new file:
# rewriting a truncated one makes ext4 push it to disk when it is closed.
run_time() {
  local start end
  rm -f "$work/out"
  start=$(date +%s%N)
  "$@" > "$work/out" || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  rm -f "$work/out"
  echo $(( end - start ))
}

# Five rounds, the four commands in turn in each, so that a busy moment of
# the machine falls on all of them alike; the best time of each counts.
rounds=5
t_prefixer="" t_sed="" t_awk="" t_cat=""
keep_best() {  # name value
  local current=${!1}
  if [ -z "$current" ] || [ "$2" -lt "$current" ]; then printf -v "$1" '%s' "$2"; fi
}
for _ in $(seq $rounds); do
  keep_best t_prefixer "$(run_time "$prefixer" "$input" P)"
  keep_best t_sed "$(run_time sed -e 's/%/%%/g' -e 's/^./P &/' "$input")"
  keep_best t_awk "$(run_time awk '{ gsub(/%/, "%%"); if ($0 != "") $0 = "P " $0; print }' "$input")"
  keep_best t_cat "$(run_time cat "$input")"
done

awk -v size="$size" -v p="$t_prefixer" -v s="$t_sed" -v a="$t_awk" -v c="$t_cat" -v r="$rounds" 'BEGIN {
  printf "input: %.1f MB; best of %d runs each\n", size / 1e6, r
  printf "%-10s %9s %10s\n", "command", "seconds", "MB/s"
  printf "%-10s %9.3f %10.0f\n", "prefixer", p / 1e9, size / (p / 1e3)
  printf "%-10s %9.3f %10.0f\n", "sed", s / 1e9, size / (s / 1e3)
  printf "%-10s %9.3f %10.0f\n", "awk", a / 1e9, size / (a / 1e3)
  printf "%-10s %9.3f %10.0f\n", "cat", c / 1e9, size / (c / 1e3)
  printf "sed / prefixer: %.1fx faster (goal 5x)\n", s / p
  printf "awk / prefixer: %.1fx faster (goal 3x)\n", a / p
  printf "prefixer / cat: %.1fx the floor (goal within 4x)\n", p / c
}'
