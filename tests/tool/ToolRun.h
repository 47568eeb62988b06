#pragma once
// Runs the `lagoon` tool for the tool tests.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "StandInPlayer.h"
#include "platform/Files.h"

struct TToolRun {
  int Status;
  std::string Output;
};

// The exit status of a finished shell command; -1 when it did not exit by itself.
inline int ExitStatusOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The tool with `arguments`, its output and errors together. `environment` ("NAME=value",
// may be empty) is set for the tool alone.
inline TToolRun RunTool(const std::string& arguments, const std::string& environment = "") {
  const std::string command = (environment.empty() ? "" : environment + " ") +
                              std::string(LAGOON_TOOL) + " " + arguments + " 2>&1";
  TToolRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.Output.append(buffer, n);
  run.Status = ExitStatusOf(pclose(pipe));
  return run;
}

// The tool with `arguments`, its output written to the file `out` and its errors to `err`.
// Returns its exit status.
inline int RunToolInto(const std::string& arguments, const std::string& out,
                       const std::string& err) {
  const std::string command =
      std::string("'") + LAGOON_TOOL + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
  return ExitStatusOf(std::system(command.c_str()));
}

// Makes the tool's demo saver of `size` ("160x120") in dir/demo, around a stand-in player
// written to dir/player.scr. The run tells how it went; `saver` gets the saver's path.
inline TToolRun MakeDemoSaver(const std::string& dir, const std::string& size, std::string& saver) {
  const std::string player = dir + "/player.scr";
  if (!Platform::WriteWholeFile(player, StandInPlayer("player"))) return {-1, "cannot write " + player};
  saver = dir + "/demo/Demo.scr";
  return RunTool("demo -o " + dir + "/demo --size " + size + " --player " + player);
}
