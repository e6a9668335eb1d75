// Win32 peers of the virtual list and the progress bar.
//
// The virtual list is an owner-drawn list box without data (LBS_NODATA): it
// holds only a row count, and every row it paints is asked of the control
// (text, colours, selected state) in DrawVirtualRow. Its keys and clicks go
// to the portable control through VirtualListProc, which keeps the current
// row there rather than in the list box.
#pragma once
#include <windows.h>

#include "ui/progress_bar.h"
#include "ui/virtual_list.h"

namespace ui::win32 {

inline constexpr DWORD kVirtualListStyle =
    LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_TABSTOP | WS_VSCROLL;

LRESULT CALLBACK VirtualListProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void SyncVirtualList(VirtualList& list);
void DrawVirtualRow(const VirtualList& list, const DRAWITEMSTRUCT& item);

// Registers the common controls' progress bar class once.
void EnsureProgressClass();
void SyncProgressBar(ProgressBar& bar);

}  // namespace ui::win32
