#pragma once
// The one error type of the player: an exception that carries the message text shown to the
// viewer (or printed by the tool).
#include <stdexcept>
#include <string>

class EError : public std::runtime_error {
public:
  explicit EError(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A file that could not be written (no space left, no permission, a file too large): an error
// of the machine, not of what was being written. "cannot write <path>: <the system's reason>".
class EWriteError : public EError {
public:
  EWriteError(const std::string& path, const std::string& reason)
      : EError("cannot write " + path + ": " + reason), Path(path), Reason(reason) {}
  std::string Path, Reason;
};
