// lagoon unpack: unpacks a saver into a folder and prints the project it carries.
#include <cstdio>
#include <filesystem>

#include "app/tool/Command.h"
#include "app/tool/SaverCheck.h"
#include "core/Error.h"
#include "platform/Files.h"
#include "project/QvCProject.h"
#include "project/Unpack.h"

namespace {
const char* const Usage =
    "usage: lagoon unpack SAVER DIR\n"
    "\n"
    "Unpacks the project of SAVER into DIR, as the player does into its temporary folder, and\n"
    "prints its settings (Section.Key=value), pictures (FileList.N=path,TRUE|FALSE) and UI file.\n";

int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  if (const std::string p = ArgumentProblem("unpack", args, {"SAVER", "DIR"}); !p.empty())
    return Fail(p);
  const std::string& saver = args[0];
  if (const std::string problem = SaverProblem(saver); !problem.empty()) return Fail(problem);
  // The error_code overload keeps create_directories from throwing. Its result goes unread,
  // because DirectoryExists decides on the next line, so a folder that is already there is
  // accepted.
  std::error_code ec;
  std::filesystem::create_directories(args[1], ec);
  if (!Platform::DirectoryExists(args[1])) return Fail("cannot create folder " + args[1]);
  std::string folder = args[1];
  // UnpackProjectTo and UnpackWarning get the folder with its closing slash: "out" becomes "out/",
  // while "out/" stays as it is.
  if (folder.back() != '/') folder += '/';
  TQvCProject project;
  UnpackProjectTo(project, saver, folder);
  // A warning does not stop the command: the listing still follows and the exit code stays 0,
  // unlike the problems above, which end in Fail.
  if (const std::string warning = UnpackWarning(saver, folder); !warning.empty()) Warn(warning);
  for (const std::string& line : DescribeProject(project)) std::printf("%s\n", line.c_str());
  return 0;
}

TCommandRegistrar reg({"unpack", "unpack a saver into a folder and print its project", Run});
} // namespace
