#pragma once
// Libraries loaded at run time (MPR.DLL, PASSWORD.CPL, DirectDraw, DirectSound), so that a
// missing one takes the caller's fallback instead of stopping the program from starting.
#include <memory>
#include <string>

namespace Platform {
class TLibrary {
public:
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;
  ~TLibrary(); // unloads the library
  // The library at `path`, or nullptr when it does not load.
  static std::unique_ptr<TLibrary> Load(const std::string& path);
  // The address of an exported function, or nullptr when the library does not export it.
  void* Proc(const std::string& name) const;
  template <class F> F Function(const std::string& name) const {
    return reinterpret_cast<F>(Proc(name));
  }

private:
  explicit TLibrary(void* handle) : Handle(handle) {}
  void* Handle;
};
} // namespace Platform
