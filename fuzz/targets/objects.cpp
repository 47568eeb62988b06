// The object text: what the objects it builds write back reads back as the same objects;
// then, with the sample picture's PNG and GIF to show, they are ticked for a few seconds and
// drawn.
#include "FuzzCheck.h"
#include "picture/AnimObjects.h"
#include "core/Random.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const fs::path dir = Fuzz::ProcessFolder("objects");
    for (const char* name : {"boat.png", "gull.gif"})
      fs::copy_file(fs::path(LAGOON_SOURCE_DIR) / "samples/pictures" / name, dir / name,
                    fs::copy_options::overwrite_existing);
    return dir.string() + "/";
  }();
  TAnimObjects objects;
  objects.LoadFromText(std::string(reinterpret_cast<const char*>(data), size));
  // What the objects write back (before they move) reads back as the same objects. Each
  // keeps its section number, and the reader looks only at the numbers below the text's
  // section count: that holds when the numbers run 0, 1, 2, ...
  const std::string written = objects.SaveToText();
  TAnimObjects again;
  again.LoadFromText(written);
  bool numbered = true;
  for (int i = 0; i < objects.Count(); ++i)
    numbered = numbered && objects.Item(i).Section() == "Obj" + std::to_string(i);
  if (numbered) FUZZ_CHECK(again.SaveToText() == written);

  objects.ReplaceMissingFolders(folder);
  Rng::SetState(11);
  objects.Restart(48, 36, 96, 72);
  TBitmap32 canvas(48, 36);
  for (uint32_t now = 0; now <= 3000; now += 250) {
    objects.Tick(now);
    objects.DrawVisible(canvas);
  }
  return 0;
}
