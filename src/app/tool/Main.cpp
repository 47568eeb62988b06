// The `lagoon` tool: one command with subcommands for authors, users and tests.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/tool/Command.h"
#include "platform/sdl/SdlSound.h"

namespace {
std::vector<TToolCommand>& Registry() {
  static std::vector<TToolCommand> commands;
  return commands;
}

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: lagoon <command> [arguments]\n       lagoon help <command>\n"
                    "       lagoon --version\n\ncommands:\n");
  for (const TToolCommand& c : Registry()) std::fprintf(out, "  %-12s %s\n", c.Name, c.Summary);
  std::fprintf(out, "\n'lagoon <command> --help' tells more; README.md tells all.\n");
}

const TToolCommand* FindCommand(const char* name) {
  for (const TToolCommand& c : Registry())
    if (std::strcmp(c.Name, name) == 0) return &c;
  return nullptr;
}
} // namespace

TCommandRegistrar::TCommandRegistrar(const TToolCommand& command) {
  Registry().push_back(command);
}

const std::vector<TToolCommand>& ToolCommands() {
  return Registry();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "lagoon: %s\n", message.c_str());
  return 1;
}

void Warn(const std::string& message) {
  std::fprintf(stderr, "lagoon: warning: %s\n", message.c_str());
}

std::string ArgumentProblem(const char* command, const std::vector<std::string>& positional,
                            const std::vector<const char*>& names, const char* output,
                            bool hasOutput) {
  std::string need;
  for (const char* n : names) need += (need.empty() ? "" : " and ") + std::string(n);
  if (output) need += (need.empty() ? "-o " : " and -o ") + std::string(output);
  const std::string head = std::string(command) + " needs " + need + ": ";
  if (positional.size() < names.size()) return head + names[positional.size()] + " is missing";
  if (positional.size() > names.size()) {
    const size_t extra = positional.size() - names.size();
    return head + "'" + positional[names.size()] + "'" +
           (extra == 1 ? " is one argument too many"
                       : " and " + std::to_string(extra - 1) + " more are too many");
  }
  if (output && !hasOutput) return head + "-o " + output + " is missing";
  return {};
}

std::string OutputFolderProblem(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return {};
  return "the folder " + folder.string() + " for " + path + " does not exist";
}

bool HelpAsked(const std::vector<std::string>& args, const char* usage) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return true;
    }
  return false;
}

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Images take megabytes each and a show frees them at every picture change. Each is mapped
  // on its own so that freeing one gives its memory back at once: glibc otherwise raises this
  // threshold to the size of the first one freed and keeps later ones on a heap it seldom
  // returns.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  // Lines go out as they are printed, also into a pipe, so that long work reports as it goes.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The environment that music decoding needs, set before any thread starts.
  Platform::PrepareSdlMusicDecoding();
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 1 : 0;
  }
  if (!std::strcmp(argv[1], "--version") || !std::strcmp(argv[1], "version")) {
    std::printf("lagoon %s\n", LAGOON_VERSION_TEXT);
    return 0;
  }
  if (!std::strcmp(argv[1], "help")) {
    if (argc == 2) {
      PrintUsage(stdout);
      return 0;
    }
    const TToolCommand* c = argc == 3 ? FindCommand(argv[2]) : nullptr;
    if (!c) return Fail(argc == 3 ? std::string("unknown command '") + argv[2] + "' (see lagoon --help)"
                                  : std::string("help takes one command"));
    return c->Run({"--help"});
  }
  if (const TToolCommand* c = FindCommand(argv[1])) {
    try {
      return c->Run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  }
  return Fail(std::string("unknown command '") + argv[1] + "' (see lagoon --help)");
}
