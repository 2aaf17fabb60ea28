#!/bin/sh
# check_imports.sh OBJDUMP PROGRAM.exe...
# Every program is linked statically: the only DLLs it may import are the
# system's own (kernel32 and the C runtime that ships with Windows).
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
done
exit $status
