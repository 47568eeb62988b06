/*
 * Splits a subcommand's arguments into positional values and option strings, and converts an
 * option when it is asked for. The TArgs constructor rejects unknown options and missing values at
 * once, while a malformed number, size or time is found by the getter that reads it. Both kinds of
 * fault throw EError. The two path helpers are independent of the parser and compare files by
 * identity, not by spelling.
 */
#include "app/tool/Args.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "core/Text.h"
#include "core/TimeOfDay.h"

namespace fs = std::filesystem;

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // With an error code, a path that cannot be looked up gives false instead of an exception.
  return fs::equivalent(a, b, ec);
}

bool InsideFolder(const std::string& path, const std::string& folder) {
  std::error_code ec;
  // The nearest folder of `path` that exists, walked up until it is `folder` or the root.
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return false;
  // Starts at the parent, so the folder does not count as inside itself. For /a/b/new/x and the
  // folder /a/b, a missing /a/b/new is passed over and /a/b matches.
  for (p = p.parent_path(); !p.empty(); p = p.parent_path()) {
    if (fs::exists(p, ec) && fs::equivalent(p, folder, ec)) return true;
    // The root is its own parent, so without this the walk would not end.
    if (p == p.parent_path()) break;
  }
  return false;
}

TArgs::TArgs(const std::vector<std::string>& args, const std::set<std::string>& known,
             const std::set<std::string>& switches) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and anything like "-5" count as positional values.
    if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
      if (switches.count(a)) {
        FOptions[a] = "1";
      } else if (known.count(a)) {
        if (i + 1 >= args.size()) throw EError("option " + a + " needs a value");
        // The next argument is the value whatever it looks like, even with a leading dash; a
        // repeated option keeps its last value.
        FOptions[a] = args[++i];
      } else {
        throw EError("unknown option " + a);
      }
    } else {
      FPositional.push_back(a);
    }
  }
}

std::string TArgs::Get(const std::string& name, const std::string& fallback) const {
  auto it = FOptions.find(name);
  return it == FOptions.end() ? fallback : it->second;
}

int32_t TArgs::GetInt(const std::string& name, int32_t fallback) const {
  auto it = FOptions.find(name);
  if (it == FOptions.end()) return fallback;
  auto v = ParseInt(it->second);
  if (!v) throw EError("option " + name + " needs an integer, not '" + it->second + "'");
  return *v;
}

double TArgs::GetNumber(const std::string& name, double fallback) const {
  auto it = FOptions.find(name);
  if (it == FOptions.end()) return fallback;
  const std::string& t = it->second;
  // Digits with at most one point among them: no signs, exponents or blanks.
  const bool digits = !t.empty() && t.find_first_not_of("0123456789.") == std::string::npos &&
                      std::count(t.begin(), t.end(), '.') <= 1 && t != ".";
  if (!digits) throw EError("option " + name + " needs a number, not '" + t + "'");
  // Both ".5" and "5." reach this point; "1.2.3", "-1" and "1e3" have been refused.
  return std::strtod(t.c_str(), nullptr);
}

std::optional<std::pair<int, int>> TArgs::GetSize(const std::string& name) const {
  auto it = FOptions.find(name);
  if (it == FOptions.end()) return std::nullopt;
  size_t x = it->second.find_first_of("xX");
  std::optional<int32_t> w, h;
  if (x != std::string::npos) {
    w = ParseInt(it->second.substr(0, x));
    h = ParseInt(it->second.substr(x + 1));
  }
  // Without an x both numbers stay unset and fail here. Each side must be 1 to 16384.
  if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384)
    throw EError("option " + name + " needs a size WxH, not '" + it->second + "'");
  return std::make_pair(int(*w), int(*h));
}

std::optional<uint32_t> TArgs::GetTimeOfDay(const std::string& name) const {
  auto it = FOptions.find(name);
  if (it == FOptions.end()) return std::nullopt;
  const std::string& t = it->second;
  auto digits = [&](size_t at) {
    return std::isdigit(static_cast<unsigned char>(t[at])) &&
           std::isdigit(static_cast<unsigned char>(t[at + 1]));
  };
  auto number = [&](size_t at) { return uint32_t((t[at] - '0') * 10 + (t[at + 1] - '0')); };
  // The length test must come first, since the others read fixed positions up to 7; number runs
  // only on pairs already known to be digits.
  if (t.size() != 8 || t[2] != ':' || t[5] != ':' || !digits(0) || !digits(3) || !digits(6) ||
      number(0) > 23 || number(3) > 59 || number(6) > 59)
    throw EError("option " + name + " needs a time HH:MM:SS, not '" + t + "'");
  return TimeOfDay(number(0), number(3), number(6));
}
