// The saver's container: the search, the extraction of the executable's container and of the
// nested files container, and the settings container read through its scratch files. Nothing
// may be written outside the run's folder, the scratch files must be gone afterwards, and the
// clean-up must remove everything the unpacking wrote.
#include <cstdlib>
#include <set>

#include "FuzzCheck.h"
#include "core/Error.h"
#include "project/Container.h"
#include "project/QvCProject.h"
#include "project/Unpack.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path base = Fuzz::ProcessFolder("container");
  static const fs::path saver = base / "saver.scr", run = base / "T", sys = base / "sys";
  static const bool once = [] {
    fs::create_directories(sys);
    // The settings container's scratch files go to the system temporary folder: this one.
    setenv("TMPDIR", sys.c_str(), 1);
    return true;
  }();
  (void)once;
  Fuzz::WriteFile(saver, data, size);
  fs::create_directories(run);

  TQvCProject project;
  try {
    UnpackProjectTo(project, saver.string(), run.string() + "/");
    DescribeProject(project);
  } catch (const EError& e) {
    // A saver without its name list (no project) is refused with a message.
    FUZZ_CHECK(!e.Message().empty());
  }

  for (const auto& entry : fs::recursive_directory_iterator(base)) {
    const fs::path& p = entry.path();
    if (p == saver || p == run || p == sys) continue;
    FUZZ_CHECK(p.parent_path() == run); // nothing beside or below the run's folder
    std::string name = p.filename().string();
    bool own = false;
    for (const char* file : UnpackedContainerFiles) own = own || name == file;
    FUZZ_CHECK(own || IsUnpackableName(name));
  }
  RemoveUnpackedFilesFrom(run.string() + "/");
  FUZZ_CHECK(!fs::exists(run));  // the clean-up removed every file the unpacking wrote
  FUZZ_CHECK(fs::is_empty(sys)); // no scratch file is left behind
  return 0;
}
