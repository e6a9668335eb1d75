// The application title, kept for both backends.
#include "ui/application.h"

namespace ui {
namespace {
std::string& TitleText() {
  static std::string title;
  return title;
}
}  // namespace

void SetTitle(const std::string& title) { TitleText() = title; }

}  // namespace ui
