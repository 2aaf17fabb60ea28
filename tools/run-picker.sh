#!/usr/bin/env bash
# The suite's main job: the picker over the current folder, in the form a
# Unix shell uses (every name as the folder holds it), raw ("r"): the chosen
# file's path comes back through standard output unquoted, as a script
# captures it, and the exit code says whether anything was chosen. Messages
# of that form are on standard error already.
set -u
program="$(cd "$(dirname "$0")/.." && pwd)/build/release/picker/tamarlin"
chosen=$("$program" '*' /m=ur '/c=[dpne]')
code=$?
case $code in
  0) printf 'chosen: %s\n' "$chosen" ;;
  1) echo "nothing chosen" ;;
  *) echo "tamarlin ended with exit code $code" ;;
esac
echo "(the DOS form, for batch files: $program '*.*' '/c=[dpne]')"
exit 0
