// The Windows API as the win32 backend includes it: ANSI functions only,
// no min/max macros, and without the DeleteFile and ReplaceFile macros, which
// would otherwise rename the platform layer's own functions of those names.
#pragma once
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#undef UNICODE
#undef _UNICODE
#include <windows.h>
#undef DeleteFile
#undef ReplaceFile
