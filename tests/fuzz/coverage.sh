#!/usr/bin/env bash
# Line and branch coverage that the fuzz corpora reach in the code under
# test. Builds the fuzz targets once more with clang's source coverage, runs
# every input of the seed corpus and of the working corpus that CTest's runs
# left in the build tree, and prints llvm-cov's report.
#
#   tests/fuzz/coverage.sh [build dir of the suite, default build/dev]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
suite_build=$(cd "${1:-$root/build/dev}" && pwd)
out=$suite_build/tests/fuzz/coverage
# clang and llvm of one version, as tools/setup.sh installs them.
clangxx=$(command -v clang++-14 || command -v clang++)
profdata=$(command -v llvm-profdata-14 || command -v llvm-profdata)
cov=$(command -v llvm-cov-14 || command -v llvm-cov)

flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$root/tests/fuzz/clang_project" -B "$out/build" -DCMAKE_CXX_COMPILER="$clangxx" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$out/build" -j 2 >/dev/null

declare -A sources=(
  [command_line]="picker/settings/command_line.cpp picker/settings/picker_options.cpp picker/settings/help_text.cpp picker/core/text_output.cpp picker/core/short_text.h picker/core/short_text.cpp"
  [write_commands]="picker/output/command_output.cpp picker/output/batch_output.cpp picker/output/command_pieces.h platform/common/split_path.cpp picker/core/short_text.h picker/core/short_text.cpp"
)
for target in command_line write_commands; do
  corpora=("$root/tests/fuzz/corpus/$target")
  work=$suite_build/tests/fuzz/work_corpus/$target
  [ -d "$work" ] && corpora+=("$work")
  rm -f "$out"/$target-*.profraw
  LLVM_PROFILE_FILE="$out/$target-%p.profraw" "$out/build/fuzz_$target" -runs=0 \
    "${corpora[@]}" 2>&1 | grep -E "INITED|DONE" || true
  "$profdata" merge -sparse "$out"/$target-*.profraw -o "$out/$target.profdata"
  files=()
  for source in ${sources[$target]}; do files+=("$root/$source"); done
  echo "== fuzz_$target over ${corpora[*]}"
  "$cov" report "$out/build/fuzz_$target" -instr-profile="$out/$target.profdata" \
    -show-region-summary=false "${files[@]}"
done
