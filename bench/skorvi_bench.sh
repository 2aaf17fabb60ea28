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

# The template tree, one mkdir and one touch for each first-level directory.
mkdir "$work/template"
subdirs=$(seq 0 19)
with_file=$(seq 0 3 19)
for i in $(seq 0 99); do
  for first in "pixel.$i" "other.$i"; do
    (cd "$work/template" && mkdir -p $(for j in $subdirs; do echo "$first/d$j"; done) &&
      touch $(for j in $with_file; do echo "$first/d$j/pic.pk"; done))
  done
done
expected=$(( 100 * 7 ))

# Runs one command in $work on a fresh copy named base, its output into a
# file; prints "<wall ns> <cpu ns> <lines of output>". The processor time
# (user and system, from the child's resource usage) holds steady on a busy
# machine where the wall time does not.
time_one() {
  rm -rf "$work/base"
  cp -a "$work/template" "$work/base"
  sync
  python3 - "$work" "$@" <<'PY'
import os, sys, time
work, argv = sys.argv[1], sys.argv[2:]
with open(os.path.join(work, "out"), "wb") as out:
    start = time.perf_counter_ns()
    pid = os.fork()
    if pid == 0:
        os.chdir(work)
        os.dup2(out.fileno(), 1)
        os.execvp(argv[0], argv)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter_ns() - start
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit(f"{argv[0]} ended with {os.waitstatus_to_exitcode(status)}")
cpu = round((usage.ru_utime + usage.ru_stime) * 1e9)
with open(os.path.join(work, "out"), "rb") as out:
    print(wall, cpu, out.read().count(b"\n"))
PY
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$work/skorvi.wall"; : > "$work/skorvi.cpu"
: > "$work/find.wall"; : > "$work/find.cpu"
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
    [ "$3" -eq "$expected" ] || { echo "$tool reported $3 deletions, expected $expected" >&2; exit 1; }
    echo "$1" >> "$work/$tool.wall"
    echo "$2" >> "$work/$tool.cpu"
  done
  run=$((run + 1))
done

awk -v n="$runs" -v d="$expected" \
  -v sw="$(median < "$work/skorvi.wall")" -v fw="$(median < "$work/find.wall")" \
  -v sc="$(median < "$work/skorvi.cpu")" -v fc="$(median < "$work/find.cpu")" 'BEGIN {
  printf "tree: 200 first-level dirs (100 match), 20 subdirs each, %d files deleted per run\n", d
  printf "median of %d runs on fresh copies    skorvi      find   skorvi/find\n", n
  printf "  wall time                        %7.2f ms %7.2f ms   %.2f\n", sw / 1e6, fw / 1e6, sw / fw
  printf "  processor time (user + system)   %7.2f ms %7.2f ms   %.2f\n", sc / 1e6, fc / 1e6, sc / fc
}'
