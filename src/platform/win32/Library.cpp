#include "platform/Library.h"

#include <windows.h>

namespace Platform {
TLibrary::~TLibrary() {
  FreeLibrary(static_cast<HMODULE>(Handle));
}

std::unique_ptr<TLibrary> TLibrary::Load(const std::string& path) {
  // No "cannot find" dialog of older systems for a missing library.
  UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE h = LoadLibraryA(path.c_str());
  SetErrorMode(old);
  if (!h) return nullptr;
  return std::unique_ptr<TLibrary>(new TLibrary(h));
}

void* TLibrary::Proc(const std::string& name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(Handle), name.c_str()));
}
} // namespace Platform
