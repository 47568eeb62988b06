/*
 * Reads action bindings from a line-based text block and finds them by control name. LoadActions
 * fetches lines through LineAt and numbers through IntegerLine, so a short or malformed block ends
 * in EError, with the bindings read before it still in the list.
 */
#include "config/ActionList.h"

#include "core/Error.h"
#include "core/Text.h"

const std::string& LineAt(const std::vector<std::string>& lines, int64_t index) {
  if (index < 0 || index >= int64_t(lines.size()))
    throw EError("List index out of bounds (" + IntToStr(index) + ")");
  return lines[size_t(index)];
}

int32_t IntegerLine(const std::string& line) {
  auto value = ParseInt(line);
  if (!value) throw EError("'" + line + "' is not a valid integer value");
  return *value;
}

void TActionList::LoadActions(std::string_view text) {
  FItems.clear();
  if (text.empty()) return;
  std::vector<std::string> lines = SplitLines(text);
  int32_t count = IntegerLine(LineAt(lines, 0));
  // A count larger than the text holds fails at the first missing line.
  for (int64_t i = 0; i < count; ++i) {
    int64_t b = 5 * i;
    auto action = std::make_unique<TAction>();
    const std::string& name = LineAt(lines, b + 1);
    // Keeps the low byte: 257 becomes 1, -1 becomes 255.
    action->ActionCode = uint8_t(uint32_t(IntegerLine(LineAt(lines, b + 2))));
    action->Param1 = LineAt(lines, b + 3);
    action->Param2 = LineAt(lines, b + 4);
    action->Param3 = LineAt(lines, b + 5);
    FItems.emplace_back(name, std::move(action));
  }
}

const TAction* TActionList::FindAction(std::string_view controlName) const {
  for (const auto& [name, action] : FItems)
    if (SameText(name, controlName)) return action.get();
  return nullptr;
}
