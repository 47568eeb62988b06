#pragma once
// The folder a run unpacks its saver into: private to the user (0700), named after the
// process, removed at the end of the run. A folder that a killed run left behind (its process
// is gone) is removed by the next start.
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// The base of the run folders: $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp (the first that is
// set, absolute and a folder), ending with '/'.
std::string RunFolderBase();

// The process a run folder's name gives ("lagoon-player-PID-XXXXXX"); 0 for any other name.
pid_t RunFolderOwner(const std::string& name);

// Removes the run folders in `base` whose process `alive` says is gone; the names removed.
std::vector<std::string> RemoveStaleRunFolders(const std::string& base,
                                               const std::function<bool(pid_t)>& alive);
// Whether a process of that id runs (kill(pid, 0)).
bool ProcessAlive(pid_t pid);

class TRunFolder {
public:
  // Creates a fresh folder in `base`; throws EError when it cannot.
  explicit TRunFolder(const std::string& base);
  ~TRunFolder() { Remove(); }
  TRunFolder(const TRunFolder&) = delete;
  TRunFolder& operator=(const TRunFolder&) = delete;
  // The folder, ending with '/'.
  const std::string& Path() const { return FPath; }
  // Removes the unpacked files and the folder (again harmless).
  void Remove();

private:
  std::string FPath;
};

// Removes a run folder and what the run put in it; only that folder is ever touched.
void RemoveRunFolder(const std::string& path);
