// Fonts by name and character height.
#include "ui/win32/font.h"

namespace ui::win32 {

UniqueFont MakeFont(const Font& font) {
  // A negative height asks for the character height, without the leading.
  return UniqueFont(CreateFontA(-font.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, font.name.c_str()));
}

}  // namespace ui::win32
