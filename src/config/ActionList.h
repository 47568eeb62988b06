#pragma once
// Action bindings of a configuration window: each ties a control name to an action code and
// three parameter texts. The block is a count line A, then 5 lines per binding: name, code,
// Param1, Param2, Param3.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TAction {
public:
  std::string Param1, Param2, Param3;
  uint8_t ActionCode = 0; // the lowest 8 bits of the stored integer
};

// The action kinds that the configuration window carries out.
enum TActionCode : uint8_t {
  acOpenUrl = 0,
  acShowWindow = 1,
  acNextPicture = 2,
  acPreviousPicture = 3,
  acPreviewSelectedFile = 4,
  acOpenSetting = 5,
  acCloseWindow = 6,
  acSetWallpaper = 9,
};

class TActionList {
public:
  // Empties the list, then parses the block. An empty text leaves the list empty. Throws
  // EError "'%s' is not a valid integer value" or "List index out of bounds (%d)".
  void LoadActions(std::string_view text);
  // The action of the first binding whose name equals `controlName`, letter case ignored;
  // nullptr when none has it.
  const TAction* FindAction(std::string_view controlName) const;
  void Clear() { FItems.clear(); }

  int Count() const { return int(FItems.size()); }
  const std::string& Name(int index) const { return FItems.at(size_t(index)).first; }
  const TAction& Action(int index) const { return *FItems.at(size_t(index)).second; }

private:
  std::vector<std::pair<std::string, std::unique_ptr<TAction>>> FItems;
};

// Line `index` of `lines`, or EError "List index out of bounds (%d)".
const std::string& LineAt(const std::vector<std::string>& lines, int64_t index);
// The integer of a count or code line, or EError "'%s' is not a valid integer value".
int32_t IntegerLine(const std::string& line);
