/*
 * Thin wrappers over the common-control messages of a tab control: the control itself holds the
 * tabs and the selection, so no state is kept here.
 */
#include "platform/win32/TabPages.h"

#include <commctrl.h>

namespace Platform {
void AddTab(HWND tabs, const std::string& caption) {
  // The item structure wants a writable char pointer, hence the local copy, which outlives the
  // insert message.
  std::string text = caption;
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  int count = int(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  SendMessageA(tabs, TCM_INSERTITEMA, WPARAM(count), reinterpret_cast<LPARAM>(&item));
}

RECT TabDisplayArea(HWND tabs, HWND in) {
  RECT area{};
  GetClientRect(tabs, &area);
  SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  // A RECT is mapped as two points, its top-left and bottom-right corners.
  if (in != tabs) MapWindowPoints(tabs, in, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

void ShowTabPage(HWND tabs, const std::vector<HWND>& pages, int page) {
  SendMessageA(tabs, TCM_SETCURSEL, WPARAM(page), 0);
  for (size_t i = 0; i < pages.size(); ++i)
    ShowWindow(pages[i], int(i) == page ? SW_SHOWNA : SW_HIDE);
}

int SelectedTab(HWND tabs) {
  return int(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
}
} // namespace Platform
