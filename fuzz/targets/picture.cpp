// The living-picture reader and the picture model, then a few engine steps at a small size
// with weather, the clock and the picture's objects (the sample picture's PNG and GIF stand
// in for their images), as `lagoon render` drives them.
#include "FuzzCheck.h"
#include "picture/AnimEngine.h"
#include "picture/Project.h"
#include "overlays/Overlays.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    const fs::path d = Fuzz::ProcessFolder("picture");
    for (const char* name : {"boat.png", "gull.gif"})
      fs::copy_file(fs::path(LAGOON_SOURCE_DIR) / "samples/pictures" / name, d / name,
                    fs::copy_options::overwrite_existing);
    return d;
  }();
  const fs::path file = dir / "input.qvp";
  Fuzz::WriteFile(file, data, size);
  TProject header;
  header.LoadHeader(file.string());
  TProject project;
  if (!project.Load(file.string())) {
    FUZZ_CHECK(!project.LastError.empty());
    return 0;
  }
  ScalePicture(size % 2 == 0, project, 48, 36);
  project.Objects.ReplaceMissingFolders(dir.string() + "/");
  TEngineOptions options;
  options.ClockOn = size % 3 == 0;
  options.ClockCorner = int32_t(size % 4);
  TAnimEngine engine(StandardOverlays());
  engine.SetClockTime(uint32_t(size) * 1000u);
  engine.Start(&project, options, 7);
  uint32_t now = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t step = 40 + 500 * uint32_t(i);
    for (uint32_t end = now + step; now + TObjectThread::TickMs <= end; now += TObjectThread::TickMs)
      project.Objects.Tick(now + TObjectThread::TickMs);
    engine.Step(step);
    FUZZ_CHECK(!engine.GetOutput().Empty());
  }
  return 0;
}
