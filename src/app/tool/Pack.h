#pragma once
// Building a saver from a project folder (layout in README.md, "A project folder"), as
// `lagoon pack` does and `lagoon demo` does with the folder it draws.
#include <optional>
#include <string>

struct TPackRequest {
  std::string Folder;                // DIR: project.ini, ui.qvu, files/, install.res
  std::string Output;                // the saver to write
  std::optional<std::string> Player; // the player to put first; none: DefaultPlayer()
  bool UncheckedUi = false;          // the UI file goes in without being read first
  bool Verify = false;               // every plain picture decoded in full, not only its header
};

// Checks the folder as the player will read it (warning on stderr where the player would
// silently use a default), writes the saver and prints its Key=value lines. The files are
// copied into the saver one block at a time, never held whole; the saver appears under its
// name only when all of it is written. Returns the exit
// status (0, or 1 after the message of Fail); throws EError for a file it cannot read.
int PackSaver(const TPackRequest& request);
