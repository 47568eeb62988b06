// The living-picture reader and the picture model, then a few engine steps with weather at a
// small size, as `lagoon render` and the show drive them.
#include "FuzzCheck.h"
#include "picture/AnimEngine.h"
#include "picture/Project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file = Fuzz::ProcessFolder("picture") / "input.qvp";
  Fuzz::WriteFile(file, data, size);
  TProject header;
  header.LoadHeader(file.string());
  TProject project;
  if (!project.Load(file.string())) {
    FUZZ_CHECK(!project.LastError.empty());
    return 0;
  }
  ScalePicture(size % 2 == 0, project, 48, 36);
  TAnimEngine engine;
  engine.Start(&project, TEngineOptions(), 7);
  for (int i = 0; i < 4; ++i) {
    engine.Step(40 + 500 * uint32_t(i));
    FUZZ_CHECK(!engine.GetOutput().Empty());
  }
  return 0;
}
