/*
 * Turns a saver file into a show that is ready to run. The constructor unpacks it into a temporary
 * folder, prepares the project with the viewer settings, then builds the recorder, the sounds and
 * the host, each resting on the one before. If the preparation declines, it stops early and the
 * host stays null, which is what Prepared tells. Show then hands the project and its start options
 * to the host.
 */
#include "app/tool/ShowRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/tool/Command.h"
#include "app/tool/SaverCheck.h"
#include "core/Error.h"
#include "platform/System.h"
#include "player/ShowProject.h"
#include "project/Unpack.h"
#include "project/ViewerSettings.h"

namespace fs = std::filesystem;

TShowRun::TRunFolder::TRunFolder() {
  std::string pattern = Platform::TempPath() + "lagoon-show-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp writes the folder's real name over the six X in place, so it needs a writable buffer
  // that ends in zero.
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw EError("cannot create a temporary folder");
  Path = std::string(buffer.data()) + "/";
}

TShowRun::TRunFolder::~TRunFolder() {
  RemoveUnpackedFilesFrom(Path);
  // With an error code remove_all reports failure instead of throwing, which a destructor must not
  // do.
  std::error_code ec;
  fs::remove_all(Path, ec);
}

TShowRun::TShowRun(const TShowRunSettings& settings,
                   std::function<void(const std::string&)> inform,
                   std::function<void(const std::string&)> soundEvent)
    : FSeed(settings.Seed) {
  const std::string saver = fs::absolute(settings.Saver).string();
  const std::string viewer =
      settings.Viewer.empty() ? ViewerSettingsPath(saver) : settings.Viewer;
  UnpackProjectTo(FProject, settings.Saver, FFolder.Path);
  if (const std::string warning = UnpackWarning(settings.Saver, FFolder.Path); !warning.empty())
    Warn(warning);
  // The player reads the UI file before every show: one that does not read ends its start.
  if (const std::string problem = UiFileProblem(FProject.UI.UIFile); !problem.empty())
    throw EError(settings.Saver + ": " + problem);
  if (!PrepareScreenSaverProject(FProject, inform, viewer)) return;
  FStart = MakeShowStart(FProject, {saver, FFolder.Path, viewer, settings.TimeOfDayMs});

  // FHost is made further down, so the recorder must not ask for the time before then.
  FRecorder = std::make_unique<TSoundRecorder>([this] { return FHost->Clock.Now(); },
                                               settings.Seed, std::move(soundEvent),
                                               settings.KeepMix);
  FSounds = std::make_unique<TShowSounds>(*FRecorder, *FRecorder, FStart.SoundFolders);
  FHost = std::make_unique<THeadlessHost>(settings.Width, settings.Height, settings.Seed,
                                          FSounds.get(), settings.FrameCost);
  FHost->Screen.DirectDrawAvailable = settings.DirectDraw;
  // The music player's notification arrives as a message between two passes.
  FHost->OnProcessMessages = [this] {
    if (FRecorder->TakeMusicNotification()) FHost->Window.MediaPlayerNotify();
  };
}

int32_t TShowRun::ShowPictures() const {
  int32_t n = 0;
  for (size_t i = 0; i < FProject.FileList.Names.size(); ++i)
    n += FProject.FileList.IsIncluded(int(i)) ? 1 : 0;
  return n;
}

// Three pictures of 10 s with 500 ms transitions give 3 * 10500 = 31500. A single picture, or a
// show that does not advance, counts one Duration without a transition; a Duration of 0 ends at
// the floor of 1000.
uint64_t TShowRun::RoundMs() const {
  const TShowOptions& o = FStart.Options;
  const uint64_t pictures = uint64_t(std::max(ShowPictures(), 1));
  const bool changes = o.AutoAdvance && pictures > 1;
  uint64_t each = uint64_t(std::max(o.PictureDuration, 0)) * 1000;
  if (changes && o.TransitionOn) each += uint64_t(std::max(o.TransitionTime, 0));
  const uint64_t round = changes ? pictures * each : each;
  return std::max<uint64_t>(round, 1000);
}

void TShowRun::Show() {
  FHost->Show(FProject, FStart);
}
