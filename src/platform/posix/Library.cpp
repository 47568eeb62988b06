/*
 * Loads shared libraries through dlopen; the object owns the handle, so what Proc returns is
 * usable only while the object lives.
 */
#include "platform/Library.h"

#include <dlfcn.h>

namespace Platform {
TLibrary::~TLibrary() {
  dlclose(Handle);
}

std::unique_ptr<TLibrary> TLibrary::Load(const std::string& path) {
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) return nullptr;
  return std::unique_ptr<TLibrary>(new TLibrary(h));
}

void* TLibrary::Proc(const std::string& name) const {
  return dlsym(Handle, name.c_str());
}
} // namespace Platform
