// Keys the forms act on.
#pragma once

namespace ui {

enum class Key { kEnter, kEscape, kTab, kBackTab, kSpace, kF1, kUp, kDown, kLeft, kRight };

}  // namespace ui
