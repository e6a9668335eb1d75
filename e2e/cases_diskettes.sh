# End-to-end cases of the install diskettes. Drive A: is a tmpfs mounted for
# the case: 1440k is a 1.44 MB diskette, 720k one of the wrong density, and
# no A: at all is a drive without a diskette. A diskette is swapped the way
# a user swaps it: what was written is moved off, and the same drive holds
# an empty diskette again.

DISK_START='3 empty diskettes are required.\r\rInsert empty floppy disk 1 and click on Next to continue.'
INSERT2='Insert empty floppy disk 2 and click on Next to continue.'
INSERT3='Insert empty floppy disk 3 and click on Next to continue.'
CREATED='Full installation disks for Tallymate 7.42\rhave been created.  Take the 3 disks to any computer,\rinsert disk 1 and enter A:\INSTALL at the DOS prompt,\ror if using Windows: Click on Start, then Run and\renter A:\INSTALL and click on OK.'
NOT_EMPTY='Floppy drive A: is not empty.  Do you want to\rdelete ALL files from diskette and continue?'

# Drive A: on a fresh medium of the given size ("" for no drive at all).
insert_diskette() {
  rm -f "$CASE/prefix/dosdevices/a:" "$CASE/prefix/dosdevices/a::"
  [ -n "$1" ] || return 0
  mount_tmpfs "$CASE/a" "$1" || { fail "cannot mount a tmpfs as A:"; return 1; }
  map_drive a "$CASE/a"
}

# Takes the written diskette out (into $CASE/diskN) and leaves A: empty.
swap_diskette() {  # n
  mkdir -p "$CASE/disk$1"
  cp -a "$CASE/a/." "$CASE/disk$1/"
  find "$CASE/a" -mindepth 1 -delete
}

# Next from the choices page, with the diskette item checked and the install
# item as asked (1 checked, 0 not).
to_disk_start() {  # install
  start_setup
  label_is "$INTRO"
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CHOICES"
  PROBE toggle "$E2E_WINDOW" CheckListBox1 0
  [ "$1" = 1 ] || PROBE toggle "$E2E_WINDOW" CheckListBox1 1
  sleep 0.5
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$DISK_START"
}

# A written diskette: exactly DISKn and the files of part n, each the same
# bytes and date as its source and not read-only.
diskette_holds() {  # folder n files...
  local folder=$1 n=$2 f src="$ROOT/fixtures/src" want got
  shift 2
  [ "$(cat "$folder/DISK$n" 2>/dev/null)" = "7.42" ] || fail "DISK$n does not hold 7.42"
  for f in "$@"; do
    same_file "$folder/$f" "$src/$f"
    [ "$(( $(stat -c '%#a' "$folder/$f" 2>/dev/null || echo 0) & 0200 ))" != 0 ] || fail "$f is read-only"
  done
  want=$(printf '%s\n' "DISK$n" "$@" | sort)
  got=$(cd "$folder" && find . -mindepth 1 | sed 's|^\./||' | sort)
  [ "$got" = "$want" ] || fail "diskette $n holds: $(echo $got)"
}

# Diskettes 1 and 2 written and taken out; diskette 3 is next.
write_first_two() {
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$INSERT2"
  swap_diskette 1
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$INSERT3"
  swap_diskette 2
}

# Diskettes 1 to 3, each on an empty medium, and what each holds.
write_three() {
  write_first_two
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CREATED"
  swap_diskette 3
  diskette_holds "$CASE/disk1" 1 TMSTART.EXE INSTALL.EXE README.TXT
  diskette_holds "$CASE/disk2" 2 PART2.DAT
  diskette_holds "$CASE/disk3" 3 BIG.DAT
}

case_diskettes_only_then_finish() {
  insert_diskette 1440k || return
  to_disk_start 0
  control_state_is BackBut 1 1
  write_three
  [ "$(cat "$CASE/setup/DISK" 2>/dev/null)" = "7.42" ] || fail "no identification file DISK in the current folder"
  control_line NextBut | grep -q '|&Finish$' || fail "Next does not read &Finish: $(control_line NextBut)"
  control_state_is CanBut 0 1
  control_state_is BackBut 0 1
  PROBE click "$E2E_WINDOW" NextBut
  setup_ends 15 || fail "Finish did not end the setup"
  [ -e "$(drive_c)/TALLYMAT" ] && fail "something was installed"
  [ -e "$CASE/install.log" ] && fail "the installer was started"
}

case_diskettes_then_install() {
  insert_diskette 1440k || return
  to_disk_start 1
  write_three
  control_line NextBut | grep -q '|&Next >$' || fail "Next does not read &Next >: $(control_line NextBut)"
  control_state_is CanBut 1 1
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CONFIRM"
  control_state_is BackBut 0 1
  PROBE click "$E2E_WINDOW" NextBut
  setup_ends 30 || fail "the setup did not end by itself"
  installed_in "$(drive_c)/TALLYMAT"
  installer_started_in 'C:\TALLYMAT'
}

case_diskette_wiped_after_yes() {
  insert_diskette 1440k || return
  printf 'old\r\n' >"$CASE/a/OLD.TXT"
  chmod a-w "$CASE/a/OLD.TXT"
  mkdir -p "$CASE/a/X/Y"
  printf 'deep\r\n' >"$CASE/a/X/Y/F.TXT"
  to_disk_start 0
  PROBE click "$E2E_WINDOW" NextBut
  box_says "$NOT_EMPTY"
  PROBE click Error Yes
  label_is "$INSERT2"
  diskette_holds "$CASE/a" 1 TMSTART.EXE INSTALL.EXE README.TXT
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "Cancel did not end the setup"
}

case_diskette_answer_no() {
  insert_diskette 1440k || return
  printf 'old\r\n' >"$CASE/a/OLD.TXT"
  to_disk_start 0
  PROBE click "$E2E_WINDOW" NextBut
  box_says "$NOT_EMPTY"
  PROBE click Error No
  PROBE gone Error 10 || fail "the question stayed open"
  label_is "$DISK_START"
  control_state_is NextBut 1 1
  [ "$(ls "$CASE/a")" = OLD.TXT ] || fail "the diskette was changed: $(ls "$CASE/a")"
  PROBE click "$E2E_WINDOW" NextBut  # asks again for the same diskette
  box_says "$NOT_EMPTY"
  PROBE click Error No
  PROBE gone Error 10 || fail "the question stayed open"
  [ "$(ls "$CASE/a")" = OLD.TXT ] || fail "the diskette was changed: $(ls "$CASE/a")"
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "Cancel did not end the setup"
}

case_diskette_wrong_density() {
  insert_diskette 720k || return
  to_disk_start 0
  PROBE click "$E2E_WINDOW" NextBut
  box_says 'Floppy drive A: is the wrong density.\rA 3-1/2" 1.4Meg disk is required.'
  PROBE click Error OK
  label_is "$DISK_START"
  control_state_is NextBut 1 1
  [ -z "$(ls -A "$CASE/a")" ] || fail "the diskette was written: $(ls "$CASE/a")"
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "Cancel did not end the setup"
}

case_diskette_missing() {
  insert_diskette "" || return
  to_disk_start 0
  PROBE click "$E2E_WINDOW" NextBut
  box_says 'Floppy drive A: does not have a diskette.'
  PROBE click Error OK
  label_is "$DISK_START"
  control_state_is NextBut 1 1
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "Cancel did not end the setup"
}

# Part 3 (BIG.DAT, 1.2 MB) meets a diskette with less room: a file that a
# process keeps open after it was deleted holds 400 KB of the medium. Both
# items are checked, so that Next after the failure would lead on to the
# installation: nothing is shown or installed any more.
case_diskette_part_does_not_fit() {
  local holder got
  insert_diskette 1440k || return
  to_disk_start 1
  write_first_two
  ( exec 7>"$CASE/a/HOLD"; head -c 409600 /dev/zero >&7; rm "$CASE/a/HOLD"; exec sleep 300 ) &
  holder=$!
  sleep 0.5
  PROBE click "$E2E_WINDOW" NextBut
  box_says 'Copying A:\BIG.DAT failed.'
  PROBE click Error OK
  PROBE gone Error 10 || fail "the failure box stayed open"
  [ -e "$CASE/a/BIG.DAT" ] && fail "the partial BIG.DAT was left"
  got=$(PROBE text "$E2E_WINDOW" Label1 | tr -d '\r')
  [ "$got" = "$CREATED" ] && fail "the diskettes were announced as created"
  PROBE click "$E2E_WINDOW" NextBut
  sleep 0.5
  PROBE click "$E2E_WINDOW" NextBut
  sleep 1
  [ "$(PROBE text "$E2E_WINDOW" Label1 | tr -d '\r')" = "$got" ] || fail "a step was shown after the failure"
  [ -e "$(drive_c)/TALLYMAT" ] && fail "the installation went on after the failure"
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "Cancel did not end the setup"
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
}

# Added once, however often this file is read.
case " $E2E_CASES " in
  *" diskettes_only_then_finish "*) ;;
  *) E2E_CASES="$E2E_CASES diskettes_only_then_finish diskettes_then_install diskette_wiped_after_yes
       diskette_answer_no diskette_wrong_density diskette_missing diskette_part_does_not_fit" ;;
esac
