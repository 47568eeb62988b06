#pragma once
// The shell's "Open" operation on a file or a web address.
#include <string>

namespace Platform {
// True when the shell accepted the request.
bool ShellOpen(const std::string& target);
} // namespace Platform
