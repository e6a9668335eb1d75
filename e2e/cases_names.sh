# End-to-end cases of the entry names a package may hold. Entries whose
# names Windows would turn into a device or a path outside the install
# folder, or would refuse, are passed over by SETUP.EXE and by pkgtool.exe
# extract alike. COM1 and LPT1 of the case's prefix are host files, so that
# a write to either port shows.

E2E_CASES="$E2E_CASES names_windows_refuses_are_passed_over"

# One entry: a 31-byte header and DATA. NAME is a printf format (so \0 and
# \xB9 give those bytes), NAME_LENGTH its length in bytes; the date is
# 1980-01-01, the version empty.
entry() {  # NAME NAME_LENGTH DATA
  local size=${#3}
  printf "\\$(printf '%03o' "$2")"
  { printf "$1"; head -c 12 /dev/zero; } | head -c 12
  printf "\\$(printf '%03o' $((size & 255)))\\$(printf '%03o' $((size >> 8 & 255)))\\000\\000"
  printf '\000\000\041\000'
  head -c 10 /dev/zero
  printf '%s' "$3"
}

# The names, behind the entries of part 3; GOOD.DAT last.
append_refused_names() {  # PART
  {
    entry 'LPT1\0AB' 7 evil-lpt1
    entry 'COM1\0.TXT' 9 evil-com1
    entry 'CON\0X' 5 evil-con
    entry '..\0' 3 evil-up
    entry 'A\001.DAT' 6 evil
    entry 'A<B.DAT' 7 evil
    entry 'A?.DAT' 6 evil
    entry 'COM\xB9' 4 evil
    entry 'LPT\xB3.TXT' 8 evil
    entry 'GOOD.DAT' 8 good
  } >>"$1"
}

case_names_windows_refuses_are_passed_over() {
  local got
  # Entries added behind the checksums' would be refused as damage: part 3
  # is made a part without checksums, as a package built by hand may be.
  strip_checksums "$CASE/setup/DISK3.BIN" 31  # cases_unattended.sh
  append_refused_names "$CASE/setup/DISK3.BIN"
  : >"$CASE/com1.port"
  : >"$CASE/lpt1.port"
  ln -sfn "$CASE/com1.port" "$CASE/prefix/dosdevices/com1"
  ln -sfn "$CASE/lpt1.port" "$CASE/prefix/dosdevices/lpt1"
  start_setup
  walk_to_install
  setup_ends 30 || fail "the setup did not end by itself"
  installer_started_in 'C:\TALLYMAT'
  got=$(cd "$(drive_c)/TALLYMAT" && ls -A | LC_ALL=C sort | tr '\n' ' ')
  [ "$got" = "BIG.DAT GOOD.DAT INSTALL.EXE PART2.DAT README.TXT TMSTART.EXE " ] || fail "C:\\TALLYMAT holds: $got"
  [ "$(cat "$(drive_c)/TALLYMAT/GOOD.DAT" 2>/dev/null)" = good ] || fail "GOOD.DAT was not unpacked"
  # pkgtool extract passes them over too, says so, and fails.
  W "$BUILD/tools/pkgtool.exe" extract 'S:\' 'C:\OUT' >"$CASE/pkgtool.out" 2>"$CASE/pkgtool.err"
  [ $? = 1 ] || fail "pkgtool extract did not exit with 1"
  [ "$(tr -d '\r' <"$CASE/pkgtool.err" | grep -c 'a name the setup passes over')" = 9 ] ||
    fail "pkgtool extract said: $(tr -d '\r' <"$CASE/pkgtool.err" | tr '\n' '/')"
  tr -d '\r' <"$CASE/pkgtool.err" | grep -qF 'LPT1\x00AB: a name the setup passes over' ||
    fail "pkgtool extract did not name LPT1\\x00AB"
  got=$(cd "$(drive_c)/OUT" && ls -A | LC_ALL=C sort | tr '\n' ' ')
  [ "$got" = "BIG.DAT GOOD.DAT INSTALL.EXE PART2.DAT README.TXT TMSTART.EXE " ] || fail "C:\\OUT holds: $got"
  [ -s "$CASE/com1.port" ] && fail "COM1 was written"
  [ -s "$CASE/lpt1.port" ] && fail "LPT1 was written"
  grep -q 'evil-' "$CASE/setup.out" "$CASE/pkgtool.out" && fail "the console was written"
  return 0
}
