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

// Empty when `positional` holds exactly one value for each of `names` and, with `output`,
// the option -o was given; otherwise "COMMAND needs NAMES [and -o OUTPUT]: " and what is
// missing ("DIR is missing") or extra ("'x' is one argument too many").
std::string ArgumentProblem(const char* command, const std::vector<std::string>& positional,
                            const std::vector<const char*>& names, const char* output = nullptr,
                            bool hasOutput = true);

// True, after printing `usage` to stdout, when the arguments ask for help ("--help" or "-h").
bool HelpAsked(const std::vector<std::string>& args, const char* usage);

// Empty when the folder that the output file `path` goes into exists (the current folder for
// a bare name); otherwise "the folder DIR for OUT does not exist".
std::string OutputFolderProblem(const std::string& path);
