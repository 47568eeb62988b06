#pragma once
// Adding a saver to XScreenSaver's programs list in ~/.xscreensaver. The list is one
// resource whose lines are continued with a backslash, each entry ending with "\n"; entries
// may carry a quoted title before the command.
#include <optional>
#include <string>

// The entry line of a program: a tab, the title in double quotes, the command, "\n\".
std::string ProgramEntry(const std::string& title, const std::string& command);

// The file's text with the program added at the end of its programs list (a list is made
// when there is none); nullopt when the list already holds the command. Every other line
// stays as it was.
std::optional<std::string> AddProgram(const std::string& text, const std::string& title,
                                      const std::string& command);

enum class TAddResult { Added, AlreadyThere, Failed };
// AddProgram on the file at `path` (a new file when there is none), written as a new file
// beside it that is renamed over the old one, keeping its permissions.
TAddResult AddProgramToFile(const std::string& path, const std::string& title,
                            const std::string& command, std::string& error);

// `text` as one word of sh: in single quotes unless it holds only safe characters.
std::string ShellWord(const std::string& text);
