#!/usr/bin/env bash
# CPU time used by the blanker over a 10-second run in a real terminal (a
# private tmux server), against the goal of under 1 percent of one core.
#
#   bench/blanker_cpu.sh [path to blanker]   (default build/release/blanker/blanker)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/release/blanker/blanker}")
seconds=10
work=$(mktemp -d)
socket="blankerbench$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# The child's CPU time is read from its resource usage once it has ended.
cat > "$work/measure.py" <<PY
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run([sys.argv[1]])
wall = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
with open(sys.argv[2], "w") as f:
    f.write("%.3f %.3f %.3f\n" % (usage.ru_utime, usage.ru_stime, wall))
PY

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
  "python3 $work/measure.py $program $work/result; sleep 600"
sleep "$seconds"
tmux -L "$socket" send-keys -t 0 x
for _ in $(seq 100); do
  [ -s "$work/result" ] && break
  sleep 0.1
done
read -r user system wall < "$work/result"
python3 - "$user" "$system" "$wall" <<'PY'
import sys
user, system, wall = map(float, sys.argv[1:])
cpu = user + system
print(f"blanker: {wall:.1f} s in the terminal, CPU {cpu:.3f} s "
      f"(user {user:.3f}, system {system:.3f}) = {100 * cpu / wall:.2f} % of one core "
      f"(goal: under 1 %)")
PY
