/*
 * Turns an object text into a list of GIF and image objects, writes the list back as text and runs
 * it. LoadFromText fills the list, Restart gives the objects their bounds and seeds and starts
 * them, and time then reaches them through Tick or the single worker of StartWorkers. That worker
 * holds bare pointers to the objects, so clearing, loading, assigning and restarting end it first.
 */
#include "picture/AnimObjects.h"

#include <unordered_map>

#include "core/IniFile.h"
#include "core/Random.h"
#include "core/Text.h"
#include "picture/objects/GifObject.h"
#include "picture/objects/ImgObject.h"
#include "platform/Files.h"

namespace {
// The sections of an ini text, each as the text of its own lines, found in one pass: an
// object text may hold thousands of sections. Sections of the same name (any case) are
// joined, as the ini reader joins them.
std::unordered_map<std::string, std::string> SplitSections(const std::string& text) {
  std::unordered_map<std::string, std::string> sections;
  std::string* current = nullptr;
  for (const std::string& raw : SplitLines(text)) {
    const std::string line = Trim(raw);
    if (!line.empty() && line[0] == '[') {
      const size_t close = line.find(']');
      const std::string name =
          Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      current = &sections[UpperCase(name)];
      if (current->empty()) *current = "[" + name + "]\r\n";
      continue;
    }
    if (current) *current += raw + "\r\n";
  }
  return sections;
}
} // namespace

TAnimObjects::~TAnimObjects() {
  StopWorkers();
}

TAnimObjects& TAnimObjects::operator=(TAnimObjects&& other) noexcept {
  if (this != &other) {
    StopWorkers();
    FText = std::move(other.FText);
    FFolders = std::move(other.FFolders);
    FItems = std::move(other.FItems);
    // A running worker can move along with the list: its pointers lead to the heap objects, whose
    // addresses stay the same.
    FTicker = std::move(other.FTicker);
  }
  return *this;
}

void TAnimObjects::Clear() {
  StopWorkers();
  FItems.clear();
  FText.clear();
}

void TAnimObjects::LoadFromText(const std::string& text) {
  Clear();
  FText = text;
  const auto sections = SplitSections(text);
  const size_t count = sections.size();
  // Gaps in the numbering are passed over: with Obj0, Obj2 and one other section the count is 3,
  // so n still reaches 2.
  for (size_t n = 0; n < count && FItems.size() < size_t(MaxObjects); ++n) {
    const auto it = sections.find("OBJ" + std::to_string(n));
    if (it == sections.end()) continue;
    const TIniFile ini = TIniFile::FromText(it->second);
    const std::string section = "Obj" + std::to_string(n);
    const std::string type = ini.ReadString(section, "ObjType", "");
    std::unique_ptr<TAnimImgObject> object;
    if (type == "GIF")
      object = std::make_unique<TGifObject>(int(n));
    else if (type == "IMG")
      object = std::make_unique<TImgObject>(int(n));
    else
      continue;
    object->LoadTypeFromIni(ini);
    object->SetFolders(FFolders);
    FItems.push_back(std::move(object));
  }
}

// Built from the objects, not from FText, so a section that made no object is missing from the
// result.
std::string TAnimObjects::SaveToText() const {
  TIniFile ini;
  for (const auto& o : FItems) o->SaveToIni(ini);
  return ini.ToText();
}

void TAnimObjects::SetFolders(const TObjectFolders& folders) {
  FFolders = folders;
  // The unchecked cast holds because LoadFromText makes just two classes, both derived from
  // TAnimImgObject.
  for (auto& o : FItems) static_cast<TAnimImgObject&>(*o).SetFolders(folders);
}

void TAnimObjects::ReplaceMissingFolders(const std::string& folder) {
  for (auto& o : FItems) {
    const std::string& name = o->Settings().Filename;
    if (!Platform::FileExists(name)) o->SetFileName(folder + BareFileName(name));
  }
}

void TAnimObjects::Restart(int displayWidth, int displayHeight, int designWidth, int designHeight) {
  StopWorkers();
  for (auto& o : FItems) {
    o->SetBounds(displayWidth, displayHeight, designWidth, designHeight);
    // Spreads a fraction below 1 over the 32-bit range: 0.5 gives 2147483648, while 1 itself would
    // not fit.
    o->SeedRandom(uint32_t(Rng::RandomFloat() * 4294967296.0));
    o->Stop();
    o->Start();
  }
}

void TAnimObjects::Tick(uint32_t now) {
  for (auto& o : FItems) o->Tick(now);
}

void TAnimObjects::StartWorkers(const TObjectClock& clock) {
  StopWorkers();
  if (!clock || FItems.empty()) return;
  std::vector<TAnimObject*> objects;
  for (auto& o : FItems) objects.push_back(o.get());
  // The worker subtracts this reading from the clock: with an origin of 5000, a clock at 5005
  // ticks the objects with 5.
  const uint32_t origin = clock();
  FTicker = std::make_unique<TObjectThread>(std::move(objects), clock, origin);
}

void TAnimObjects::StopWorkers() {
  // Destroying the worker joins its thread, so no tick of it is running once this returns; without
  // a worker nothing happens.
  FTicker.reset();
}

void TAnimObjects::DrawVisible(TBitmap32& target, TCoveredPixels* covered) {
  for (auto& o : FItems) o->Draw(target, covered);
}
