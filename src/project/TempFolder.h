#pragma once
// The run's temporary folder T: the system temporary path, the executable stem, the run
// number and the path delimiter. The run number comes from the tick count read once at start;
// when a folder of that number already exists (another run's), the next number whose folder
// does not exist is taken, so that two runs never share a folder. The run that creates T
// writes its process id into T's RunOwnerFile; folders whose owner is gone (a player that was
// killed) are removed when the next run chooses its folder, whichever saver it is.
#include <cstdint>
#include <optional>
#include <string>

// The file name of a path up to, not including, its first "."; the whole name without one.
std::string ExecutableStem(const std::string& longPath);
// A start tick taken as a signed 32-bit number, modulo 10000 (the remainder keeps the sign).
int32_t RunNumberOfTick(uint32_t tick);

// Fixes the start tick and the executable stem of the run. Start-up calls it once; when it is
// never called, the first TempFolder() takes the system tick and the program file's long path.
// Calling it again (tests) forgets the folder chosen before.
void SetRunStart(uint32_t startTick, const std::string& exeLongPath);

// The process id in the owner file of `folder` (ending with the path delimiter); nothing when
// the folder has no readable owner file.
std::optional<uint32_t> TempFolderOwner(const std::string& folder);
// A folder name of the form stem, run number: the number's digits end it.
bool LooksLikeRunFolder(const std::string& name);

// T, ending with the path delimiter; created (one level) when missing. Every call of one run
// gives the same path.
std::string TempFolder();
// The run number T was built with (after skipping folders that belonged to other runs).
int32_t RunNumber();
