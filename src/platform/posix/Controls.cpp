/*
 * Writes the message to stderr and returns without waiting for anyone.
 */
#include "platform/Controls.h"

#include <cstdio>

namespace Platform {
void ShowMessageBox(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }
} // namespace Platform
