// Linux has no system registry: every key and value is missing, which the callers take as
// their documented defaults.
#include "platform/Registry.h"

namespace Platform {
bool RegistryKeyExists(TRegistryRoot, const std::string&) {
  return false;
}
std::optional<int32_t> RegistryReadInteger(TRegistryRoot, const std::string&, const std::string&) {
  return std::nullopt;
}
std::optional<std::string> RegistryReadString(TRegistryRoot, const std::string&,
                                              const std::string&) {
  return std::nullopt;
}
} // namespace Platform
