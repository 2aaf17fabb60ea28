#!/usr/bin/env bash
# The suite's main job: the picker over the current folder, in the form a
# Unix shell uses (every name as the folder holds it). The chosen file's path
# comes back through standard output, as a script would capture it, and the
# exit code says whether anything was chosen.
set -u
program="$(cd "$(dirname "$0")/.." && pwd)/build/release/picker/tamarlin"
chosen=$("$program" '*' /m=u '/c=[dpne]')
code=$?
case $code in
  0) printf 'chosen: %s\n' "$chosen" ;;
  1) echo "nothing chosen" ;;
  *) printf '%s\n' "$chosen"; echo "tamarlin ended with exit code $code" ;;
esac
echo "(the DOS form, for batch files: $program '*.*' '/c=[dpne]')"
exit 0
