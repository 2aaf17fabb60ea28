#!/bin/sh
# wine_prefix.sh start|stop PREFIX
# start: makes the wine prefix when it is missing (wine itself brings an
# existing one up to date when its own files change) and starts a persistent
# wineserver for it, so that each program's start is warm. stop: ends it.
#
# Wine leaves its server and services running after a command; they must not
# hold this script's output open, or ctest waits for them to end. Their
# output goes to a log beside the prefix, shown when something fails.
set -eu
action=$1
WINEPREFIX=$2
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
log=$WINEPREFIX.log
case $action in
  start)
    : > "$log"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      # Without 32-bit wine, wineboot reports the 32-bit half it cannot set
      # up; the 64-bit prefix the programs need is made all the same.
      wineboot --init </dev/null >>"$log" 2>&1 || true
      # The registry reaches the disk when the server that wineboot started
      # ends.
      wineserver -w </dev/null >>"$log" 2>&1 || true
      if [ ! -f "$WINEPREFIX/system.reg" ]; then
        cat "$log"
        echo "wineboot made no prefix in $WINEPREFIX"
        exit 1
      fi
    fi
    # A server already running for the prefix (an earlier run not stopped) will do.
    wineserver -p </dev/null >>"$log" 2>&1 || true
    # The first start brings up wine's services, so no test pays for it.
    if ! wine cmd /c exit 0 </dev/null >>"$log" 2>&1; then
      cat "$log"
      exit 1
    fi
    ;;
  stop)
    wineserver -k </dev/null >>"$log" 2>&1 || true
    ;;
esac
