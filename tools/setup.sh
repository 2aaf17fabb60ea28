#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build and test. As root it
# runs apt-get; otherwise it prints the exact line to run.
set -euo pipefail

packages=(
  cmake make g++ binutils
  libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev
  tmux
  nasm dosbox python3
  fzf
  clang libclang-rt-14-dev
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
