#pragma once
// The player's command line: how it is split into arguments and which mode a switch names.
// Header only and free of OS headers, so that the rules are unit-tested in the Linux build.
#include <string>
#include <string_view>
#include <vector>

#include "config/QvForms.h"
#include "core/Text.h"

enum class TRunMode { None, FullScreen, Configure, Preview, ChangePassword };

// The arguments after the program name, split the way the run time's parameter reader does:
// blanks and control characters separate arguments, double quotes group blanks into one
// argument and are dropped, and a pair of quotes standing alone is no argument at all.
inline std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> params;
  size_t i = 0, n = line.size();
  auto blank = [&](size_t k) { return static_cast<unsigned char>(line[k]) <= ' '; };
  for (;;) {
    for (;;) {
      while (i < n && blank(i)) ++i;
      if (i + 1 < n && line[i] == '"' && line[i + 1] == '"')
        i += 2;
      else
        break;
    }
    if (i >= n) break;
    std::string param;
    while (i < n && !blank(i)) {
      if (line[i] == '"') {
        ++i;
        while (i < n && line[i] != '"') param += line[i++];
        if (i < n) ++i;
      } else {
        param += line[i++];
      }
    }
    params.push_back(std::move(param));
  }
  // The first one is the program itself.
  if (!params.empty()) params.erase(params.begin());
  return params;
}

struct TArguments {
  std::string FirstArgument;  // the first argument upper-cased, whole
  std::string Switch;         // the first argument upper-cased, cut to two characters
  std::string SecondArgument; // the second argument upper-cased
};

inline TArguments ReadArguments(const std::vector<std::string>& params) {
  TArguments a;
  if (!params.empty()) {
    a.FirstArgument = UpperCase(params[0]);
    a.Switch = a.FirstArgument.substr(0, 2);
  }
  if (params.size() > 1) a.SecondArgument = UpperCase(params[1]);
  return a;
}

// "/X", "-X" or "X" for S, C, P and A; no switch at all is configuration.
inline TRunMode ModeOfSwitch(std::string_view sw) {
  if (sw.empty()) return TRunMode::Configure;
  std::string_view letter = sw;
  if (sw.size() == 2 && (sw[0] == '/' || sw[0] == '-')) letter = sw.substr(1);
  if (letter == "S") return TRunMode::FullScreen;
  if (letter == "C") return TRunMode::Configure;
  if (letter == "P") return TRunMode::Preview;
  if (letter == "A") return TRunMode::ChangePassword;
  return TRunMode::None;
}

