#pragma once
// A file of the demo saver's project folder, made in memory: its name in files/ and its bytes.
#include <string>

namespace Demo {
struct TDemoFile {
  const char* Name;
  std::string Data;
};
} // namespace Demo
