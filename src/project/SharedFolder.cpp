/*
 * Builds the shared folder's path from the program-files value in the registry or, failing that,
 * from the program's own folder, without checking that the result exists.
 */
#include "project/SharedFolder.h"

#include "core/Text.h"
#include "platform/Registry.h"
#include "platform/System.h"

std::string SharedFolder(const std::string& programFile) {
  const char d = Platform::PathDelimiter();
  std::string base;
  if (auto dir = Platform::RegistryReadString(Platform::TRegistryRoot::LocalMachine,
                                              "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                              "ProgramFilesDir")) {
    base = *dir;
    // The empty test comes first because back() needs at least one character.
    if (base.empty() || base.back() != d) base += d;
  } else {
    // For C:\Apps\show.exe this cuts the 8 characters of show.exe and keeps C:\Apps\.
    base = programFile.substr(0, programFile.size() - BareFileName(programFile).size());
    const std::string company = std::string("ORRINWOOD") + d;
    const size_t at = UpperCase(base).find(company);
    if (at != std::string::npos) base.erase(at, company.size());
  }
  return base + "Kestrix" + d + "Common" + d;
}
