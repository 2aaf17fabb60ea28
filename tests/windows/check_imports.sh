#!/bin/sh
# check_imports.sh OBJDUMP PROGRAM.exe...
# Every program is linked statically: the only DLLs it may import are the
# system's own (kernel32 and the C runtime that ships with Windows). Nor may
# it carry the C++ library's allocation and exception code, which one
# library string or vector in the host code pulls in whole (it tripled the
# programs' sizes); its type names stay in a stripped program's data.
set -eu
objdump=$1
shift
status=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { echo "$program: no imports found"; status=1; }
  for dll in $dlls; do
    case $dll in
      kernel32.dll | msvcrt.dll) ;;
      *) echo "$program imports $dll"; status=1 ;;
    esac
  done
  if grep -q -a -e 'St9bad_alloc' -e 'St9exception' "$program"; then
    echo "$program carries the C++ library's exception code"
    status=1
  fi
done
exit $status
