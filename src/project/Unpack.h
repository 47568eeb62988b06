#pragma once
// Unpacking the executable's project into the run's temporary folder, and removing it again.
#include <string>

class TQvCProject;

// Unpacks the container of `exe` into TempFolder(), loads the project settings from it and
// rewrites the project's file references into that folder. Throws EError ("Cannot open file
// ...") when the executable carries no project, and EWriteError when a file cannot be written
// (a full disk): what was unpacked is removed again first.
void UnpackProject(TQvCProject& project, const std::string& exe);
// The same with `folder` (ending with the path delimiter, existing) in the place of T.
void UnpackProjectTo(TQvCProject& project, const std::string& exe, const std::string& folder);

// Deletes the unpacked files of TempFolder() and the folder itself (only when empty). Failures
// are ignored. Only names that the unpacking would write are ever deleted.
void RemoveUnpackedFiles();
void RemoveUnpackedFilesFrom(const std::string& folder);

// Every folder directly in the system temporary path that is named as a run's (a stem, then a
// run number) and holds an owner file of a process other than this one that is no longer
// running: its unpacked files and the folder are removed, as that run's end would have.
// Folders without an owner file are never touched.
void RemoveAbandonedRunFolders();
