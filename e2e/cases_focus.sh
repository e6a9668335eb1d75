# End-to-end cases of the keys that move the focus among push buttons, on
# the real windows: the default frame (BS_DEFPUSHBUTTON, the probe's
# "default" column) goes with the focus while a push button has it and back
# to the form's default button when the focus is elsewhere, and Enter
# presses the button that shows the frame; arrow keys move the focus among
# the buttons as Tab does. Uses the helpers of cases_boxes.sh.

E2E_CASES="$E2E_CASES box_default_frame_follows_focus box_arrows_move_among_buttons
  wizard_default_frame_follows_focus"

# Which buttons of a window show the default frame, as "NAME NAME".
framed_buttons() {  # TITLE
  PROBE dump "$1" | tr -d '\r' | awk -F'|' '$3 == 1 && $5 == 1 { printf "%s%s", sep, $1; sep = " " }'
}

frame_on() {  # TITLE NAME: NAME alone shows the frame
  local got
  got=$(framed_buttons "$1")
  [ "$got" = "$2" ] || fail "the default frame is on \"$got\", expected \"$2\""
}

case_box_default_frame_follows_focus() {
  local title='Press ENTER for Yes'
  start_driver "$title" yes-no 'Repair the data base?'
  frame_on "$title" YesBut
  box_key "$title" Tab
  frame_on "$title" NoBut
  box_key "$title" Tab
  frame_on "$title" CanButton
  box_key "$title" shift+Tab
  frame_on "$title" NoBut
  box_key "$title" Return
  driver_said 'recorded=Repair the data base? No; answer=0 cancelled=0 yes-flag=0 cancel-flag=0'
}

case_box_arrows_move_among_buttons() {
  local title='Press ENTER for Yes'
  start_driver "$title" yes-no 'Repair the data base?'
  box_key "$title" Right
  frame_on "$title" NoBut
  box_key "$title" Down
  frame_on "$title" CanButton
  # Round from the last button to the first; Help is hidden and skipped.
  box_key "$title" Right
  frame_on "$title" YesBut
  box_key "$title" Left
  frame_on "$title" CanButton
  box_key "$title" Up
  frame_on "$title" NoBut
  box_key "$title" Return
  driver_said 'recorded=Repair the data base? No; answer=0 cancelled=0 yes-flag=0 cancel-flag=0'
}

# The wizard: Next is the default button; Cancel takes the frame while it
# has the focus; on the choices page the focus in the check list gives the
# frame back to Next.
case_wizard_default_frame_follows_focus() {
  start_setup
  label_is "$INTRO"
  frame_on "$E2E_WINDOW" NextBut
  press Tab
  frame_on "$E2E_WINDOW" CanBut
  press shift+Tab
  frame_on "$E2E_WINDOW" NextBut
  press Return
  label_is "$CHOICES"
  press Tab
  frame_on "$E2E_WINDOW" NextBut
  press Tab
  frame_on "$E2E_WINDOW" CanBut
  press Return
  setup_ends 15 || fail "Enter on the framed Cancel did not end the setup"
}
