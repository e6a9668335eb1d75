# End-to-end cases of REPAIR.EXE, the interactive database repair, on the
# real Win32 backend. Each case runs the program from drive S: (its current
# folder, which holds CS.CFG and receives SYSTEM.ERR) on databases on drive D:
#
#   D:\TOURNDB\   the working database in tournament mode: player tables and
#                 the tournament tables but TDINFO
#   D:\PLAYER\    the lookup database, and TDINFO
#   D:\DBASE\     the working database when not in tournament mode
#
# The databases are generated, and checked after the run, by dbtool:
# natively when a native build is at hand (E2E_NATIVE, by default the build
# folder "native" beside BUILD), otherwise the Windows build under Wine.
# The boxes are looked at and answered with the helpers of cases_boxes.sh
# (box_key, box_centred), sourced before this file.

E2E_CASES="$E2E_CASES repair_lookup_database repair_escape_at_list_changes_nothing
  repair_no_at_confirmation_changes_nothing repair_working_database_drops_duplicate repair_club_database
  repair_in_place_without_temporary_file"

E2E_NATIVE=${E2E_NATIVE:-$BUILD/../native}

REPAIR_LIST='Select Data Base to repair (reindex) '
REPAIR_CONFIRM='Press ENTER for Yes'
REPAIR_PROGRESS='Repair Data Base'
REPAIR_OK='Press ENTER or Click OK'
REPAIR_DONE='Data Base reindex (repair) completed.'
REPAIR_DAMAGED='Damaged records were found and deleted.  Some players\ror other information may be missing from the data base.'

# dbtool on a folder of drive D: (given as FOLDER, D:\FOLDER under Wine).
dbtool_on() {  # COMMAND FOLDER ARGS...
  local command=$1 folder=$2
  shift 2
  if [ -x "$E2E_NATIVE/tools/dbtool" ]; then
    "$E2E_NATIVE/tools/dbtool" "$command" "$CASE/d/$folder" "$@"
  else
    W "$BUILD/tools/dbtool.exe" "$command" "D:\\$folder" "$@"
  fi
}

# Writes a length-prefixed folder text into CS.CFG.
cfg_text() {  # FILE OFFSET TEXT
  { printf "\\$(printf '%03o' "${#3}")"; printf '%s' "$3"; } |
    dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# CS.CFG in S:\, in tournament mode (1) or not (0): the working folder is
# the tournament folder in tournament mode, else the club database's.
#
#   OFFSET  FIELD
#        0  DatabaseDir     D:\DBASE\
#      118  PlayerDir       D:\PLAYER\
#      181  UseTournamentDb MODE
#      352  TournamentDir   D:\TOURNDB\
#      481  FormatMark      1
write_config() {  # MODE
  local cfg="$CASE/setup/CS.CFG"
  head -c 522 /dev/zero >"$cfg"
  cfg_text "$cfg" 0 'D:\DBASE\'
  cfg_text "$cfg" 118 'D:\PLAYER\'
  cfg_text "$cfg" 352 'D:\TOURNDB\'
  printf "\\00$1" | dd of="$cfg" bs=1 seek=181 conv=notrunc status=none
  printf '\001' | dd of="$cfg" bs=1 seek=481 conv=notrunc status=none
}

# Drive D: with both databases, generated; CS.CFG in tournament mode.
# TDINFO, generated beside the other tournament tables, belongs in the
# player folder.
repair_fixture() {
  map_drive d "$CASE/d"
  write_config 1
  dbtool_on generate TOURNDB 300 --tournament --seed 3 >/dev/null || fail "cannot generate the working database"
  dbtool_on generate PLAYER 10000 --seed 4 >/dev/null || fail "cannot generate the lookup database"
  mv "$CASE"/d/TOURNDB/TDINFO.* "$CASE/d/PLAYER/"
}

# Every file under a host folder with its SHA-256, one line each.
fingerprint() {  # FOLDER
  (cd "$1" && find . -type f | LC_ALL=C sort | xargs -r sha256sum)
}

start_repair() {  # TITLE of the first window
  [ -f "$BUILD/programs/REPAIR.EXE" ] || { fail "$BUILD/programs/REPAIR.EXE is missing"; return; }
  cp "$BUILD/programs/REPAIR.EXE" "$CASE/setup/"
  ( cd "$CASE/setup" && WINEPREFIX="$CASE/prefix" wine 'S:\REPAIR.EXE' >"$CASE/repair.out" 2>&1
    echo $? >"$CASE/repair.rc" ) &
  SETUP_PID=$!
  PROBE wait "$1" 30 || fail "no window \"$1\""
}

repair_ends() {
  setup_ends 20 || { fail "REPAIR.EXE did not end"; return; }
  [ "$(cat "$CASE/repair.rc" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$CASE/repair.rc" 2>/dev/null), expected 0"
  [ -e "$CASE/setup/SYSTEM.ERR" ] && fail "errors were logged: $(tr -d '\r' <"$CASE/setup/SYSTEM.ERR" | tr '\n' '/')"
  return 0
}

# One look at a window: each LINE is a control's "NAME|visible|enabled|
# default|TEXT".
window_holds() {  # TITLE LINE...
  local dump line
  dump=$(PROBE dump "$1" | tr -d '\r' | cut -d'|' -f1,3-)
  shift
  for line in "$@"; do
    printf '%s\n' "$dump" | grep -qxF "$line" || fail "no \"$line\" in: $(printf '%s' "$dump" | tr '\n' ' ')"
  done
}

# The list's buttons and place, then the choice of a row by a click on it
# and Enter.
choose_database() {  # ROW (0 working, 1 lookup)
  window_holds "$REPAIR_LIST" 'OKButton|1|1|1|&OK' 'CanButton|1|1|0|&Cancel' 'HelpBut|0|1|0|&Help'
  box_centred "$REPAIR_LIST"
  PROBE toggle "$REPAIR_LIST" VListBox "$1" || fail "cannot click row $1 of the list"
  sleep 0.3
  box_key "$REPAIR_LIST" Return
}

# Yes (Enter) on the confirmation; the progress window shows the folder
# while the repair runs. The probe that waits for it is started before the
# key, so that a short run is not missed.
confirm_repair() {  # FOLDER the progress window names
  local seen
  PROBE wait-text-is "$REPAIR_PROGRESS" Label1 "Data Base in $1" 40 >/dev/null 2>&1 &
  seen=$!
  PROBE wait "$REPAIR_CONFIRM" 10 || fail "no confirmation box"
  window_holds "$REPAIR_CONFIRM" 'Label1|1|1|0|Confirm repair damaged Data Base (Reindex)' 'YesBut|1|1|1|&Yes' \
    'HelpBut|1|1|0|&Help'
  sleep 0.5
  box_key "$REPAIR_CONFIRM" Return
  wait "$seen" || fail "no progress window \"$REPAIR_PROGRESS\" on \"Data Base in $1\""
}

ok_box_says() {  # TEXT: the next OK box, answered with Enter
  PROBE wait-text-is "$REPAIR_OK" Label1 "$1" 30 >/dev/null || fail "no box \"$1\""
  box_key "$REPAIR_OK" Return
}

no_leftovers() {  # FOLDER: no temporary data file and no damage marker
  local left
  left=$(find "$1" -maxdepth 1 -type f \( -iname '*.TMP' -o -name DBBAD \) -printf '%f ')
  [ -z "$left" ] || fail "left in $1: $left"
}

db_checks() {  # FOLDER of drive D: dbtool finds every file sound
  dbtool_on check "$1" >"$CASE/check.out" 2>&1 ||
    fail "dbtool check $1: $(tr -d '\r' <"$CASE/check.out" | grep -v ' OK ' | head -n 8 | tr '\n' '/')"
}

case_repair_lookup_database() {
  repair_fixture
  rm "$CASE/d/PLAYER/PLAYERN.K1" "$CASE/d/PLAYER/PLAYERN.K3"
  local working
  working=$(fingerprint "$CASE/d/TOURNDB")
  start_repair "$REPAIR_LIST"
  choose_database 1
  confirm_repair 'D:\PLAYER\'
  ok_box_says "$REPAIR_DONE"
  repair_ends
  [ "$(fingerprint "$CASE/d/TOURNDB")" = "$working" ] || fail "the working database changed"
  for f in PLAYERN.K1 PLAYERN.K2 PLAYERN.K3 PLCHANGE.DAT; do
    [ -f "$CASE/d/PLAYER/$f" ] || fail "no $f in the lookup database"
  done
  no_leftovers "$CASE/d/PLAYER"
  db_checks PLAYER
}

case_repair_escape_at_list_changes_nothing() {
  repair_fixture
  local before
  before=$(fingerprint "$CASE/d"; fingerprint "$CASE/setup")
  start_repair "$REPAIR_LIST"
  box_key "$REPAIR_LIST" Escape
  repair_ends
  rm "$CASE/setup/REPAIR.EXE"
  [ "$(fingerprint "$CASE/d"; fingerprint "$CASE/setup")" = "$before" ] || fail "files changed after Escape"
}

case_repair_no_at_confirmation_changes_nothing() {
  repair_fixture
  local before
  before=$(fingerprint "$CASE/d")
  start_repair "$REPAIR_LIST"
  choose_database 0
  PROBE wait "$REPAIR_CONFIRM" 10 || fail "no confirmation box"
  PROBE click "$REPAIR_CONFIRM" NoBut
  repair_ends
  [ "$(fingerprint "$CASE/d")" = "$before" ] || fail "files changed after No"
}

# Slot 2 of PLAYERN.DAT overwritten with slot 1: the same RECORD_NO twice,
# in a key file without duplicates. The copy met second is dropped. The
# tournament tables are rebuilt too (their key files are gone beforehand),
# TDINFO in the player folder.
case_repair_working_database_drops_duplicate() {
  repair_fixture
  local data="$CASE/d/TOURNDB/PLAYERN.DAT" size=330 slots f
  slots=$(( $(stat -c %s "$data") / size ))
  dd if="$data" of="$data" bs=$size skip=1 seek=2 count=1 conv=notrunc status=none
  rm "$CASE"/d/TOURNDB/FTINFO.K? "$CASE"/d/TOURNDB/FOFS.K1 "$CASE"/d/PLAYER/TDINFO.K?
  start_repair "$REPAIR_LIST"
  choose_database 0
  confirm_repair 'D:\TOURNDB\'
  ok_box_says "$REPAIR_DAMAGED"
  ok_box_says "$REPAIR_DONE"
  repair_ends
  [ "$(( $(stat -c %s "$data") / size ))" = $((slots - 1)) ] ||
    fail "PLAYERN.DAT holds $(( $(stat -c %s "$data") / size )) slots, expected $((slots - 1))"
  for f in TOURNDB/FTINFO.K1 TOURNDB/FTINFO.K2 TOURNDB/FOFS.K1 PLAYER/TDINFO.K1 PLAYER/TDINFO.K3; do
    [ -f "$CASE/d/$f" ] || fail "no $f"
  done
  no_leftovers "$CASE/d/TOURNDB"
  db_checks TOURNDB
  db_checks PLAYER
}

# The record size a data file's header states (4 bytes at offset 16).
stored_record_size() {  # FILE
  od -A n -t d4 -j 16 -N 4 "$1" | tr -d ' '
}

# Not in tournament mode: no list, the club database is repaired. It is in
# the oldest record formats, the key files of its tables are gone and the
# damage marker is there; afterwards the files are in the current formats,
# the key files are back and the marker is gone.
case_repair_club_database() {
  map_drive d "$CASE/d"
  write_config 0
  dbtool_on generate DBASE 300 --older --seed 5 >/dev/null || fail "cannot generate the club database"
  local t f
  [ "$(stored_record_size "$CASE/d/DBASE/PLAYERN.DAT")" = 192 ] || fail "PLAYERN.DAT is not in its oldest format"
  for t in PLAYERN PLAYERGR CLUBDEF CLUBGAME ATTEND PERCENT CLUBSANC; do rm "$CASE/d/DBASE/$t".K?; done
  printf 'D:\\DBASE\\DBBAD\r\n' >"$CASE/d/DBASE/DBBAD"
  start_repair "$REPAIR_CONFIRM"
  confirm_repair 'D:\DBASE\'
  ok_box_says "$REPAIR_DONE"
  repair_ends
  for f in PLAYERN.K1 PLAYERN.K3 PLAYERGR.K1 ATTEND.K3 CLUBSANC.K1; do
    [ -f "$CASE/d/DBASE/$f" ] || fail "no $f in the club database"
  done
  for f in PLAYERN.DAT:330 CLUBDEF.DAT:230 CLUBGAME.DAT:322 ATTEND.DAT:64; do
    [ "$(stored_record_size "$CASE/d/DBASE/${f%%:*}")" = "${f#*:}" ] ||
      fail "${f%%:*} stores record size $(stored_record_size "$CASE/d/DBASE/${f%%:*}"), expected ${f#*:}"
  done
  no_leftovers "$CASE/d/DBASE"
  db_checks DBASE
}

# A folder PLAYERN.TMP stands where the temporary data file would be made:
# the box says so and PLAYERN is rebuilt in place, keeping its old record
# size and its slots; the other tables are rebuilt as usual.
case_repair_in_place_without_temporary_file() {
  map_drive d "$CASE/d"
  write_config 0
  dbtool_on generate DBASE 300 --older --seed 6 >/dev/null || fail "cannot generate the club database"
  local data="$CASE/d/DBASE/PLAYERN.DAT" bytes
  bytes=$(stat -c %s "$data")
  mkdir "$CASE/d/DBASE/PLAYERN.TMP"
  rm "$CASE"/d/DBASE/PLAYERN.K?
  start_repair "$REPAIR_CONFIRM"
  confirm_repair 'D:\DBASE\'
  ok_box_says 'Cannot create temporary file PLAYERN.TMP\rData base will not be compacted'
  ok_box_says "$REPAIR_DONE"
  repair_ends
  [ "$(stored_record_size "$data")" = 192 ] || fail "PLAYERN.DAT stores record size $(stored_record_size "$data"), expected 192"
  [ "$(stat -c %s "$data")" = "$bytes" ] || fail "PLAYERN.DAT has $(stat -c %s "$data") bytes, expected $bytes"
  [ "$(stored_record_size "$CASE/d/DBASE/CLUBGAME.DAT")" = 322 ] || fail "CLUBGAME.DAT was not brought to its current size"
  [ -f "$CASE/d/DBASE/PLAYERN.K2" ] || fail "no PLAYERN.K2"
  no_leftovers "$CASE/d/DBASE"
  db_checks DBASE
}
