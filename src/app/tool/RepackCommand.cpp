// lagoon repack: moves the project of a saver, built with any player, onto this player.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/SaverCheck.h"
#include "platform/Files.h"
#include "project/Container.h"

namespace fs = std::filesystem;
using Platform::TFile;

namespace {
const char* const Usage =
    "usage: lagoon repack OLD.scr -o NEW.scr [--player FILE]\n"
    "\n"
    "Writes NEW.scr as this project's player followed by the project that OLD.scr carries,\n"
    "byte for byte: the project is found as the player finds it, whatever player OLD.scr was\n"
    "built with, so the saver keeps its pictures and settings and gains what this player does\n"
    "(every monitor, high-DPI screens; see the README). The player defaults to the win32\n"
    "build's lagoon.scr (next to this tool, or build/win32/ of the repository). A project\n"
    "that is cut short is copied as it is, with a warning.\n";

int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args, {"-o", "--player"});
  if (a.Positional().size() != 1 || !a.Has("-o")) return Fail("repack needs OLD.scr and -o NEW.scr");
  const std::string old = a.Positional()[0];
  const std::string out = a.Get("-o");
  if (const std::string problem = SaverProblem(old); !problem.empty()) return Fail(problem);
  // A marker with no entries after it carries nothing the player would unpack.
  if (const int32_t count = FindContainer(old).Count; count <= 0)
    return Fail(old + " carries no project: its container holds " + std::to_string(count) +
                " entries");
  const std::string player = a.Has("--player") ? a.Get("--player") : DefaultPlayer();
  std::string saver;
  if (!Platform::FileExists(player) || !Platform::ReadWholeFile(player, saver))
    return Fail("cannot read " + player);
  if (FindContainer(player).Found) return Fail(player + " already carries a project");
  if (SameFile(out, old) || SameFile(out, player))
    return Fail(out + " is an input of the repacking; write NEW.scr elsewhere");
  if (const std::string warning = SaverWarning(old); !warning.empty())
    std::fprintf(stderr, "lagoon: warning: %s\n", warning.c_str());

  // The container begins with its marker, just before the position the search gives.
  const int64_t start = FindContainer(old).Position - int64_t(ContainerMarker.size());
  auto in = TFile::Open(old, TFile::TMode::Read);
  if (!in || !in->Seek(start)) return Fail("cannot read " + old);
  // An existing NEW.scr stays as it was until the new saver is whole.
  std::string error;
  auto target = Platform::TSafeWrite::Open(out, error);
  if (!target) return Fail(error);
  bool written = target->Write(saver.data(), saver.size());
  int64_t project = 0;
  // The project is copied one block at a time, never held whole.
  std::vector<char> block(ContainerBlockSize);
  while (written) {
    size_t n = in->Read(block.data(), block.size());
    if (n == 0) break;
    written = target->Write(block.data(), n);
    project += int64_t(n);
  }
  if (!written || !target->Commit()) return Fail(target->Error());
  std::printf("Saver=%s\nSource=%s\nPlayer=%s\nPlayerBytes=%zu\nProjectBytes=%lld\nBytes=%lld\n",
              out.c_str(), old.c_str(), player.c_str(), saver.size(), (long long)project,
              (long long)(int64_t(saver.size()) + project));
  return 0;
}

TCommandRegistrar reg({"repack", "move a saver's project onto this player", Run});
} // namespace
