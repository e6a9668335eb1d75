# End-to-end cases of the install step over an older installation, and of
# package parts that are gone. The older installation has every file of the
# package, each of other bytes than the package's; whatever stops the
# unpacking, each of its files is afterwards either as it was or the new
# one whole, and the copier's temporary file is gone. (A Cancel at each
# message pump of such an upgrade is tried in the unit tests,
# WizardUpgradeTest: under Wine a click cannot be timed to a given pump.)

E2E_CASES="$E2E_CASES upgrade_on_a_full_disk_keeps_the_old_file upgrade_over_a_read_only_file
  part_gone_before_the_install_step disk1_missing_at_start"

OLD_FILES="TMSTART.EXE README.TXT PART2.DAT BIG.DAT"

# An older installation in the host folder: the marker files, the stand-in
# installer and the package's other files with older contents, each of the
# new one's size but BIG.DAT, when its size is given.
old_installation() {  # FOLDER [BIG.DAT's size]
  local f size
  mkdir -p "$1"
  touch "$1/SCORE.OVR" "$1/DRIM3.EXE"
  cp "$BUILD/e2e/INSTALL.EXE" "$1/INSTALL.EXE"
  for f in $OLD_FILES; do
    size=$(stat -c %s "$ROOT/fixtures/src/$f")
    [ "$f" = BIG.DAT ] && size=${2:-$size}
    head -c "$size" /dev/urandom >"$1/$f"
    cp "$1/$f" "$CASE/old.$f"
  done
}

# Each file of the package in the folder is the old one or the new one,
# and nothing else is there. NEW_FILES: the names that are new.
old_or_new() {  # FOLDER
  local f got
  NEW_FILES=""
  for f in $OLD_FILES; do
    if cmp -s "$1/$f" "$CASE/old.$f"; then :
    elif cmp -s "$1/$f" "$ROOT/fixtures/src/$f"; then NEW_FILES="$NEW_FILES$f "
    else fail "$f is neither the old file nor the new one"
    fi
  done
  got=$(cd "$1" && ls -A | LC_ALL=C sort | tr '\n' ' ')
  [ "$got" = "BIG.DAT DRIM3.EXE INSTALL.EXE PART2.DAT README.TXT SCORE.OVR TMSTART.EXE " ] ||
    fail "the installation holds: $got"
}

# The install step over the older installation in FOLDER stops at a failed
# copy: its box, then each file old or new whole (the ones before the
# failure new), and no installer.
upgrade_fails() {  # FOLDER BOX-TEXT NEW-FILES
  start_setup
  walk_to_install
  box_says "$2"
  PROBE click Error OK
  setup_ends 15 || fail "the setup did not end after OK"
  old_or_new "$1"
  [ "$NEW_FILES" = "$3" ] || fail "new files: $NEW_FILES"
  [ -e "$CASE/install.log" ] && fail "the installer was started after a failed copy"
}

# C:\TALLYMAT is a 1 MB disk holding the older installation, whose BIG.DAT
# is 100 KB: the new one (1.2 MB) does not fit, even in the room of the old.
case_upgrade_on_a_full_disk_keeps_the_old_file() {
  mount_tmpfs "$(drive_c)/TALLYMAT" 1024k || { fail "cannot mount a small tmpfs"; return; }
  old_installation "$(drive_c)/TALLYMAT" 102400
  upgrade_fails "$(drive_c)/TALLYMAT" 'Copying C:\TALLYMAT\BIG.DAT failed.' "TMSTART.EXE README.TXT PART2.DAT "
}

# A read-only README.TXT cannot be replaced: a failed copy, the file kept.
case_upgrade_over_a_read_only_file() {
  map_drive d "$CASE/d"
  old_installation "$CASE/d/TALLYMAT"
  chmod a-w "$CASE/d/TALLYMAT/README.TXT"
  upgrade_fails "$CASE/d/TALLYMAT" 'Copying D:\TALLYMAT\README.TXT failed.' "TMSTART.EXE "
}

# DISK3.BIN is removed while the introduction is shown.
case_part_gone_before_the_install_step() {
  start_setup
  label_is "$INTRO"
  rm "$CASE/setup/DISK3.BIN"
  walk_to_install
  box_says 'File S:\DISK3.BIN not found.'
  PROBE click Error OK
  setup_ends 15 || fail "the setup did not end after OK"
  same_file "$(drive_c)/TALLYMAT/PART2.DAT" "$ROOT/fixtures/src/PART2.DAT"
  [ -e "$(drive_c)/TALLYMAT/BIG.DAT" ] && fail "BIG.DAT was unpacked"
  [ -e "$CASE/install.log" ] && fail "the installer was started without part 3"
}

case_disk1_missing_at_start() {
  rm "$CASE/setup/DISK1.EXE"
  start_setup
  box_says 'File S:\DISK1.EXE not found.'
  PROBE click Error OK
  setup_ends 15 || fail "the setup did not end after OK"
}
