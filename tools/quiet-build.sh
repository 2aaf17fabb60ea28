#!/usr/bin/env bash
# Configures and builds one preset's targets without the build's own lines:
# they go to a log beside the build, shown only when something fails.
#
#   tools/quiet-build.sh PRESET TARGET...
set -uo pipefail
preset=$1
shift
cd "$(dirname "$0")/.." || exit 1
mkdir -p build
log=build/$preset-build.log
if ! { cmake --preset "$preset" && cmake --build --preset "$preset" -j "$(nproc)" --target "$@"; } \
    >"$log" 2>&1; then
  cat "$log" >&2
  echo "the build failed; its lines are above and in $log" >&2
  exit 1
fi
