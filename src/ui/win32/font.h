// Fonts of the Win32 backend, owned by RAII holders.
#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

#include "ui/geometry.h"

namespace ui::win32 {

struct FontDeleter {
  void operator()(HFONT font) const { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The font by face name and character height (not cell height).
UniqueFont MakeFont(const Font& font);

}  // namespace ui::win32
