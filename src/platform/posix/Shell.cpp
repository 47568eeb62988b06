// The Linux build is headless (the tool and the tests): there is no shell to hand a file or
// web address to, so every request is refused.
#include "platform/Shell.h"

namespace Platform {
bool ShellOpen(const std::string&) {
  return false;
}
} // namespace Platform
