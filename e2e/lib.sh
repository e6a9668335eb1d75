# The end-to-end harness: an X server, a booted Wine prefix, fixtures, and
# one fresh sandbox per case. Sourced by e2e/run; cases are in cases.sh.
#
# Layout of a run (ROOT is a fresh temporary folder):
#   ROOT/template       the prefix booted once per run
#   ROOT/fixtures       source files and the package built from them
#   ROOT/cases/NAME     one case: prefix/ (hard-linked copy of the template),
#                       setup/ (drive S:, SETUP.EXE beside the package),
#                       d/, e/ ... (further drives), install.log, release
#
# Inside a case, W runs a Windows program in the case's prefix, PROBE the
# window probe, and SETUP_PID is the wine process of SETUP.EXE once started.

E2E_WINDOW="Tallymate Setup"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

log() { printf '%s\n' "$*" >&2; }

# Host path -> the same path through Wine's drive Z:.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# An X server of its own for the caller (the boot, or one lane of cases):
# every lane gives focus and presses keys, which must not reach another
# lane's windows. Its pid is added to XVFB_PIDS.
start_display() {  # name
  local file="$ROOT/display.$1"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$file" >/dev/null 2>&1 &
  echo $! >>"$ROOT/xvfb.pids"
  for _ in $(seq 50); do
    [ -s "$file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$file")"
}

boot_template() {
  WINEPREFIX="$ROOT/template" wineboot -i >/dev/null 2>&1
  WINEPREFIX="$ROOT/template" wineserver -w
}

# Runs a Windows program in the case's prefix.
W() { WINEPREFIX="$CASE/prefix" wine "$@"; }
PROBE() { W "$BUILD/e2e/probe.exe" "$@"; }

# A fresh sandbox: the template prefix hard-linked (the registry files, which
# Wine rewrites, copied for real), drive S: with SETUP.EXE and the package.
new_case() {
  CASE="$ROOT/cases/$1"
  CASE_START=$SECONDS
  CASE_FAILED=0
  SETUP_PID=""
  MOUNTS=""
  mkdir -p "$CASE/setup"
  cp -al "$ROOT/template" "$CASE/prefix"
  for reg in "$CASE"/prefix/*.reg; do cp --remove-destination "$ROOT/template/$(basename "$reg")" "$reg"; done
  map_drive s "$CASE/setup"
  cp "$ROOT/fixtures/package/"* "$CASE/setup/"
  cp "$BUILD/programs/SETUP.EXE" "$CASE/setup/"
}

map_drive() {  # letter host-folder
  mkdir -p "$2"
  ln -sfn "$2" "$CASE/prefix/dosdevices/$1:"
}

# DRIVE_C host path of C:\ in the case.
drive_c() { printf '%s' "$CASE/prefix/drive_c"; }

# Mounts that the case made, undone when it ends.
mount_tmpfs() {  # folder size
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2" tmpfs "$1" && MOUNTS="$1 $MOUNTS"
}
mount_read_only() {  # folder
  mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" && MOUNTS="$1 $MOUNTS"
}

start_setup() {
  ( cd "$CASE/setup" && WINEPREFIX="$CASE/prefix" \
      TM_INSTALL_LOG="$(winpath "$CASE/install.log")" TM_INSTALL_RELEASE="$(winpath "$CASE/release")" \
      exec wine 'S:\SETUP.EXE' >"$CASE/setup.out" 2>&1 ) &
  SETUP_PID=$!
  PROBE wait "$E2E_WINDOW" 30 || fail "the wizard window did not open"
}

# True once SETUP.EXE has ended (within the seconds given).
setup_ends() {
  local tries=$(( ${1:-15} * 10 ))
  while [ "$tries" -gt 0 ]; do
    kill -0 "$SETUP_PID" 2>/dev/null || { wait "$SETUP_PID" 2>/dev/null; return 0; }
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

end_case() {
  touch "$CASE/release"
  WINEPREFIX="$CASE/prefix" wineserver -k 2>/dev/null
  [ -n "$SETUP_PID" ] && { kill "$SETUP_PID" 2>/dev/null; wait "$SETUP_PID" 2>/dev/null; }
  for m in $MOUNTS; do umount "$m" 2>/dev/null || umount -l "$m"; done
  if [ "$CASE_FAILED" = 0 ]; then
    PASSED=$((PASSED + 1))
    log "PASS $(basename "$CASE") ($((SECONDS - CASE_START)) s)"
    rm -rf "$CASE"
  else
    FAILED=$((FAILED + 1))
    log "FAIL $(basename "$CASE") ($((SECONDS - CASE_START)) s; kept in $CASE)"
  fi
}

# --- checks: each failed check marks the case failed and says why ---

fail() {
  CASE_FAILED=1
  log "  $(basename "$CASE"): $*"
}

label_is() {  # expected Label1 text, with \r for line breaks
  local got
  if ! got=$(PROBE wait-text-is "$E2E_WINDOW" Label1 "$1" 10); then
    fail "Label1 is \"$(printf '%s' "$got" | tr -d '\r')\", expected \"$1\""
  fi
}

# The probe's line of a control: NAME|CLASS|visible|enabled|default|TEXT.
control_line() { PROBE dump "$E2E_WINDOW" | tr -d '\r' | grep "^$1|"; }

control_state_is() {  # name visible enabled
  local line
  line=$(control_line "$1")
  [ "$(printf '%s' "$line" | cut -d'|' -f3,4)" = "$2|$3" ] ||
    fail "$1 is \"$line\", expected visible=$2 enabled=$3"
}

box_says() {  # expected text of the error box
  PROBE wait "Error" 15 || { fail "no error box"; return; }
  PROBE dump "Error" | tr -d '\r' | grep -qF "|$1" || fail "the error box does not say \"$1\": $(PROBE dump Error | tr -d '\r' | tr '\n' ' ')"
}

same_file() {  # host file, expected source: same bytes and modification time
  [ -f "$1" ] || { fail "missing $1"; return; }
  cmp -s "$1" "$2" || fail "$1 differs from $2"
  [ "$(stat -c %Y "$1")" = "$(stat -c %Y "$2")" ] || fail "$1 has another date than $2"
}

installer_started_in() {  # expected folder line of the stand-in's log
  for _ in $(seq 50); do
    [ -s "$CASE/install.log" ] && break
    sleep 0.1
  done
  tr -d '\r' <"$CASE/install.log" 2>/dev/null | grep -qxF "started $1" ||
    fail "INSTALL.EXE was not started in $1 (log: $(cat "$CASE/install.log" 2>/dev/null))"
}

press() {  # xdotool key names, sent to the wizard's X window
  local window
  window=$(xdotool search --name "^$E2E_WINDOW\$" | head -n1)
  [ -n "$window" ] || { fail "no X window for the wizard"; return; }
  xdotool windowfocus --sync "$window"
  xdotool key --delay 150 "$@"
  sleep 0.5
}
