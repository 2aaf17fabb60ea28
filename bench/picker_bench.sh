#!/bin/sh
# Measures tamarlin in a real terminal (a private tmux server, 80x25) and
# fzf beside it when installed:
#   - the bytes sent to the terminal for 100 Down keys, one at a time, over a
#     folder of 1000 names (tmux pipe-pane);
#   - the time from start to the first complete menu over 1000 matching names
#     among 20 000 files (median of several runs).
#
#   bench/picker_bench.sh [tamarlin binary] [runs]
#
# Default binary: build/release/picker/tamarlin (cmake --preset release &&
# cmake --build --preset release --target tamarlin).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tamarlin=${1:-$root/build/release/picker/tamarlin}
runs=${2:-7}
case $tamarlin in /*) ;; *) tamarlin=$PWD/$tamarlin ;; esac
[ -x "$tamarlin" ] || { echo "no tamarlin binary at $tamarlin" >&2; exit 1; }
command -v tmux > /dev/null || { echo "tmux is needed" >&2; exit 1; }
exec python3 "$root/bench/picker_bench.py" "$tamarlin" "$runs"
