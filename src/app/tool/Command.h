#pragma once
// Subcommands of the `lagoon` tool. Each lives in a file of its own and registers itself
// with a static TCommandRegistrar, so that adding one touches no shared list.
#include <string>
#include <vector>

struct TToolCommand {
  const char* Name;
  const char* Summary;                              // one line for `lagoon --help`
  int (*Run)(const std::vector<std::string>& args); // arguments after the subcommand's name
};

struct TCommandRegistrar {
  explicit TCommandRegistrar(const TToolCommand& command);
};

const std::vector<TToolCommand>& ToolCommands();

// Prints "lagoon: <message>" to stderr and gives the failure status 1.
int Fail(const std::string& message);

// Prints "lagoon: warning: <message>" to stderr.
void Warn(const std::string& message);

// True, after printing `usage` to stdout, when the arguments ask for help ("--help" or "-h").
bool HelpAsked(const std::vector<std::string>& args, const char* usage);
