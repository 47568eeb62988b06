// The `lagoon` tool: one command with subcommands for authors, users and tests.
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/tool/Command.h"

namespace {
std::vector<TToolCommand>& Registry() {
  static std::vector<TToolCommand> commands;
  return commands;
}

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: lagoon <command> [arguments]\n\ncommands:\n");
  for (const TToolCommand& c : Registry()) std::fprintf(out, "  %-12s %s\n", c.Name, c.Summary);
  std::fprintf(out, "\n'lagoon <command> --help' tells more.\n");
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

bool HelpAsked(const std::vector<std::string>& args, const char* usage) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return true;
    }
  return false;
}

int main(int argc, char** argv) {
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 1 : 0;
  }
  for (const TToolCommand& c : Registry()) {
    if (std::strcmp(c.Name, argv[1]) != 0) continue;
    try {
      return c.Run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  }
  return Fail(std::string("unknown command '") + argv[1] + "' (see lagoon --help)");
}
