# End-to-end cases of SETUP.EXE's switches: the unattended install (/S) with
# its log (/LOG=PATH) and exit code, the environment files and the
# installation search in it, a damaged entry, a package without checksums,
# and the switches' box (/?). The package of the fixtures is
# built by pkgtool, so its parts carry checksum entries.

E2E_CASES="$E2E_CASES unattended_install_of_the_package unattended_install_into_the_installation_found
  unattended_damaged_entry_fails unattended_package_without_checksums switches_box_and_usage_errors"

# Runs SETUP.EXE with the switches given and waits for its end (60 s at
# most); SETUP_CODE is its exit code, LOG the log's lines without CRs.
run_switches() {  # switches...
  ( cd "$CASE/setup" && WINEPREFIX="$CASE/prefix" \
      TM_INSTALL_LOG="$(winpath "$CASE/install.log")" TM_INSTALL_RELEASE="$(winpath "$CASE/release")" \
      exec timeout 60 wine 'S:\SETUP.EXE' "$@" >"$CASE/setup.out" 2>&1 )
  SETUP_CODE=$?
  LOG=""
  [ -f "$CASE/setup/setup.log" ] && LOG=$(tr -d '\r' <"$CASE/setup/setup.log")
}

logged() {  # a whole line the log must hold
  printf '%s\n' "$LOG" | grep -qxF "$1" || fail "the log lacks \"$1\": $(printf '%s' "$LOG" | tr '\n' '|')"
}

# The log line of a file: its name, size, CRC-32 (as gzip and zlib compute
# it, here by the fixture's own bytes) and result.
file_line() {  # name result
  local src="$ROOT/fixtures/src/$1"
  printf 'FILE %s %s %s %s' "$1" "$(stat -c %s "$src")" "$(crc32_of "$src")" "$2"
}

# CRC-32 of a host file, upper-case hex: the last 8 bytes of a gzip stream
# hold it, little-endian.
crc32_of() {
  gzip -c <"$1" | tail -c 8 | head -c 4 | od -An -tx4 | tr -d ' \n' | tr a-f A-F
}

# Takes the checksum entry out of a part (the entry at the offset given):
# the part as packages were built before they carried checksums.
strip_checksums() {  # part-file offset
  local size
  size=$(od -An -tu4 -j $(($2 + 13)) -N4 "$1" | tr -d ' ')
  { head -c "$2" "$1"; tail -c +$(($2 + 31 + size + 1)) "$1"; } >"$1.new" && mv "$1.new" "$1"
}

# The demo package installed into C:\TALLYMAT, no box met; the environment
# files placed where missing, as the wizard places them.
case_unattended_install_of_the_package() {
  local f sys
  sys="$(drive_c)/windows/system32"
  printf 'setup autoexec\r\n' >"$CASE/setup/autoexec.nt"
  printf 'setup config\r\n' >"$CASE/setup/config.nt"
  rm -f "$sys/autoexec.nt" "$sys/config.nt"
  printf 'kept\r\n' >"$sys/config.nt"
  run_switches /S '/LOG=S:\setup.log'
  [ "$SETUP_CODE" = 0 ] || fail "exit code $SETUP_CODE, expected 0"
  installed_in "$(drive_c)/TALLYMAT"
  installer_started_in 'C:\TALLYMAT'
  cmp -s "$sys/autoexec.nt" "$CASE/setup/autoexec.nt" || fail "autoexec.nt was not copied"
  [ "$(cat "$sys/config.nt")" = "$(printf 'kept\r\n')" ] || fail "config.nt was overwritten"
  logged 'SETUP unattended install from S:\'
  logged 'STEP package in S:\: version 7.42'
  logged 'STEP installation search: none found'
  logged 'STEP environment file c:\windows\system32\autoexec.nt: copied from S:\autoexec.nt'
  logged 'STEP environment file c:\windows\system32\config.nt: there already'
  logged 'STEP install folder C:\TALLYMAT\: made'
  for f in TMSTART.EXE INSTALL.EXE README.TXT PART2.DAT BIG.DAT; do logged "$(file_line $f 'copied, checked')"; done
  logged 'STEP unpacking: done'
  logged 'STEP installer C:\TALLYMAT\INSTALL.EXE: started in C:\TALLYMAT'
  logged 'EXIT 0'
  printf '%s\n' "$LOG" | grep -q '^BOX' && fail "a box was met: $(printf '%s\n' "$LOG" | grep '^BOX')"
}

# An installation on D: (SCORE.OVR and DRIM3.EXE in D:\TALLYMAT) is found
# and installed into, as the wizard does; C:\TALLYMAT is not made.
case_unattended_install_into_the_installation_found() {
  map_drive d "$CASE/d"
  mkdir -p "$CASE/d/TALLYMAT"
  touch "$CASE/d/TALLYMAT/SCORE.OVR" "$CASE/d/TALLYMAT/DRIM3.EXE"
  run_switches /S '/LOG=S:\setup.log'
  [ "$SETUP_CODE" = 0 ] || fail "exit code $SETUP_CODE, expected 0"
  installed_in "$CASE/d/TALLYMAT"
  installer_started_in 'D:\TALLYMAT'
  [ -e "$(drive_c)/TALLYMAT" ] && fail "C:\\TALLYMAT was made"
  logged 'STEP installation search: D:\TALLYMAT\ found'
  logged 'STEP install folder D:\TALLYMAT\: the installation found'
  logged 'EXIT 0'
}

# One byte of BIG.DAT's data (the last bytes of DISK3.BIN) changed: exit
# code 1, the log names the file, BIG.DAT not installed, no installer.
case_unattended_damaged_entry_fails() {
  local part="$CASE/setup/DISK3.BIN" at
  at=$(($(stat -c %s "$part") - 1000))
  printf '\x55' | dd of="$part" bs=1 seek="$at" conv=notrunc 2>/dev/null
  cmp -s "$part" "$ROOT/fixtures/package/DISK3.BIN" && { fail "the byte was already 55"; return; }
  run_switches /S '/LOG=S:\setup.log'
  [ "$SETUP_CODE" = 1 ] || fail "exit code $SETUP_CODE, expected 1"
  printf '%s\n' "$LOG" | grep -q '^FILE BIG.DAT 1228800 [0-9A-F]\{8\} damaged: its data does not match its checksum' ||
    fail "no damaged line for BIG.DAT: $(printf '%s' "$LOG" | tr '\n' '|')"
  logged 'BOX File BIG.DAT is damaged.: OK (the default answer; not shown)'
  logged 'STEP unpacking: failed: File BIG.DAT is damaged.'
  logged 'EXIT 1'
  [ -e "$(drive_c)/TALLYMAT/BIG.DAT" ] && fail "the damaged BIG.DAT was installed"
  [ -e "$(drive_c)/TALLYMAT/~TMSETUP.COPY" ] && fail "the temporary copy was left"
  same_file "$(drive_c)/TALLYMAT/PART2.DAT" "$ROOT/fixtures/src/PART2.DAT"
  sleep 1
  [ -e "$CASE/install.log" ] && fail "the installer was started after a damaged file"
}

# The three parts without their checksum entries install as before.
case_unattended_package_without_checksums() {
  local marker f
  marker=$(grep -obUa etamyllaT "$CASE/setup/DISK1.EXE" | head -n1 | cut -d: -f1)
  strip_checksums "$CASE/setup/DISK1.EXE" $((marker + 71))
  strip_checksums "$CASE/setup/DISK2.BIN" 31
  strip_checksums "$CASE/setup/DISK3.BIN" 31
  grep -qa '~TMSUMS.CRC' "$CASE"/setup/DISK* && fail "a checksum entry is left"
  run_switches /S '/LOG=S:\setup.log'
  [ "$SETUP_CODE" = 0 ] || fail "exit code $SETUP_CODE, expected 0"
  installed_in "$(drive_c)/TALLYMAT"
  installer_started_in 'C:\TALLYMAT'
  for f in TMSTART.EXE INSTALL.EXE README.TXT PART2.DAT BIG.DAT; do logged "$(file_line $f 'copied, unchecked')"; done
  logged 'EXIT 0'
}

# /? shows the switches in a box and ends with 0; a switch not understood
# shows them after the problem and ends with 2, and with /S shows nothing.
case_switches_box_and_usage_errors() {
  local pid
  ( cd "$CASE/setup" && WINEPREFIX="$CASE/prefix" exec wine 'S:\SETUP.EXE' '/?' >/dev/null 2>&1 ) &
  pid=$!
  PROBE wait "$E2E_WINDOW" 30 || fail "no box for /?"
  PROBE dump "$E2E_WINDOW" | tr -d '\r' | grep -qF '/LOG=PATH' || fail "the box does not show /LOG=PATH"
  PROBE click "$E2E_WINDOW" OK
  wait "$pid"
  [ "$?" = 0 ] || fail "/? did not end with 0"
  ( cd "$CASE/setup" && WINEPREFIX="$CASE/prefix" exec wine 'S:\SETUP.EXE' /QUIET >/dev/null 2>&1 ) &
  pid=$!
  PROBE wait "$E2E_WINDOW" 30 || fail "no box for /QUIET"
  PROBE dump "$E2E_WINDOW" | tr -d '\r' | grep -qF 'The switch /QUIET is not known.' || fail "the box does not name /QUIET"
  PROBE click "$E2E_WINDOW" OK
  wait "$pid"
  [ "$?" = 2 ] || fail "a switch not understood did not end with 2"
  run_switches /S /QUIET
  [ "$SETUP_CODE" = 2 ] || fail "/S /QUIET ended with $SETUP_CODE, expected 2"
  [ -e "$(drive_c)/TALLYMAT" ] && fail "something was installed"
}
