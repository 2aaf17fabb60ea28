#!/bin/sh
# Times skorvi against the equivalent find over the same pixel-font tree:
# 200 first-level directories (half of them matching pixel.*), 20
# subdirectories in each, and pic.pk in every third subdirectory. Every run
# works on fresh copies of one template tree; the medians are compared.
#
#   bench/skorvi_bench.sh [skorvi binary] [runs]
#
# Default binary: build/release/remover/skorvi (cmake --preset release &&
# cmake --build --preset release --target skorvi).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
skorvi=${1:-$root/build/release/remover/skorvi}
runs=${2:-9}
case $skorvi in /*) ;; *) skorvi=$PWD/$skorvi ;; esac
[ -x "$skorvi" ] || { echo "no skorvi binary at $skorvi" >&2; exit 1; }

work=$(mktemp -d /tmp/skorvi_bench.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM

# The template tree.
mkdir "$work/template"
i=0
while [ $i -lt 100 ]; do
  for first in "pixel.$i" "other.$i"; do
    j=0
    while [ $j -lt 20 ]; do
      mkdir -p "$work/template/$first/d$j"
      [ $((j % 3)) -eq 0 ] && : > "$work/template/$first/d$j/pic.pk"
      j=$((j + 1))
    done
  done
  i=$((i + 1))
done
expected=$(( 100 * 7 ))

now_ns() { date +%s%N; }

# Runs one command in $work on a fresh copy named base; prints
# "<nanoseconds> <lines of output>".
time_one() {
  rm -rf "$work/base"
  cp -a "$work/template" "$work/base"
  sync
  start=$(now_ns)
  lines=$(cd "$work" && "$@" | wc -l)
  end=$(now_ns)
  echo "$((end - start)) $lines"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$work/skorvi.times"
: > "$work/find.times"
run=1
while [ $run -le "$runs" ]; do
  # Alternate which goes first so that neither always meets a colder cache.
  if [ $((run % 2)) -eq 1 ]; then order="skorvi find"; else order="find skorvi"; fi
  for tool in $order; do
    if [ "$tool" = skorvi ]; then
      set -- $(time_one "$skorvi" base 'pixel.*' pic.pk)
    else
      set -- $(time_one find base -mindepth 3 -maxdepth 3 -path 'base/pixel.*/*/pic.pk' -delete -print)
    fi
    [ "$2" -eq "$expected" ] || { echo "$tool reported $2 deletions, expected $expected" >&2; exit 1; }
    echo "$1" >> "$work/$tool.times"
  done
  run=$((run + 1))
done

skorvi_ns=$(median < "$work/skorvi.times")
find_ns=$(median < "$work/find.times")
awk -v s="$skorvi_ns" -v f="$find_ns" -v n="$runs" -v d="$expected" 'BEGIN {
  printf "tree: 200 first-level dirs (100 match), 20 subdirs each, %d files deleted per run\n", d
  printf "median of %d runs   skorvi %.2f ms   find %.2f ms   skorvi/find %.2f\n", n, s / 1e6, f / 1e6, s / f
}'
