#pragma once
// A small parser for subcommand arguments: positional values and "--name value" or "-o value"
// options. Flags named in `switches` take no value.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Error.h"

// Whether two paths name the same existing file (by identity: links and other spellings too).
bool SameFile(const std::string& a, const std::string& b);

// Whether `path` (existing or not) lies inside the folder `folder`, by the folders' identity.
bool InsideFolder(const std::string& path, const std::string& folder);

class TArgs {
public:
  // Throws EError for an option that lacks its value or is not in `known`.
  TArgs(const std::vector<std::string>& args, const std::set<std::string>& known,
        const std::set<std::string>& switches = {});

  const std::vector<std::string>& Positional() const { return FPositional; }
  bool Has(const std::string& name) const { return FOptions.count(name) != 0; }
  std::string Get(const std::string& name, const std::string& fallback = "") const;
  // An integer option; a value that is not an integer throws EError naming the option.
  int32_t GetInt(const std::string& name, int32_t fallback) const;
  // A number option, decimals allowed ("2.5"); anything else throws EError naming the option.
  double GetNumber(const std::string& name, double fallback) const;
  // "WxH" (for example 1024x768); throws EError when malformed.
  std::optional<std::pair<int, int>> GetSize(const std::string& name) const;
  // A time of day "HH:MM:SS" (00:00:00 to 23:59:59) as milliseconds since midnight; throws
  // EError when malformed.
  std::optional<uint32_t> GetTimeOfDay(const std::string& name) const;

private:
  std::vector<std::string> FPositional;
  std::map<std::string, std::string> FOptions;
};
