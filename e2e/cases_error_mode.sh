# End-to-end cases of the system's error mode of SETUP.EXE and REPAIR.EXE.
#
# On Windows a program that probes an empty card reader or DVD drive with
# the default error mode gets the system's "There is no disk in the drive"
# box; the programs set the quiet mode (SEM_FAILCRITICALERRORS |
# SEM_NOOPENFILEERRORBOX, 0x8001) first, and start the installer with
# CREATE_DEFAULT_ERROR_MODE (0x04000000) so that it has the default again.
# Wine shows no such box and hands no error mode on to a started program,
# so the cases read what the programs ask of the system: Wine's relay trace
# of the calls named in TRACED, one line per call, "Call DLL.NAME(ARGS)".

E2E_CASES="$E2E_CASES error_mode_of_setup_and_installer error_mode_of_repair"

TRACED='kernel32.SetErrorMode;kernelbase.SetErrorMode;kernel32.CreateFileA;kernelbase.CreateFileA;kernel32.SetCurrentDirectoryA;kernelbase.SetCurrentDirectoryA;kernel32.GetFileAttributesA;kernelbase.GetFileAttributesA;kernel32.CreateProcessA;kernel32.CreateProcessW;kernelbase.CreateProcessA;kernelbase.CreateProcessW'

# Starts PROGRAM from S: (copied there from the build) with the relay trace
# of TRACED in $CASE/trace, and waits for its first window. Its exit code
# goes to $CASE/exit.rc.
start_traced() {  # PROGRAM TITLE
  # The prefix's registry names the calls to trace; no Wine process of the
  # case runs yet, so its file can be added to.
  printf '\n[Software\\\\Wine\\\\Debug] 1700000000\n"RelayInclude"="%s"\n' "$TRACED" >>"$CASE/prefix/user.reg"
  [ -f "$CASE/setup/$1" ] || cp "$BUILD/programs/$1" "$CASE/setup/"
  ( cd "$CASE/setup" && WINEPREFIX="$CASE/prefix" WINEDEBUG=+relay \
      TM_INSTALL_LOG="$(winpath "$CASE/install.log")" TM_INSTALL_RELEASE="$(winpath "$CASE/release")" \
      wine "S:\\$1" >"$CASE/setup.out" 2>"$CASE/trace"
    echo $? >"$CASE/exit.rc" ) &
  SETUP_PID=$!
  PROBE wait "$2" 30 || fail "no window \"$2\""
}

# The traced calls of the program, "NAME(ARGS)" one a line, in the order it
# made them. Its thread is the one that reads CS.CFG, as both programs do
# at start: the prefix's own programs, which may start beside it with the
# same trace, never do.
traced_calls() {
  local thread
  thread=$(sed -n 's/^\([0-9a-f]*\):Call [A-Za-z0-9_]*\.CreateFileA([^"]*"CS\.CFG".*/\1/p' "$CASE/trace" | head -n1)
  [ -n "$thread" ] || { fail "the program was not seen reading CS.CFG"; return; }
  sed -n "s/^$thread:Call [A-Za-z0-9_]*\\.\\([A-Za-z]*([^)]*)\\).*/\\1/p" "$CASE/trace"
}

# The first traced call sets the quiet mode: no drive or file was probed
# before it.
quiet_before_any_probe() {
  local first
  first=$(traced_calls | head -n1)
  [ "$first" = 'SetErrorMode(00008001)' ] || fail "the first call is \"$first\", not SetErrorMode(00008001)"
  traced_calls | grep '^SetErrorMode(' | grep -qv '^SetErrorMode(00008001)$' &&
    fail "the error mode was set again: $(traced_calls | grep '^SetErrorMode(' | tr '\n' ' ')"
}

case_error_mode_of_setup_and_installer() {
  local call flags
  start_traced SETUP.EXE "$E2E_WINDOW"
  walk_to_install
  setup_ends 30 || fail "the setup did not end by itself"
  installer_started_in 'C:\TALLYMAT'
  quiet_before_any_probe
  traced_calls | grep -q '^SetCurrentDirectoryA(.*"D:\\\\TALLYMAT")' || fail "the drives were not seen probed"
  # Whichever thread of the setup started it.
  call=$(sed -n 's/^[0-9a-f]*:Call [A-Za-z0-9_]*\.\(CreateProcess[AW](.*INSTALL\.EXE.*)\) ret=.*/\1/p' "$CASE/trace" |
    head -n1)
  [ -n "$call" ] || { fail "no CreateProcess call for INSTALL.EXE: $(grep -c CreateProcess "$CASE/trace") others"; return; }
  flags=$(printf '%s' "$call" | sed 's/\\"//g; s/"[^"]*"//g' | cut -d, -f6)
  [ $(( 0x$flags & 0x04000000 )) != 0 ] || fail "INSTALL.EXE was started without CREATE_DEFAULT_ERROR_MODE: $call"
}

case_error_mode_of_repair() {
  write_config 0
  start_traced REPAIR.EXE "$REPAIR_CONFIRM"
  PROBE click "$REPAIR_CONFIRM" NoBut
  setup_ends 20 || fail "REPAIR.EXE did not end"
  [ "$(cat "$CASE/exit.rc" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$CASE/exit.rc" 2>/dev/null), expected 0"
  quiet_before_any_probe
}
