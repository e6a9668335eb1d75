# End-to-end cases of the suite's message boxes on the real Win32 backend,
# shown by e2e/box_driver.exe (see its header for the kinds of box). The
# driver runs from drive S: (its folder receives SYSTEM.ERR) and prints one
# line per answered box into driver.out; its exit code goes to driver.rc.
# Each kind of box is also checked on its window style, its owner and its
# size, with styles_are of cases_styles.sh.

E2E_CASES="$E2E_CASES box_ok_enter box_ok_escape box_ok_cancel_after_cancel box_yes_no_escape_with_help
  box_no_yes_enter box_report_without_file box_report_offers_repair box_report_of_a_full_disk"

start_driver() {  # TITLE ARGS... : starts the driver and waits for its box
  local title=$1
  shift
  cp "$BUILD/e2e/box_driver.exe" "$CASE/setup/"
  ( cd "$CASE/setup" && WINEPREFIX="$CASE/prefix" wine 'S:\box_driver.exe' "$@" >"$CASE/driver.out" 2>&1
    echo $? >"$CASE/driver.rc" ) &
  SETUP_PID=$!
  PROBE wait "$title" 30 || fail "no box \"$title\""
}

x_window() {  # TITLE: the X window of the box (xdotool takes a pattern)
  xdotool search --name "^$(printf '%s' "$1" | sed 's/[][\\.*^$()+?{}|]/\\&/g')\$" | head -n1
}

box_key() {  # TITLE KEY: a real key press in the box
  local window
  window=$(x_window "$1")
  [ -n "$window" ] || { fail "no X window for \"$1\""; return; }
  xdotool windowfocus --sync "$window"
  xdotool key "$2"
  sleep 0.5
}

box_line_is() {  # TITLE CONTROL "visible|enabled|default|TEXT"
  local line
  line=$(PROBE dump "$1" | tr -d '\r' | grep "^$2|" | cut -d'|' -f3-)
  [ "$line" = "$3" ] || fail "$2 is \"$line\", expected \"$3\""
}

# The box stands in the centre cell of the 1024 x 768 screen: its client
# area (the X window, as Wine draws no title bar without a window manager)
# is centred across, and lies below the middle by no more than a title bar.
box_centred() {  # TITLE
  local window x y
  window=$(x_window "$1")
  eval "$(xdotool getwindowgeometry --shell "$window" | tr -d ' ')"
  x=$((X + WIDTH / 2)); y=$((Y + HEIGHT / 2))
  [ "$x" -ge 509 ] && [ "$x" -le 513 ] || fail "box centre at x=$x, expected 511"
  [ "$y" -ge 384 ] && [ "$y" -le 420 ] || fail "box centre at y=$y, expected 384 to 420"
}

driver_said() {  # the driver's whole output, lines separated by "; "
  local got
  setup_ends 15 || fail "the driver did not end"
  got=$(tr -d '\r' <"$CASE/driver.out" | paste -sd';' | sed 's/;/; /g')
  [ "$got" = "$1" ] || fail "the driver said \"$got\", expected \"$1\""
  [ "$(cat "$CASE/driver.rc" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$CASE/driver.rc" 2>/dev/null), expected 0"
}

log_holds() {  # TEXT: a line of S:\SYSTEM.ERR, without its time stamp
  tr -d '\r' <"$CASE/setup/SYSTEM.ERR" 2>/dev/null | sed -E 's#^[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2} #<stamp>#' |
    grep -qxF "$1" || fail "SYSTEM.ERR lacks \"$1\": $(tr -d '\r' <"$CASE/setup/SYSTEM.ERR" 2>/dev/null | tr '\n' '/')"
}

OK_TITLE='Press ENTER or Click OK'
OK_CANCEL_TITLE='Press ENTER (OK) or ESC (Cancel)'

case_box_ok_enter() {
  start_driver "$OK_TITLE" ok 'The data base is up to date.'
  box_line_is "$OK_TITLE" Label1 '1|1|0|The data base is up to date.'
  box_line_is "$OK_TITLE" NoBut '1|1|1|&OK'
  box_line_is "$OK_TITLE" YesBut '0|1|0|&Yes'
  box_line_is "$OK_TITLE" CanButton '0|1|0|&Cancel'
  box_line_is "$OK_TITLE" HelpBut '0|1|0|&Help'
  box_centred "$OK_TITLE"
  # One line: 277 wide outside, 110 high inside.
  styles_are "$OK_TITLE" "$DIALOG_STYLE" 'close=none' 'owner=-' 'window=277x*' 'client=*x110'
  box_key "$OK_TITLE" Return
  driver_said 'answer=0 cancelled=0 yes-flag=0 cancel-flag=0'
}

case_box_ok_escape() {
  start_driver "$OK_TITLE" beep-ok 'Location Q:\DATA not found.'
  styles_are "$OK_TITLE" "$DIALOG_STYLE" 'close=none' 'owner=-' 'window=277x*' 'client=*x110'
  box_key "$OK_TITLE" Escape
  # Escape presses the OK button: nothing is cancelled.
  driver_said 'answer=0 cancelled=0 yes-flag=0 cancel-flag=0'
}

case_box_ok_cancel_after_cancel() {
  start_driver "$OK_CANCEL_TITLE" ok-cancel-twice
  box_line_is "$OK_CANCEL_TITLE" Label1 '1|1|0|First question'
  box_line_is "$OK_CANCEL_TITLE" YesBut '1|1|1|&OK'
  box_line_is "$OK_CANCEL_TITLE" NoBut '0|1|0|&No'
  box_line_is "$OK_CANCEL_TITLE" CanButton '1|1|0|&Cancel'
  styles_are "$OK_CANCEL_TITLE" "$DIALOG_STYLE" 'close=none' 'owner=-' 'client=*x110'
  box_key "$OK_CANCEL_TITLE" Escape
  PROBE wait-text "$OK_CANCEL_TITLE" Label1 'Second question' 10 || fail "no second box"
  box_key "$OK_CANCEL_TITLE" Return
  driver_said 'answer=0 cancelled=1 yes-flag=0 cancel-flag=1; answer=1 cancelled=0 yes-flag=1 cancel-flag=0'
}

case_box_yes_no_escape_with_help() {
  local title='Press ENTER for Yes'
  start_driver "$title" yes-no 'Confirm repair damaged Data Base (Reindex)|of the player data base' 67
  box_line_is "$title" Label1 '1|1|0|Confirm repair damaged Data Base (Reindex)\rof the player data base'
  box_line_is "$title" YesBut '1|1|1|&Yes'
  box_line_is "$title" NoBut '1|1|0|&No'
  box_line_is "$title" CanButton '1|1|0|&Cancel'
  box_line_is "$title" HelpBut '1|1|0|&Help'
  box_centred "$title"
  # Two lines stay 110 high inside.
  styles_are "$title" "$DIALOG_STYLE" 'close=none' 'owner=-' 'client=*x110'
  box_key "$title" Escape
  driver_said 'answer=0 cancelled=1 yes-flag=0 cancel-flag=1'
}

case_box_no_yes_enter() {
  local title='Press ENTER for No'
  start_driver "$title" no-yes 'Delete the group?'
  box_line_is "$title" NoBut '1|1|1|&No'
  box_line_is "$title" YesBut '1|1|0|&Yes'
  box_line_is "$title" HelpBut '0|1|0|&Help'
  box_key "$title" Return
  driver_said 'recorded=Delete the group? No; answer=0 cancelled=0 yes-flag=0 cancel-flag=0'
}

case_box_report_without_file() {
  start_driver "$OK_TITLE" report 1004
  box_line_is "$OK_TITLE" Label1 '1|1|0|An error has occured: 1004\rBad index file - Repair data base (Reindex)\r'
  box_key "$OK_TITLE" Return
  driver_said ''
  log_holds '<stamp>: An error has occured: 1004'
  log_holds 'Bad index file - Repair data base (Reindex)'
  [ "$(wc -l <"$CASE/setup/SYSTEM.ERR")" = 2 ] || fail "SYSTEM.ERR holds more than the two lines"
}

case_box_report_offers_repair() {
  printf 'earlier entry\r\n' >"$CASE/setup/SYSTEM.ERR"
  start_driver "$OK_TITLE" report -100 'C:\DB\PLAYERN.DAT'
  box_line_is "$OK_TITLE" Label1 \
    '1|1|0|An error has occured: 100\rDisk read error or read beyond end of file\rFile: C:\DB\PLAYERN.DAT'
  box_key "$OK_TITLE" Return
  PROBE wait "$OK_CANCEL_TITLE" 10 || fail "no repair offer"
  box_line_is "$OK_CANCEL_TITLE" Label1 '1|1|0|Press Enter to re-index (repair) the data base'
  box_key "$OK_CANCEL_TITLE" Escape
  driver_said ''
  log_holds 'earlier entry'
  log_holds '<stamp>: An error has occured: 100'
  log_holds 'File: C:\DB\PLAYERN.DAT'
}

# A file written on a full disk (drive D: a 64 KB tmpfs): the platform's
# disk-full result reaches the error handler as 101.
case_box_report_of_a_full_disk() {
  mount_tmpfs "$CASE/d" 64k || { fail "cannot mount a small tmpfs"; return; }
  map_drive d "$CASE/d"
  start_driver "$OK_TITLE" write-report 'D:\CLUB3.DAT' 200000
  box_line_is "$OK_TITLE" Label1 '1|1|0|An error has occured: 101\rDisk write error - no more space\rFile: D:\CLUB3.DAT'
  box_key "$OK_TITLE" Return
  driver_said ''
  log_holds '<stamp>: An error has occured: 101'
  log_holds 'Disk write error - no more space'
}
