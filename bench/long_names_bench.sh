#!/bin/sh
# tamarlin with long names in the Unix form (/m=u) over 20 000 matching long
# names and over 20 000 names in mixed scripts (Latin with accents, Cyrillic,
# CJK, emoji), beside the DOS form over 20 000 names with an 8.3 form (of
# which it lists its 1000) and beside fzf when installed, in the same kind of
# tmux pane as picker_bench.sh. Prints per program the time from start to the
# complete screen, the time from Esc to the end, the resident memory and the
# bytes sent for a Down key, the resident memory of the mixed-script run at
# 80x25, 120x40 and 200x60, and how long the bare reading of each folder
# takes.
#
#   bench/long_names_bench.sh [tamarlin binary] [runs] [counts, e.g. 100000,1000000]
#
# Default binary: build/release/picker/tamarlin. Timings are medians of
# `runs` runs (default 11) after a warm-up run.
root=$(cd "$(dirname "$0")/.." && pwd)
exec python3 "$root/bench/long_names_bench.py" "${1:-$root/build/release/picker/tamarlin}" "${2:-11}" ${3:+"$3"}
