#!/usr/bin/env bash
# The suite's main job: the picker over the current folder. The chosen file's
# full name comes back through standard output (here a pipe, as a batch file
# would redirect it), and the exit code says whether anything was chosen.
set -u
program="$(dirname "$0")/../build/release/picker/tamarlin"
chosen=$("$program" '*.*' '/c=[dpne]')
code=$?
case $code in
  0) printf 'chosen: %s\n' "${chosen%$'\r'}" ;;
  1) echo "nothing chosen" ;;
  *) printf '%s\n' "$chosen"; echo "tamarlin ended with exit code $code" ;;
esac
exit 0
