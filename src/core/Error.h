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
