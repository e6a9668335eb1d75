// What each UI backend (win32/, headless/) supplies to the portable controls.
// Only the UI layer includes this header.
#pragma once
#include "ui/control.h"

namespace ui {
class Form;
}

namespace ui::backend {

// Makes the native peer of a control, in step with its portable state (its
// parent's peer exists already; a form's is made when it is first shown),
// and releases it again. Destroy is called for every control, also for one
// that never got a peer.
void Create(Control& control);
void Destroy(Control& control);

// Brings the peer in step with the portable state.
void Update(Control& control, Change change);

// The control that has the keyboard focus in the form, or null.
Control* Focused(const Form& form);

// Width and height of a form's frame (borders and caption) around its
// client area.
Size FrameSize(const Form& form);

// Shows a form modelessly and arranges for its first activation.
void ShowForm(Form& form);
// Shows a form modally and handles messages until it closes or the end of
// the program is requested.
void RunModal(Form& form);

}  // namespace ui::backend
