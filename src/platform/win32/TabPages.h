#pragma once
// Tab controls whose pages are windows of their own laid over the tab control's display area,
// as the configuration windows and the native dialogs show them.
#include <windows.h>

#include <string>
#include <vector>

namespace Platform {
// Adds a tab with `caption` after the last one.
void AddTab(HWND tabs, const std::string& caption);
// The display area of the tab control (its client area without the tabs), in the client
// coordinates of `in`: the tab control itself or its parent.
RECT TabDisplayArea(HWND tabs, HWND in);
// Selects tab `page` and shows its page, the one at that index of `pages`; hides the others.
void ShowTabPage(HWND tabs, const std::vector<HWND>& pages, int page);
// The index of the selected tab; -1 for none.
int SelectedTab(HWND tabs);
} // namespace Platform
