#!/bin/sh
# tamarlin with long names in the Unix form (/m=u) over 20 000 matching long
# names, beside the DOS form over 20 000 names with an 8.3 form (of which it
# lists its 1000) and beside fzf when installed, in the same kind of tmux
# pane as picker_bench.sh. Prints per program the time from start to the
# complete screen, the time from Esc to the end, the resident memory and the
# bytes sent for a Down key.
#
#   bench/long_names_bench.sh [tamarlin binary] [runs]
#
# Default binary: build/release/picker/tamarlin. Timings are medians of
# `runs` runs (default 11) after a warm-up run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tamarlin=${1:-$root/build/release/picker/tamarlin}
runs=${2:-11}
case $tamarlin in /*) ;; *) tamarlin=$PWD/$tamarlin ;; esac
[ -x "$tamarlin" ] || { echo "no tamarlin binary at $tamarlin" >&2; exit 1; }
command -v tmux > /dev/null || { echo "tmux is needed" >&2; exit 1; }
exec python3 "$root/bench/long_names_bench.py" "$tamarlin" "$runs"
