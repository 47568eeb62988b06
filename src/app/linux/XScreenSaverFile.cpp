/*
 * Adds one command to a list stored as a single backslash-continued resource. AddProgramToFile
 * reads the file and its permissions, passes the text to AddProgram, and replaces the file through
 * a temporary when new text comes back. AddProgram works line by line: it finds the opening line
 * and the first line that does not continue, looks for the command between them, and inserts the
 * line that ProgramEntry formats. ShellWord stands apart and quotes text for sh.
 */
#include "app/linux/XScreenSaverFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
bool Continued(const std::string& line) {
  return !line.empty() && line.back() == '\\';
}

// A final newline adds no empty last line, so "a" gives one line with or without it. AddProgram
// looks at the original text again to decide how its result ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The line that opens the programs resource: "programs:" after optional blanks.
bool OpensPrograms(const std::string& line) {
  const size_t p = line.find_first_not_of(" \t");
  return p != std::string::npos && line.compare(p, 9, "programs:") == 0;
}

// Whether an entry line (or the opening line) runs `command`: the command follows the
// optional "-", visual and quoted title, and ends before the "\n" or the line's end.
bool RunsCommand(const std::string& line, const std::string& command) {
  // Every occurrence is tried, as the first may lie inside a longer word. For the command
  // "/opt/a", a line with "/opt/ab" fails the end test because "b" follows.
  size_t p = line.find(command);
  while (p != std::string::npos) {
    const size_t end = p + command.size();
    const bool startOk = p == 0 || line[p - 1] == ' ' || line[p - 1] == '\t' ||
                         line[p - 1] == '"' || line[p - 1] == ':';
    const std::string rest = line.substr(end);
    const size_t q = rest.find_first_not_of(" \t");
    const bool endOk = q == std::string::npos || rest.compare(q, 2, "\\n") == 0 || rest[q] == '\\';
    if (startOk && endOk) return true;
    p = line.find(command, p + 1);
  }
  return false;
}
} // namespace

std::string ShellWord(const std::string& text) {
  bool safe = !text.empty();
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._-+,=:@%", c))) safe = false;
  if (safe) return text;
  std::string word = "'";
  // Nothing but a quote ends a single-quoted string, so each one is written as close, escaped
  // quote, reopen: it's becomes 'it'\''s'. Empty text gives '' and stays a word.
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

std::string ProgramEntry(const std::string& title, const std::string& command) {
  std::string clean;
  // A quote would end the title early, and a backslash or line break would disturb the
  // continuation. The cast keeps bytes from 0x80 up, such as those of UTF-8 letters.
  for (char c : title)
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) clean += c;
  return "\t\t\t\t\"" + clean + "\"  " + command + "\t\t\t    \\n\\";
}

std::optional<std::string> AddProgram(const std::string& text, const std::string& title,
                                      const std::string& command) {
  std::vector<std::string> lines = Lines(text);
  const std::string entry = ProgramEntry(title, command);
  size_t open = 0;
  while (open < lines.size() && !OpensPrograms(lines[open])) ++open;
  if (open == lines.size()) {
    // No list: one at the end of the file.
    if (!lines.empty() && !lines.back().empty()) lines.push_back("");
    lines.push_back("programs:\t\t\t\t\t\t\t\t      \\");
    lines.push_back(entry);
    // The entry ends in a backslash and so runs on into this empty line, which closes the list.
    lines.push_back("");
  } else {
    size_t last = open;
    while (last < lines.size() && Continued(lines[last])) ++last;
    for (size_t i = open; i <= last && i < lines.size(); ++i)
      if (RunsCommand(lines[i], command)) return std::nullopt;
    if (last == open) {
      // The whole list on its opening line: it is continued from there.
      std::string& line = lines[open];
      const size_t colon = line.find("programs:") + 9;
      const bool empty = line.find_first_not_of(" \t", colon) == std::string::npos;
      // A program already on the opening line needs its own "\n" before the next entry; a bare
      // "programs:" gets just the backslash.
      if (!empty) line += "\t\\n";
      line += "\\";
      lines.insert(lines.begin() + std::ptrdiff_t(open) + 1, entry);
      lines.insert(lines.begin() + std::ptrdiff_t(open) + 2, "");
    } else if (last == lines.size()) {
      // The file ends inside the list.
      lines.push_back(entry);
      lines.push_back("");
    } else {
      // Before the list's closing line, so that the closing line still ends it.
      lines.insert(lines.begin() + std::ptrdiff_t(last), entry);
    }
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (i + 1 < lines.size() || (!text.empty() && text.back() == '\n') || text.empty()) out += '\n';
  }
  return out;
}

TAddResult AddProgramToFile(const std::string& path, const std::string& title,
                            const std::string& command, std::string& error) {
  std::string text;
  mode_t mode = 0644;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    const bool bad = std::ferror(f);
    std::fclose(f);
    // Going on after a read error would replace the whole file with its shortened text.
    if (bad) {
      error = "cannot read " + path;
      return TAddResult::Failed;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return TAddResult::Failed;
  }
  const std::optional<std::string> added = AddProgram(text, title, command);
  if (!added) return TAddResult::AlreadyThere;

  // The temporary lies beside the target because rename cannot cross file systems; O_EXCL refuses
  // a name already taken.
  const std::string temp = path + ".lagoon-" + std::to_string(getpid());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    error = "cannot write " + temp + ": " + std::strerror(errno);
    return TAddResult::Failed;
  }
  // The umask may have narrowed the mode given to open: 0664 under umask 077 becomes 0600, and
  // this restores 0664.
  fchmod(fd, mode);
  size_t done = 0;
  bool ok = true;
  while (ok && done < added->size()) {
    const ssize_t n = write(fd, added->data() + done, added->size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a failure too, or the loop could turn without progress.
    ok = n > 0;
    if (ok) done += size_t(n);
  }
  // The data is flushed before the rename, so that the old name is not given to a file whose
  // contents are still unwritten.
  ok = ok && fsync(fd) == 0;
  // close comes first in the expression, so the descriptor is released even after a failed write.
  ok = close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return TAddResult::Failed;
  }
  return TAddResult::Added;
}
