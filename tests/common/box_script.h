// Answers the modal forms of the headless UI as a user would, and records
// what each one showed: its caption, the text of Label1, where it stood and
// which buttons it offered. Made in a test, it answers every modal form
// until it goes; a form with no answer left gets Enter.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/geometry.h"
#include "ui/keys.h"

namespace testing_support {

struct SeenButton {
  std::string name, caption;
  ui::Rect bounds;
  bool is_default = false, is_cancel = false;
};

struct SeenForm {
  std::string caption;
  std::string message;  // the text of Label1
  ui::Rect bounds;      // outer window, on the screen
  ui::Size client;
  ui::Rect label;
  std::vector<SeenButton> buttons;  // the visible ones, in creation order
  std::vector<std::string> tab_order;  // names of the reachable controls
  int font_height = 0;

  const SeenButton* Button(const std::string& name) const;
};

class BoxScript {
 public:
  BoxScript();
  ~BoxScript();
  BoxScript(const BoxScript&) = delete;
  BoxScript& operator=(const BoxScript&) = delete;

  // Actions for the forms to come, in order: a key, or a click on the
  // button of that name.
  void Press(ui::Key key);
  void Click(const std::string& button);

  const std::vector<SeenForm>& seen() const { return seen_; }

 private:
  struct Action {
    bool is_click = false;
    ui::Key key = ui::Key::kEnter;
    std::string button;
  };
  void Answer(ui::Form& form);
  void Apply(ui::Form& form, const Action& action);

  std::deque<Action> actions_;
  std::vector<SeenForm> seen_;
};

}  // namespace testing_support
