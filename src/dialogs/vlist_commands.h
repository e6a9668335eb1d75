// The key commands of the selection list. Each key of the table becomes a
// user command, and each user command a key code for the caller's command
// callback:
//
//   key        command  key code
//   Space        256       32
//   F8           257        8
//   F9           258        9
//   D            259       68
//   R            260       82
//   X            261       88
//   Shift+8      262       42   (the star)
//   8            263       42
//   F2           264        2
//   F3           265        3
//   F7           266        7
//   P            267        0
//   F            268        0
//   Shift+F7     269       17
//
// Any other command gives key code 0.
#pragma once
#include <vector>

#include "ui/virtual_list.h"

namespace dialogs {

inline constexpr int kCommandSpace = 256;
inline constexpr int kCommandF9 = 258;

const std::vector<ui::KeyCommand>& ListCommandTable();
int KeyCodeOfCommand(int command);

}  // namespace dialogs
