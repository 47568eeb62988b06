#pragma once
// Reads of the system registry. A key or value that is missing, or of another type, gives
// no value; nothing is ever created or written.
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {
enum class TRegistryRoot { CurrentUser, LocalMachine };

bool RegistryKeyExists(TRegistryRoot root, const std::string& key);
std::optional<int32_t> RegistryReadInteger(TRegistryRoot root, const std::string& key,
                                           const std::string& name);
std::optional<std::string> RegistryReadString(TRegistryRoot root, const std::string& key,
                                              const std::string& name);
} // namespace Platform
