# End-to-end cases of the forms' windows as Windows keeps them: their style
# bits, owners and sizes, read with "probe styles" (see probe.cpp), for each
# kind of form: the wizard, the message boxes (whose own cases in
# cases_boxes.sh check their styles too), the selection list and the
# progress window. Two cases run in Wine's virtual desktop, where Wine draws
# real title bars, as a window manager would on a desktop.
#
# Uses the helpers of cases_boxes.sh and cases_repair.sh, sourced before
# this file.

E2E_CASES="$E2E_CASES styles_of_the_wizard styles_of_the_list_and_its_owner styles_of_the_progress_window
  box_in_a_virtual_desktop repair_notice_owned_by_the_progress_window"

# What each form style looks like through the probe.
MAIN_STYLE='+caption +sysmenu +minimizebox +maximizebox +thickframe -dlgmodalframe'
DIALOG_STYLE='+caption -sysmenu -minimizebox -maximizebox -thickframe -dlgmodalframe'
PROGRESS_STYLE='+caption +sysmenu +minimizebox -maximizebox -thickframe +dlgmodalframe'
DRIVER_MAIN='Tallymate Box Driver'

# Checks a top-level window through "probe styles": each WANT is a list of
# +NAME (the bit is set) and -NAME (it is not), or a line pattern KEY=VALUE
# (a shell pattern).
styles_are() {  # TITLE WANT...
  local title=$1 dump names want bit line found
  dump=$(PROBE styles "$title" | tr -d '\r')
  names=" $(printf '%s\n' "$dump" | sed -n 's/^has=//p') "
  shift
  for want in "$@"; do
    case $want in
      [+-]*)
        for bit in $want; do
          case $bit in
            +*) case $names in *" ${bit#+} "*) ;; *) fail "\"$title\" lacks ${bit#+}: has$names" ;; esac ;;
            -*) case $names in *" ${bit#-} "*) fail "\"$title\" has ${bit#-}: has$names" ;; esac ;;
          esac
        done
        ;;
      *)
        found=0
        while IFS= read -r line; do
          # shellcheck disable=SC2254
          case $line in $want) found=1 ;; esac
        done <<EOF
$dump
EOF
        [ "$found" = 1 ] || fail "\"$title\" is not $want: $(printf '%s' "$dump" | tr '\n' ' ')"
        ;;
    esac
  done
}

# Wine's exception trace (WINEDEBUG=+seh) tells whether a request made the
# wizard fault: Wine swallows a fault inside a window procedure, and the
# answer alone would not show it.
case_styles_of_the_wizard() {
  ( cd "$CASE/setup" && WINEPREFIX="$CASE/prefix" WINEDEBUG=+seh exec wine 'S:\SETUP.EXE' >"$CASE/setup.out" 2>&1 ) &
  SETUP_PID=$!
  PROBE wait "$E2E_WINDOW" 30 || fail "the wizard window did not open"
  styles_are "$E2E_WINDOW" "$MAIN_STYLE" 'close=enabled' 'owner=-' 'window=622x451'
  label_is "$INTRO"
  # Only the owner-drawn check list is drawn on request; a button is not
  # taken for one.
  [ "$(PROBE drawitem "$E2E_WINDOW" CheckListBox1 | tr -d '\r')" = 1 ] || fail "the check list item was not drawn"
  [ "$(PROBE drawitem "$E2E_WINDOW" NextBut | tr -d '\r')" = 0 ] || fail "NextBut was drawn as a list item"
  label_is "$INTRO"
  grep -q EXCEPTION_ACCESS_VIOLATION "$CASE/setup.out" && fail "the wizard faulted: $(grep -m1 c0000005 "$CASE/setup.out")"
  PROBE click "$E2E_WINDOW" CanBut
  setup_ends 15 || fail "the setup did not end"
}

case_styles_of_the_list_and_its_owner() {
  local title='Select Data Base'
  start_driver "$title" --main list
  styles_are "$title" "$DIALOG_STYLE" 'close=none' "owner=$DRIVER_MAIN"
  styles_are "$DRIVER_MAIN" "$MAIN_STYLE" 'owner=-'
  box_key "$title" Escape
  driver_said 'chosen=0'
}

case_styles_of_the_progress_window() {
  start_driver "$REPAIR_PROGRESS" --main progress
  styles_are "$REPAIR_PROGRESS" "$PROGRESS_STYLE" 'close=greyed' "owner=$DRIVER_MAIN" 'client=456x94'
  box_key "$REPAIR_PROGRESS" Return
  driver_said 'progress=closed'
}

# --- Wine's virtual desktop: one X window holding the whole desktop ---

# Starts a program in the virtual desktop TM_DESKTOP (which the caller
# declares local and exports, so that the probe looks there too). The
# program's output goes to OUT, its exit status to OUT's .rc.
start_in_desktop() {  # OUT PROGRAM ARGS...
  local out=$1
  shift
  ( cd "$CASE/setup" && WINEPREFIX="$CASE/prefix" wine explorer "/desktop=$TM_DESKTOP,1024x768" "$@" >"$out" 2>&1
    echo $? >"${out%.out}.rc" ) &
  SETUP_PID=$!
  # The probe can enter the desktop once it exists.
  for _ in $(seq 100); do
    [ -n "$(desktop_window)" ] && return
    sleep 0.2
  done
  fail "no virtual desktop $TM_DESKTOP"
}

desktop_window() { xdotool search --name "^$TM_DESKTOP - Wine desktop\$" 2>/dev/null | head -n1; }

desktop_key() {  # KEY...: real key presses into the virtual desktop
  local window
  window=$(desktop_window)
  [ -n "$window" ] || { fail "no X window for the desktop $TM_DESKTOP"; return; }
  xdotool windowfocus --sync "$window"
  xdotool key --delay 150 "$@"
  sleep 0.5
}

# The title bar is real: the outer height exceeds the client's by a
# caption and two borders.
title_bar_shown() {  # TITLE
  local dump client window
  dump=$(PROBE styles "$1" | tr -d '\r')
  client=$(printf '%s\n' "$dump" | sed -n 's/^client=[0-9]*x//p')
  window=$(printf '%s\n' "$dump" | sed -n 's/^window=[0-9]*x//p')
  [ -n "$client" ] && [ $((window - client)) -ge 20 ] || fail "\"$1\" shows no title bar: $(printf '%s' "$dump" | tr '\n' ' ')"
}

# A Yes/No box over the driver's main window: its own frame and caption,
# owned by the main window, sized as laid out (one line: 277 wide outside,
# 110 high inside); Escape cancels it.
case_box_in_a_virtual_desktop() {
  local title='Press ENTER for Yes' TM_DESKTOP=tmbox
  export TM_DESKTOP
  cp "$BUILD/e2e/box_driver.exe" "$CASE/setup/"
  start_in_desktop "$CASE/driver.out" 'S:\box_driver.exe' --main yes-no 'Confirm the repair'
  PROBE wait "$title" 30 || fail "no box \"$title\""
  styles_are "$title" "$DIALOG_STYLE" 'close=none' "owner=$DRIVER_MAIN" 'window=277x*' 'client=*x110'
  title_bar_shown "$title"
  desktop_key Escape
  driver_said 'answer=0 cancelled=1 yes-flag=0 cancel-flag=1'
}

# REPAIR.EXE in a virtual desktop, rebuilding the club database in place (a
# folder PLAYERN.TMP stands where its temporary file would go): the notice
# about it comes up while the progress window is open, and is owned by it.
case_repair_notice_owned_by_the_progress_window() {
  local notice='Cannot create temporary file PLAYERN.TMP\rData base will not be compacted' TM_DESKTOP=tmrepair
  export TM_DESKTOP
  map_drive d "$CASE/d"
  write_config 0
  dbtool_on generate DBASE 300 --older --seed 6 >/dev/null || fail "cannot generate the club database"
  mkdir "$CASE/d/DBASE/PLAYERN.TMP"
  cp "$BUILD/programs/REPAIR.EXE" "$CASE/setup/"
  start_in_desktop "$CASE/repair.out" 'S:\REPAIR.EXE'
  PROBE wait "$REPAIR_CONFIRM" 30 || fail "no confirmation box"
  styles_are "$REPAIR_CONFIRM" "$DIALOG_STYLE" 'close=none' 'owner=-'
  title_bar_shown "$REPAIR_CONFIRM"
  desktop_key Return
  PROBE wait-text-is "$REPAIR_OK" Label1 "$notice" 30 >/dev/null || fail "no notice \"$notice\""
  styles_are "$REPAIR_OK" "$DIALOG_STYLE" "owner=$REPAIR_PROGRESS"
  styles_are "$REPAIR_PROGRESS" "$PROGRESS_STYLE" 'close=greyed' 'owner=-'
  desktop_key Return
  PROBE wait-text-is "$REPAIR_OK" Label1 "$REPAIR_DONE" 30 >/dev/null || fail "no box \"$REPAIR_DONE\""
  desktop_key Return
  repair_ends
}
