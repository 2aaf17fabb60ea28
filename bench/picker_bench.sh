#!/bin/sh
# tamarlin beside the pickers people use today (dialog --menu and fzf, each
# only when installed), in a real terminal: a private tmux server, 80x25,
# TERM=tmux-256color, over 1000 .tex files among 20 000. Prints per program
# the bytes sent for a Down key, the time from start to the complete menu,
# the time from Esc to the end of the process and the resident memory, and
# the probe's own overhead (see picker_bench.py for how each is taken).
#
#   bench/picker_bench.sh [tamarlin binary] [runs]
#
# Default binary: build/release/picker/tamarlin (cmake --preset release &&
# cmake --build --preset release --target tamarlin). Timings are medians of
# `runs` runs (default 11) after a warm-up run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tamarlin=${1:-$root/build/release/picker/tamarlin}
runs=${2:-11}
case $tamarlin in /*) ;; *) tamarlin=$PWD/$tamarlin ;; esac
[ -x "$tamarlin" ] || { echo "no tamarlin binary at $tamarlin" >&2; exit 1; }
command -v tmux > /dev/null || { echo "tmux is needed" >&2; exit 1; }
exec python3 "$root/bench/picker_bench.py" "$tamarlin" "$runs"
