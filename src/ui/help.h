// Help for forms: the F1 key press a Help button generates, the request for
// a context of a help file that F1 turns into, and font sizes in points.
#pragma once
#include <string>

namespace ui {

class Form;

// Generates a press of the F1 key (key down and up, with its scan code) as
// if the user had pressed it in the form.
void PressHelpKey(Form& form);

// Opens the topic of the help context in the help file, for the form.
void OpenHelp(const Form& form, const std::string& help_file, int context);

// The character height in pixels of a font of the given size in points, on
// the screen's resolution.
int PointsToPixels(int points);

}  // namespace ui
