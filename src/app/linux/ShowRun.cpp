#include "app/linux/ShowRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "app/linux/FpsMeter.h"
#include "app/linux/InputRules.h"
#include "app/linux/RunFolder.h"
#include "app/linux/ShowScreens.h"
#include "app/linux/SoundOutputs.h"
#include "app/linux/ViewerFile.h"
#include "app/linux/XErrors.h"
#include "core/Error.h"
#include "platform/Files.h"
#include "platform/ScreenSaverPassword.h"
#include "platform/System.h"
#include "player/ShowProject.h"
#include "player/ShowSounds.h"
#include "player/ShowStart.h"
#include "player/VuzeScrSvr.h"
#include "project/Container.h"
#include "project/QvCProject.h"
#include "project/Unpack.h"

namespace fs = std::filesystem;

namespace {
int Fail(const std::string& message) {
  std::fprintf(stderr, "lagoon-player: %s\n", message.c_str());
  return 1;
}

// Linux has no screen saver password of the player's own: the desktop locks the screen.
class TNoPassword : public IScreenSaverPassword {
public:
  bool Applies() override { return false; }
  void SetScreenSaverRunning(bool) override {}
  bool Verify() override { return true; }
};

uint32_t LocalTimeOfDayMs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  return ((uint32_t(local.tm_hour) * 60 + uint32_t(local.tm_min)) * 60 + uint32_t(local.tm_sec)) *
             1000 +
         uint32_t(ms.count() % 1000);
}

// The window the hack draws into: $XSCREENSAVER_WINDOW, else the root window.
uint64_t HackWindow(std::string& error) {
  if (const char* env = std::getenv("XSCREENSAVER_WINDOW"); env && *env) {
    char* end = nullptr;
    const unsigned long long id = std::strtoull(env, &end, 0);
    if (*end || id == 0 || id > 0xFFFFFFFFull) {
      error = std::string("XSCREENSAVER_WINDOW is not a window number: ") + env;
      return 0;
    }
    return id;
  }
  return 0; // the root window
}

// Chooses SDL's video driver and its hints for the mode; before SDL_Init.
void PrepareVideo(TPlayerMode mode) {
  const bool foreign = mode == TPlayerMode::Root || mode == TPlayerMode::WindowId;
  // Only a window system: SDL's other drivers (KMS, off-screen) would show nothing to anyone.
  // SDL_VIDEODRIVER, when set, chooses.
  if (!std::getenv("SDL_VIDEODRIVER")) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, !foreign && wayland && *wayland ? "wayland,x11" : "x11");
  }
  // XScreenSaver (or the program that owns the window) decides about blanking; full screen
  // and the window keep SDL's default, which holds the screen saver and blanking off while
  // they run.
  if (foreign) SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // One full-screen window a display: focusing one must not minimize the others.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}
} // namespace

std::string SaverProblem(const std::string& saver) {
  std::error_code ec;
  if (fs::is_directory(saver, ec)) return saver + " is a folder, not a saver";
  if (!Platform::FileExists(saver)) return "cannot read " + saver;
  const TContainerExtent e = MeasureContainer(saver);
  if (!e.Info.Found) return saver + " is not a saver (it carries no project)";
  if (e.CutShort || e.BadSize) return saver + " is damaged: its project is cut short";
  return {};
}

void UnpackSaver(const std::string& saver, const std::string& folder, TQvCProject& project) {
  UnpackProjectTo(project, saver, folder);
}

int RunShow(const TPlayerArgs& args) {
  if (const std::string p = SaverProblem(args.Saver); !p.empty()) return Fail(p);
  const std::string saver = Platform::LongPathName(args.Saver);
  if (saver.empty()) return Fail("cannot read " + args.Saver);

  std::string error;
  uint64_t foreign = 0;
  if (args.Mode == TPlayerMode::WindowId)
    foreign = args.WindowId;
  else if (args.Mode == TPlayerMode::Root && !(foreign = HackWindow(error)) && !error.empty())
    return Fail(error);

  const std::string base = RunFolderBase();
  RemoveStaleRunFolders(base, ProcessAlive);
  std::unique_ptr<TRunFolder> folder;
  try {
    folder = std::make_unique<TRunFolder>(base);
  } catch (const EError& e) {
    return Fail(e.what());
  }
  // The path stays put for the lost-connection handler.
  static std::string folderPath;
  folderPath = folder->Path();

  TQvCProject project;
  try {
    UnpackSaver(saver, folder->Path(), project);
  } catch (const std::exception& e) {
    return Fail(saver + ": " + e.what());
  }
  const std::string viewer = ViewerFileFor(saver);
  std::string noImage;
  if (!PrepareScreenSaverProject(project, [&](const std::string& t) { noImage = t; }, viewer))
    return Fail(saver + ": " + noImage);
  ApplyOverrides(args.Overrides, project.Setting);
  TShowStart start = MakeShowStart(project, {saver, folder->Path(), viewer, 0});

  PrepareVideo(args.Mode);
  // Before SDL's video starts, so that the handlers SDL keeps and puts back are these.
  InstallXErrorHandlers(&folderPath);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
      return Fail("no display to show on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return Fail(std::string("cannot open the display: ") + SDL_GetError());
  }
  struct TSdlQuit {
    ~TSdlQuit() { SDL_Quit(); }
  } sdlQuit;
  const bool x11 = std::string(SDL_GetCurrentVideoDriver()) == "x11";
  // The window surface as SDL's X11 driver makes it (a shared-memory image), not a texture
  // drawn with OpenGL: far cheaper where there is no graphics processor.
  if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  std::unique_ptr<TShowScreens> screens;
  try {
    TScreenRequest request;
    request.Mode = args.Mode;
    request.Width = args.Width;
    request.Height = args.Height;
    request.Foreign = foreign;
    request.Title = project.Setting.ProductName;
    request.Monitors = start.Monitors;
    request.Fit = start.Fit;
    screens = std::make_unique<TShowScreens>(request);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  // After the windows are made: SDL puts its own handlers in place while it makes them.
  if (x11) InstallXErrorHandlers(&folderPath);
  TFpsMeter fps;
  if (args.Fps)
    screens->Primary().BeforeUpdate = [&fps](uint32_t* p, int32_t pitch, int32_t w, int32_t h) {
      fps.Draw(p, pitch, w, h);
    };

  TSoundOutputs outputs = CreateSoundOutputs();
  TNoPassword password;
  {
    TShowSounds sounds(*outputs.Effects, *outputs.Music, start.SoundFolders);
    TVuzeScrSvr show(*screens, password, sounds);
    show.ObjectClock = [] { return Platform::SystemTickCount(); };
    show.Clock = [] { return Platform::SystemTickCount(); };
    start.TimeOfDayMs = LocalTimeOfDayMs();
    const uint32_t shown = Platform::SystemTickCount();
    show.Reshape(screens->Width(), screens->Height());
    show.FormShow(project, start, shown);

    const bool timed = args.Seconds.has_value();
    const uint32_t deadline = shown + (timed ? uint32_t(*args.Seconds * 1000 + 0.5) : 0);
    auto handle = [&](const SDL_Event& e) {
      switch (screens->Handle(e)) {
      case TScreenChange::Resized:
        show.Reshape(screens->Width(), screens->Height());
        break;
      case TScreenChange::Closed:
        show.Close();
        break;
      case TScreenChange::Nothing:
        break;
      }
      int32_t x = 0, y = 0;
      if (e.type == SDL_MOUSEMOTION) screens->WindowOrigin(e.motion.windowID, x, y);
      DeliverInput(e, args.Mode, show, x, y);
    };
    auto timeUp = [&] {
      return timed && int32_t(Platform::SystemTickCount() - deadline) >= 0;
    };
    // Waits until `due`, handling what comes; false when the run is to end.
    auto waitUntil = [&](uint32_t due) {
      for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        DeliverMusicEnd(show);
        if (timeUp()) show.Close();
        if (show.CloseAccepted()) return false;
        int32_t left = int32_t(due - Platform::SystemTickCount());
        if (timed) left = std::min(left, int32_t(deadline - Platform::SystemTickCount()));
        if (left <= 0) return true;
        if (SDL_WaitEventTimeout(&e, left)) handle(e);
      }
    };
    while (!show.CloseAccepted()) {
      if (!show.IdleHandlerInstalled()) {
        // Nothing to show (the message said why): black until the run ends.
        if (!waitUntil(Platform::SystemTickCount() + 250)) break;
        continue;
      }
      const uint32_t now = Platform::SystemTickCount();
      const auto t0 = std::chrono::steady_clock::now();
      const TFramePass pass = show.FrameLoop(now);
      if (args.Fps)
        fps.Pass(now, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                          .count());
      if (!waitUntil(now + pass.WaitMs)) break;
    }
    show.FormClose();
  }
  outputs = TSoundOutputs();
  screens.reset();
  folder->Remove();
  return 0;
}
