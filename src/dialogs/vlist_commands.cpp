// The selection list's command table and the key codes of its commands.
#include "dialogs/vlist_commands.h"

namespace dialogs {
namespace {

struct Entry {
  ui::KeyStroke stroke;
  int command;
  int key_code;
};

const Entry kTable[] = {
    {{' ', false}, 256, 32},
    {{ui::FunctionKey(8), false}, 257, 8},
    {{ui::FunctionKey(9), false}, 258, 9},
    {{'D', false}, 259, 68},
    {{'R', false}, 260, 82},
    {{'X', false}, 261, 88},
    {{'8', true}, 262, 42},
    {{'8', false}, 263, 42},
    {{ui::FunctionKey(2), false}, 264, 2},
    {{ui::FunctionKey(3), false}, 265, 3},
    {{ui::FunctionKey(7), false}, 266, 7},
    {{'P', false}, 267, 0},
    {{'F', false}, 268, 0},
    {{ui::FunctionKey(7), true}, 269, 17},
};

}  // namespace

const std::vector<ui::KeyCommand>& ListCommandTable() {
  static const std::vector<ui::KeyCommand> table = [] {
    std::vector<ui::KeyCommand> commands;
    for (const Entry& e : kTable) commands.push_back({e.stroke, e.command});
    return commands;
  }();
  return table;
}

int KeyCodeOfCommand(int command) {
  for (const Entry& e : kTable)
    if (e.command == command) return e.key_code;
  return 0;
}

}  // namespace dialogs
