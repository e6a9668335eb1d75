// The suite's message boxes (unit YesNoBoxU): one small modal window,
// TYesNoBoxForm, configured as an OK box, a beeping OK box, an OK/Cancel box
// or a Yes/No/Cancel box. The title bar states the key to press, the body
// holds the message (lines separated by a carriage return alone), and the
// window sizes itself to the message and goes where the position code puts
// it (box_placement.h). This header keeps the unit's name, as the suite's
// other programs know it; the files behind it are named for what they hold.
//
// Position code: 0 centres the window on the screen; 1 to 9 name a cell of a
// 3 by 3 grid over the screen (6, kCentrePosition, is the centre cell). Help
// context: 0 means no help; a positive context shows the Help button.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace dialogs {

// The answer of the last box: BoxAnsweredYes is set by Yes (and by OK of an
// OK/Cancel box) and cleared by No, Cancel and by the opening of a Yes/No
// box; BoxCancelled is set by Cancel and cleared when an OK/Cancel or a
// Yes/No box opens. Both keep their values between boxes.
extern bool BoxAnsweredYes;
extern bool BoxCancelled;

// Receives the message followed by " Yes" or " No" after a Yes/No box that
// was not cancelled.
using AnswerRecorder = std::function<void(const std::string&)>;

// "Press ENTER or Click OK": a single OK button (Enter and Escape press it).
void OkBox(const std::string& message, uint8_t position_code, int16_t help_context);

// OkBox preceded by the information beep.
void BeepOkBox(const std::string& message, uint8_t position_code, int16_t help_context);

// "Press ENTER (OK) or ESC (Cancel)"; true when the user cancelled.
bool OkCancelBox(const std::string& message, uint8_t position_code);

// "Press ENTER for Yes" (or "for No" when No is the default) with Yes, No and
// Cancel; true when the answer was Yes. cancelled tells whether Cancel (or
// Escape) ended the box.
bool YesNoBox(bool& cancelled, bool yes_is_default, const std::string& message, int16_t help_context,
              uint8_t position_code, const AnswerRecorder& recorder = {});

// The system's information (asterisk) sound.
void InfoBeep();

}  // namespace dialogs
