// The system's file-open dialog.
#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "platform/Controls.h"

namespace Platform {
std::optional<std::string> PickFileToOpen(const std::string& filter) {
  // "Title|pattern|..." becomes the system's list of zero-ended texts, ended by an empty one.
  std::string filters = filter;
  for (char& ch : filters)
    if (ch == '|') ch = '\0';
  filters.append(2, '\0');
  std::vector<char> file(32768, '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = filters.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = DWORD(file.size());
  // The current folder stays: a folder that is some process's current folder cannot be
  // removed, and the run's temporary folder is removed at the end.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
              OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameA(&ofn)) return std::nullopt;
  return std::string(file.data());
}
} // namespace Platform
