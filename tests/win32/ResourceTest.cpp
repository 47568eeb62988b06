// Reads the resources of the player as Windows does and checks each: the manifest (one, that
// the system's activation context accepts, with common controls 6, the supported systems,
// per-monitor DPI awareness and asInvoker), the version information and the icon.
//
//   resourcetest PLAYER.scr
//
// Prints "PASS: resources.NAME" or "FAIL: resources.NAME: ResourceTest.cpp:LINE: reason" per
// check; exits 1 when a check failed.
#undef _WIN32_WINNT
// Must come before windows.h, which chooses its declarations by this value; the #undef drops a
// value the build may have set.
#define _WIN32_WINNT 0x0601
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
int Failures = 0;

// Check gives it the line of the check.
void CheckAt(int line, const char* name, bool ok, const std::string& reason = "") {
  if (ok) {
    std::printf("PASS: resources.%s\n", name);
  } else {
    std::printf("FAIL: resources.%s: ResourceTest.cpp:%d: %s\n", name, line,
                reason.empty() ? "no" : reason.c_str());
    ++Failures;
  }
  // Output to a pipe is buffered, so without the flush the lines of finished checks would be lost
  // if a later call crashed.
  std::fflush(stdout);
}
// A macro, so that __LINE__ is the line of the check and not one inside CheckAt. The reason is
// built even when the check passes.
#define Check(...) CheckAt(__LINE__, __VA_ARGS__)

// Keeps ASCII and turns every other UTF-16 unit into '?', so a surrogate pair gives two. The text
// must end in a zero.
std::string Narrow(const wchar_t* text) {
  std::string out;
  for (; *text; ++text) out += char(*text < 128 ? *text : '?');
  return out;
}

// The last parameter carries the address of the caller's counter; returning FALSE would end the
// enumeration at the first name.
BOOL CALLBACK CountName(HMODULE, LPCSTR, LPSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// The Windows 7, 8, 8.1 and 10/11 entries of the compatibility section.
const GUID SupportedOs[] = {
    {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},
    {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},
    {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},
    {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},
};

void CheckManifest(const std::string& player, HMODULE module) {
  int manifests = 0;
  // Resource type 24 is RT_MANIFEST. The single manifest must also have the number 1, since
  // CreateActCtxA is asked for that one below.
  EnumResourceNamesA(module, MAKEINTRESOURCEA(24), CountName, LONG_PTR(&manifests));
  Check("one-manifest", manifests == 1 && FindResourceA(module, MAKEINTRESOURCEA(1),
                                                        MAKEINTRESOURCEA(24)),
        std::to_string(manifests) + " manifests");

  ACTCTXA request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = player.c_str();
  request.lpResourceName = MAKEINTRESOURCEA(1);
  HANDLE context = CreateActCtxA(&request);
  Check("manifest-parses", context != INVALID_HANDLE_VALUE,
        "CreateActCtx error " + std::to_string(GetLastError()));
  if (context == INVALID_HANDLE_VALUE) return;

  using TQuerySettings = BOOL(WINAPI*)(DWORD, HANDLE, PCWSTR, PCWSTR, PWSTR, SIZE_T, SIZE_T*);
  auto querySettings = reinterpret_cast<TQuerySettings>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryActCtxSettingsW")));
  auto setting = [&](const wchar_t* space, const wchar_t* name) -> std::string {
    wchar_t value[256] = {};
    SIZE_T written = 0;
    // The 256 counts characters, not bytes. A missing function, an absent setting and a value too
    // long for the buffer all read as "(none)", which fails the checks below with that text as the
    // reason.
    if (!querySettings || !querySettings(0, context, space, name, value, 256, &written))
      return "(none)";
    return Narrow(value);
  };
  std::string dpiAware = setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware");
  Check("dpi-aware-per-monitor", dpiAware == "true/pm", "dpiAware is " + dpiAware);
  std::string dpiAwareness = setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                     L"dpiAwareness");
  // A prefix test, because the setting may be a list: "PerMonitorV2, PerMonitor" passes, while
  // "PerMonitor" alone fails.
  Check("dpi-awareness-per-monitor-v2", dpiAwareness.rfind("PerMonitorV2", 0) == 0,
        "dpiAwareness is " + dpiAwareness);

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
  SIZE_T size = 0;
  BOOL levelOk = QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext,
                              &level, sizeof level, &size);
  Check("as-invoker", levelOk && level.RunLevel == ACTCTX_RUN_LEVEL_AS_INVOKER && !level.UiAccess,
        levelOk ? "run level " + std::to_string(int(level.RunLevel)) : "not readable");

  std::vector<char> compat(1024);
  BOOL compatOk = QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext,
                               compat.data(), compat.size(), &size);
  // The element layout grew over the releases (a tested-version field after the type), so
  // each system's identifier is looked for with the type that follows it.
  int found = 0;
  // The search starts after the leading element count and moves in steps of 4, so it finds
  // elements that begin at offset 4 or at 8. The bound leaves room for the 4-byte type read after
  // the 16-byte identifier.
  for (const GUID& os : SupportedOs)
    for (SIZE_T at = sizeof(DWORD); compatOk && at + sizeof os + 4 <= size; at += 4)
      if (std::memcmp(compat.data() + at, &os, sizeof os) == 0 &&
          *reinterpret_cast<DWORD*>(compat.data() + at + sizeof os) ==
              ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) {
        ++found;
        // Leaves only the inner loop, so each system counts once and `found` cannot pass 4.
        break;
      }
  Check("supported-os-7-to-11", found == 4, std::to_string(found) + " of 4 systems");

  // In the player's context, comctl32.dll is the side-by-side common controls 6 (Wine has one
  // comctl32 for both versions and says 5.81 in either, so the assembly folder tells).
  ULONG_PTR cookie = 0;
  std::string path = "(not loaded)";
  // Activation applies to this thread and makes the bare name "comctl32.dll" resolve through the
  // player's manifest. The cookie must go back to DeactivateActCtx before the context is released.
  if (ActivateActCtx(context, &cookie)) {
    if (HMODULE comctl = LoadLibraryA("comctl32.dll")) {
      char name[MAX_PATH] = {};
      GetModuleFileNameA(comctl, name, MAX_PATH);
      path = name;
      FreeLibrary(comctl);
    }
    DeactivateActCtx(0, cookie);
  }
  std::string lower = path;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  // The folder name joins the assembly's name, key token and version, with the processor type in
  // front, hence find and not a prefix test. Ending at "_6." accepts any version 6. Lower case is
  // for the comparison; the message shows the path as it was.
  Check("common-controls-6",
        lower.find("microsoft.windows.common-controls_6595b64144ccf1df_6.") != std::string::npos,
        "comctl32.dll is " + path);
  ReleaseActCtx(context);
}

void CheckVersion(const std::string& player) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(player.c_str(), &handle);
  // At least one byte, so that data() is a usable pointer when there is no version information.
  std::vector<char> data(size ? size : 1);
  bool read = size && GetFileVersionInfoA(player.c_str(), 0, size, data.data());
  Check("version-resource", read, "no version information");
  if (!read) return;

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // `fixed` points into `data` and is valid only as long as that buffer.
  bool fixedOk = VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) &&
                 length >= sizeof *fixed && fixed->dwSignature == 0xFEEF04BD;
  // Windows packs a version as four 16-bit parts in two DWORDs: 2.5.1 gives ms = 0x00020005 and ls
  // = 0x00010000, so the fourth part must be 0.
  const DWORD ms = (DWORD(LAGOON_VERSION_MAJOR) << 16) | LAGOON_VERSION_MINOR;
  const DWORD ls = DWORD(LAGOON_VERSION_PATCH) << 16;
  Check("version-number", fixedOk && fixed->dwFileVersionMS == ms && fixed->dwFileVersionLS == ls &&
                              fixed->dwProductVersionMS == ms,
        "not the build's version " LAGOON_VERSION_TEXT);

  auto text = [&](const char* key) -> std::string {
    char* value = nullptr;
    UINT n = 0;
    // 040904B0 is the string table for US English (0409) in Unicode (04B0); texts stored under
    // another language read as "(none)".
    std::string path = std::string("\\StringFileInfo\\040904B0\\") + key;
    if (!VerQueryValueA(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &n) || !value)
      return "(none)";
    return value;
  };
  struct {
    const char* Name;
    const char* Key;
    const char* Value;
  } texts[] = {{"file-description", "FileDescription", "Lagoon screen saver"},
               {"product-name", "ProductName", "Lagoon"},
               {"file-version-text", "FileVersion", LAGOON_VERSION_TEXT},
               {"product-version-text", "ProductVersion", LAGOON_VERSION_TEXT}};
  for (const auto& t : texts) {
    std::string value = text(t.Key);
    Check(t.Name, value == t.Value, std::string(t.Key) + " is \"" + value + "\"");
  }
}

// Every size the system asks for has an image of its own, which loads as an icon.
void CheckIcon(HMODULE module) {
  HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
  Check("icon-1", group != nullptr, "no icon group 1");
  if (!group) return;
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
  for (int side : {16, 24, 32, 48, 256}) {
    std::string reason = "no image";
    bool ok = false;
    // This returns the closest image, not necessarily one of the size asked for: with no 24-pixel
    // image it would name another. That is why the width is read from the image itself and
    // compared with `side`.
    int id = LookupIconIdFromDirectoryEx(directory, TRUE, side, side, LR_DEFAULTCOLOR);
    HRSRC image = id ? FindResourceA(module, MAKEINTRESOURCEA(id), RT_ICON) : nullptr;
    if (image) {
      auto* bits = static_cast<BYTE*>(LockResource(LoadResource(module, image)));
      DWORD bytes = SizeofResource(module, image);
      int width = 0;
      // In a PNG the width is big-endian at bytes 16 to 19, after the 8-byte signature and the
      // length and type of the first chunk: 0, 0, 1, 0 is 256. Other images start with a
      // BITMAPINFOHEADER.
      if (bytes > 24 && std::memcmp(bits, "\x89PNG", 4) == 0)
        width = (bits[16] << 24) | (bits[17] << 16) | (bits[18] << 8) | bits[19];
      else if (bytes >= sizeof(BITMAPINFOHEADER))
        width = reinterpret_cast<BITMAPINFOHEADER*>(bits)->biWidth;
      // 0x00030000 is the icon format version that this call expects.
      HICON icon = CreateIconFromResourceEx(bits, bytes, TRUE, 0x00030000, side, side,
                                            LR_DEFAULTCOLOR);
      ok = width == side && icon != nullptr;
      reason = "image " + std::to_string(id) + " is " + std::to_string(width) + " wide" +
               (icon ? "" : " and does not load");
      if (icon) DestroyIcon(icon);
    }
    std::string name = "icon-" + std::to_string(side);
    Check(name.c_str(), ok, reason);
  }
}
} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: resourcetest PLAYER.scr\n");
    return 2;
  }
  char full[MAX_PATH] = {};
  // A full path keeps LoadLibraryExA from searching its usual folders for a bare file name, and
  // gives the later checks the same file.
  GetFullPathNameA(argv[1], MAX_PATH, full, nullptr);
  const std::string player = full;
  // Mapped as data, the player runs no code here, yet its resources can be found. The icon
  // pointers lie in this mapping, so it is freed after CheckIcon.
  HMODULE module = LoadLibraryExA(player.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  Check("loads-as-data", module != nullptr, "error " + std::to_string(GetLastError()));
  if (!module) return 1;
  CheckManifest(player, module);
  CheckVersion(player);
  CheckIcon(module);
  FreeLibrary(module);
  return Failures ? 1 : 0;
}
