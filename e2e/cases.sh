# The end-to-end cases. Each case is a function case_NAME, run in a fresh
# sandbox (new_case) and closed by end_case; see docs/e2e.md.
#
# The package (fixtures): TMSTART.EXE leads DISK1.EXE (120 KB); part 1 holds
# INSTALL.EXE (the stand-in) and README.TXT, part 2 PART2.DAT, part 3 BIG.DAT
# (1.2 MB). Every source file is dated 2024-03-05 10:20:30.

INTRO='This procedure will do any of the following:\r\r1.  Create diskettes to install Tallymate 7.42\r    on any other computer.\r\r2.  Begin the installation of Tallymate 7.42\r    on this computer.\r\rClick on Next to continue.'
CHOICES='Check what you want to do below.\r\rIf "Create Tallymate install diskettes" is checked,\r3 empty 3-1/2" floppy diskettes are required.'
CONFIRM='Click on Next to install Tallymate version 7.42'

make_fixtures() {
  local src="$ROOT/fixtures/src" pkg="$ROOT/fixtures/package"
  mkdir -p "$src" "$pkg"
  cp "$BUILD/e2e/INSTALL.EXE" "$src/INSTALL.EXE"
  head -c 122880 /dev/urandom >"$src/TMSTART.EXE"
  printf 'Tallymate sample\r\n' >"$src/README.TXT"
  head -c 51200 /dev/urandom >"$src/PART2.DAT"
  head -c 1228800 /dev/urandom >"$src/BIG.DAT"
  touch -d '2024-03-05 10:20:30' "$src"/*
  WINEPREFIX="$ROOT/template" wine "$BUILD/tools/pkgtool.exe" build --version 7.42 \
    --lead "$(winpath "$src/TMSTART.EXE")" --out "$(winpath "$pkg")" \
    --part PART2.DAT=2 --part BIG.DAT=3 \
    "$(winpath "$src/INSTALL.EXE")" "$(winpath "$src/README.TXT")" \
    "$(winpath "$src/PART2.DAT")" "$(winpath "$src/BIG.DAT")" >/dev/null
  WINEPREFIX="$ROOT/template" wineserver -w
  [ -f "$pkg/DISK3.BIN" ]
}

# Next three times with the install item checked, as the user does it.
walk_to_install() {
  label_is "$INTRO"
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CHOICES"
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CONFIRM"
  PROBE click "$E2E_WINDOW" NextBut
}

installed_in() {  # host folder of the install folder
  local src="$ROOT/fixtures/src" f
  for f in TMSTART.EXE INSTALL.EXE README.TXT PART2.DAT BIG.DAT; do same_file "$1/$f" "$src/$f"; done
}

case_install_without_installation() {
  start_setup
  control_state_is BackBut 0 1
  control_state_is CheckListBox1 0 1
  PROBE dump "$E2E_WINDOW" | tr -d '\r' | grep -q '^NextBut|Button|1|1|1|&Next >$' || fail "NextBut is not the default button"
  walk_to_install
  setup_ends 30 || fail "the setup did not end by itself"
  installed_in "$(drive_c)/TALLYMAT"
  installer_started_in 'C:\TALLYMAT'
  # The setup ended while the installer was still waiting for its release.
  grep -q '^ended' "$CASE/install.log" && fail "the setup waited for the installer"
}

case_installation_on_d_and_e() {
  local d e
  for d in d e; do
    map_drive "$d" "$CASE/$d"
    mkdir -p "$CASE/$d/TALLYMAT"
    touch "$CASE/$d/TALLYMAT/SCORE.OVR" "$CASE/$d/TALLYMAT/DRIM3.EXE"
  done
  start_setup
  walk_to_install
  setup_ends 30 || fail "the setup did not end by itself"
  installed_in "$CASE/d/TALLYMAT"
  [ -e "$CASE/e/TALLYMAT/BIG.DAT" ] && fail "E: was written"
  [ -e "$(drive_c)/TALLYMAT" ] && fail "C:\\TALLYMAT was made"
  installer_started_in 'D:\TALLYMAT'
}

case_folder_without_drim3_does_not_count() {
  map_drive d "$CASE/d"
  mkdir -p "$CASE/d/TALLYMAT"
  touch "$CASE/d/TALLYMAT/SCORE.OVR"
  start_setup
  walk_to_install
  setup_ends 30 || fail "the setup did not end by itself"
  installed_in "$(drive_c)/TALLYMAT"
  [ -e "$CASE/d/TALLYMAT/BIG.DAT" ] && fail "D: was written"
  installer_started_in 'C:\TALLYMAT'
}

case_disk2_missing() {
  rm "$CASE/setup/DISK2.BIN"
  start_setup
  box_says 'File S:\DISK2.BIN not found.'
  PROBE click Error OK
  setup_ends 15 || fail "the setup did not end after OK"
}

case_disk3_of_another_version() {
  printf '7.41' | dd of="$CASE/setup/DISK3.BIN" bs=1 seek=23 conv=notrunc 2>/dev/null
  start_setup
  box_says 'File S:\DISK3.BIN is invalid.'
  PROBE click Error OK
  setup_ends 15 || fail "the setup did not end after OK"
}

case_only_install_back_leads_to_introduction() {
  start_setup
  label_is "$INTRO"
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CHOICES"
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CONFIRM"
  control_state_is BackBut 1 1
  PROBE click "$E2E_WINDOW" BackBut
  label_is "$INTRO"
  control_state_is BackBut 0 1
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "Cancel did not end the setup"
  [ -e "$(drive_c)/TALLYMAT" ] && fail "something was installed"
}

case_neither_item_checked_disables_next() {
  start_setup
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CHOICES"
  PROBE toggle "$E2E_WINDOW" CheckListBox1 1
  sleep 0.5
  PROBE dump "$E2E_WINDOW" | tr -d '\r' | grep -qx '  \[ \] Install Tallymate on this computer' || fail "the install item is still checked"
  control_state_is NextBut 1 0
  press Return
  label_is "$CHOICES"
  PROBE toggle "$E2E_WINDOW" CheckListBox1 1
  sleep 0.5
  control_state_is NextBut 1 1
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "Cancel did not end the setup"
}

case_enter_walks_and_escape_ends() {
  start_setup
  label_is "$INTRO"
  press Return
  label_is "$CHOICES"
  press Return
  label_is "$CONFIRM"
  press Escape
  setup_ends 15 || fail "Escape did not end the setup"
  [ -e "$(drive_c)/TALLYMAT" ] && fail "something was installed"
}

case_space_toggles_and_enter_goes_on() {
  start_setup
  press Return
  label_is "$CHOICES"
  press Tab space        # to the list; toggles the first item
  PROBE dump "$E2E_WINDOW" | tr -d '\r' | grep -qx '  \[x\] Create Tallymate install diskettes' || fail "Space did not check the diskette item"
  press space
  press Return
  label_is "$CONFIRM"
  press Escape
  setup_ends 15 || fail "Escape did not end the setup"
}

# Cancel is clicked while Next's click is handled: it waits in the queue and
# runs at the first pump of the copy, in the middle of TMSTART.EXE (30
# chunks), the first file. An installation on D: holds an INSTALL.EXE.
case_cancel_during_unpacking() {
  map_drive d "$CASE/d"
  mkdir -p "$CASE/d/TALLYMAT"
  touch "$CASE/d/TALLYMAT/SCORE.OVR" "$CASE/d/TALLYMAT/DRIM3.EXE"
  cp "$BUILD/e2e/INSTALL.EXE" "$CASE/d/TALLYMAT/INSTALL.EXE"
  start_setup
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CHOICES"
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CONFIRM"
  PROBE click "$E2E_WINDOW" NextBut CanBut
  setup_ends 30 || fail "the setup did not end after Cancel"
  [ -e "$CASE/d/TALLYMAT/TMSTART.EXE" ] && fail "the partial TMSTART.EXE was left"
  [ -e "$CASE/d/TALLYMAT/BIG.DAT" ] && fail "unpacking went on after Cancel"
  installer_started_in 'D:\TALLYMAT'
}

case_environment_files_only_where_missing() {
  local sys
  sys="$(drive_c)/windows/system32"
  printf 'setup autoexec\r\n' >"$CASE/setup/autoexec.nt"
  printf 'setup config\r\n' >"$CASE/setup/config.nt"
  rm -f "$sys/autoexec.nt" "$sys/config.nt"
  printf 'kept\r\n' >"$sys/config.nt"
  start_setup
  label_is "$INTRO"
  sleep 1
  cmp -s "$sys/autoexec.nt" "$CASE/setup/autoexec.nt" || fail "autoexec.nt was not copied"
  [ "$(cat "$sys/config.nt")" = "$(printf 'kept\r\n')" ] || fail "config.nt was overwritten"
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "Cancel did not end the setup"
}

case_unwritable_system_folder() {
  local sys
  sys="$(drive_c)/windows/system32"
  printf 'setup autoexec\r\n' >"$CASE/setup/autoexec.nt"
  rm -f "$sys/autoexec.nt" "$sys/config.nt"
  # The hard-linked copy must not share the template's folder inode: the
  # bind mount is made on the case's own folder.
  mount_read_only "$sys" || { fail "cannot mount read-only"; return; }
  start_setup
  box_says 'Copying c:\windows\system32\autoexec.nt failed.'
  PROBE click Error OK
  label_is "$INTRO"
  PROBE click "$E2E_WINDOW" NextBut
  label_is "$CHOICES"
  control_state_is CheckListBox1 1 1
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "Cancel did not end the setup"
}

case_disk_full_during_unpacking() {
  mount_tmpfs "$(drive_c)/TALLYMAT" 256k || { fail "cannot mount a small tmpfs"; return; }
  start_setup
  walk_to_install
  box_says 'Copying C:\TALLYMAT\BIG.DAT failed.'
  PROBE click Error OK
  setup_ends 15 || fail "the setup did not end after OK"
  [ -e "$(drive_c)/TALLYMAT/BIG.DAT" ] && fail "the partial BIG.DAT was left"
  [ -e "$CASE/install.log" ] && fail "the installer was started after a failed copy"
}

E2E_CASES="install_without_installation installation_on_d_and_e folder_without_drim3_does_not_count
  disk2_missing disk3_of_another_version only_install_back_leads_to_introduction
  neither_item_checked_disables_next enter_walks_and_escape_ends space_toggles_and_enter_goes_on
  cancel_during_unpacking environment_files_only_where_missing unwritable_system_folder
  disk_full_during_unpacking"
