#!/usr/bin/env bash
# Installs the Debian 12 (bookworm) packages the suite needs. As root it runs
# apt-get; otherwise it prints the exact line to run.
#
#   tools/setup.sh build   what building and running the Unix programs needs
#   tools/setup.sh         that and everything the tests and packages need
set -euo pipefail
want=${1:-test}

# clang, its runtime (libFuzzer, sanitizers) and llvm (llvm-cov and
# llvm-profdata for the coverage script) come in one version: a clang whose
# runtime is missing silently builds no fuzz tests.
llvm_version=14

# The documents (manual pages, tamarlin.doc) are part of every build.
packages=(cmake make g++ binutils libncurses-dev mandoc python3)
[ "$want" = build ] || packages+=(
  libgtest-dev libgmock-dev libbenchmark-dev
  tmux zsh
  g++-mingw-w64-x86-64-win32 wine wine64
  # localedef and the locale sources: the wine tests take two OEM code pages
  # from locales they compile for themselves
  locales
  nasm dosbox python3
  fzf
  "clang-$llvm_version" "libclang-rt-$llvm_version-dev" "llvm-$llvm_version"
  # packages and their checks
  man-db groff-base dpkg-dev file lintian zip
  # the real DOS in the tests: FreeDOS under qemu, with a hard-disk image
  qemu-system-x86 mtools dosfstools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq ${missing[*]}
