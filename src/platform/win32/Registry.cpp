/*
 * Tests for registry keys and reads integers and strings from them, with read access only. Each
 * call opens its key through a small owner object that closes it on return, so no handle outlives
 * the call. A missing key, a missing value and a value of the wrong type all come back as an empty
 * optional.
 */
#include "platform/Registry.h"

#include <windows.h>

namespace Platform {
namespace {
class TKey {
public:
  TKey(TRegistryRoot root, const std::string& key) {
    HKEY base = root == TRegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    if (RegOpenKeyExA(base, key.c_str(), 0, KEY_READ, &H) != ERROR_SUCCESS) H = nullptr;
  }
  // A copy would close the same handle a second time.
  TKey(const TKey&) = delete;
  TKey& operator=(const TKey&) = delete;
  ~TKey() {
    if (H) RegCloseKey(H);
  }
  HKEY Handle() const { return H; }

private:
  HKEY H = nullptr;
};
} // namespace

bool RegistryKeyExists(TRegistryRoot root, const std::string& key) {
  return TKey(root, key).Handle() != nullptr;
}

std::optional<int32_t> RegistryReadInteger(TRegistryRoot root, const std::string& key,
                                           const std::string& name) {
  TKey k(root, key);
  if (!k.Handle()) return std::nullopt;
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueExA(k.Handle(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                       &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value)
    return std::nullopt;
  // The bits are kept and only the sign is read anew: a stored 0xFFFFFFFF comes back as -1.
  return int32_t(value);
}

std::optional<std::string> RegistryReadString(TRegistryRoot root, const std::string& key,
                                              const std::string& name) {
  TKey k(root, key);
  if (!k.Handle()) return std::nullopt;
  DWORD type = 0, size = 0;
  // Without a buffer the query gives just the type and the size in bytes, which sets the length of
  // the buffer for the second query.
  if (RegQueryValueExA(k.Handle(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size > 65536)
    return std::nullopt;
  std::string value(size, '\0');
  if (RegQueryValueExA(k.Handle(), name.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  // The size counts any stored terminator, which the loop below strips: "abc" stored in 4 bytes
  // ends up with length 3.
  value.resize(size < value.size() ? size : value.size());
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}
} // namespace Platform
