/*
 * Opens a target with the program registered for it through the Windows shell, which signals
 * success by a value above 32.
 */
#include "platform/Shell.h"

#include <windows.h>

#include <shellapi.h>

namespace Platform {
bool ShellOpen(const std::string& target) {
  auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}
} // namespace Platform
