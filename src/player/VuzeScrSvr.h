#pragma once
// The screen saver window's logic: it shows the pictures of a project one after another,
// animates living pictures, runs transitions and ends on input. It never reads a clock,
// sleeps or pumps messages: its host (the Windows window, the headless host of the tool and
// the tests, the Linux player) owns the loop, pushes the screen's size (Reshape), delivers
// input to the handlers below and calls FrameLoop with the time of each pass while
// IdleHandlerInstalled().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Bitmap32.h"
#include "core/WorkerPool.h"
#include "picture/AnimEngine.h"
#include "picture/objects/ObjectThread.h"
#include "platform/Presenter.h"
#include "platform/ScreenSaverPassword.h"
#include "player/ShowHost.h"
#include "player/ShowOptions.h"
#include "player/ShowSounds.h"
#include "player/ShowStart.h"
#include "transitions/TransitionRunner.h"

class TQvCProject;
class TProject;
class TAnimObjects;

// Virtual-key code of F1, the one key-down the window handles.
constexpr int32_t KeyF1 = 0x70;

// One picture change, for the tool's report: the tick count when it began, the index in the
// show list, the file, the effect number played (0 for none) and whether the picture loaded
// (with the loader's message when it did not).
struct TPictureChange {
  uint32_t Tick;
  int32_t Index;
  std::string File;
  int32_t Effect;
  bool Loaded = true;
  std::string LoadError;
};

// What one pass of the frame loop asks of its host.
struct TFramePass {
  // How long to wait before the next pass: the rest of the 33 ms pacing; 0 while a
  // transition runs, whose frames are not paced.
  uint32_t WaitMs = 0;
  // The pass presented a frame of a running transition.
  bool TransitionFrame = false;
};

// A plain picture fitted to the screen: its image and the size its frame offset is taken from.
struct TPlainPicture {
  TBitmap32 Image;
  int32_t Width = 0, Height = 0;
};

// A living picture loaded and scaled for the screen, and whether it loaded.
struct TLivingPicture {
  std::unique_ptr<TProject> Picture;
  bool Loaded = false;
};

class TVuzeScrSvr {
public:
  TVuzeScrSvr(IShowHost& host, IScreenSaverPassword& password, IShowSounds& sounds);
  ~TVuzeScrSvr();
  TVuzeScrSvr(const TVuzeScrSvr&) = delete;
  TVuzeScrSvr& operator=(const TVuzeScrSvr&) = delete;

  // The screen's size: before FormShow, and again whenever the host's screen changes size.
  // Frames are placed at the new size from the next pass on; a picture fitted to the old
  // size is fitted again (loaded anew, without a transition) at the first pass that runs
  // no transition.
  void Reshape(int32_t width, int32_t height);

  // Handlers, in the order the host calls them. FormShow borrows the project for the run.
  void FormShow(TQvCProject& project, const TShowStart& start, uint32_t now);
  TFramePass FrameLoop(uint32_t now);
  void FormKeyDown(int32_t key);
  void FormKeyPress(char key);
  void FormMouseDown();
  void FormMouseMove(int32_t x, int32_t y);
  void FormMouseUp() {}
  // True when the run may end (the password check on Windows 95, 98 and ME).
  bool FormCloseQuery();
  void FormClose();
  // The music player reports the end of an operation (its notification message).
  void MediaPlayerNotify();

  // Asks the window to close: runs FormCloseQuery at once; when it allows the close, a
  // running transition stops and the run ends before the next pass (CloseAccepted becomes
  // true; the host then calls FormClose).
  void Close();
  bool CloseAccepted() const { return FCloseAccepted; }
  bool IdleHandlerInstalled() const { return FIdleInstalled; }
  bool InTransition() const { return FChanging; }
  // Returns once the side work posted so far has run (the next picture made ready, the next
  // transition's images), as it has on a real clock, where a picture shows for seconds: for
  // timing a pass apart from that work on a virtual clock. The passes do what they would.
  void WaitForSideWork();

  // The mouse moves that are ignored before the reference position is taken. It outlives
  // one window (5 at program start); FormCloseQuery sets it back to 5.
  static int32_t MouseSkipCount;

  // The clock on which the engine's object workers tick (set by the host); without one the
  // objects stay where they start.
  TObjectClock ObjectClock;
  // The host's clock, read once more in a pass that changes the picture: after the next
  // picture has loaded, so that the transition's first frame, whose time sets how many
  // frames follow, does not count the load. Without one (a virtual clock that stands still
  // during a pass) the pass's time is used.
  TObjectClock Clock;
  std::function<void(const TPictureChange&)> OnPictureChange;

  // State, for the tests and the tool.
  const TShowOptions& Options() const { return FOptions; }
  bool UsesDirectDraw() const { return FDirectDraw; }
  int32_t PictureIndex() const { return FPictureIndex; }
  const std::string& DisplayedFile() const { return FDisplayedFile; }
  uint32_t LastPictureChange() const { return FLastPictureChange; }
  int32_t PictureWidth() const { return FPictureWidth; }
  int32_t PictureHeight() const { return FPictureHeight; }
  bool F1Toggle() const { return FF1Toggle; }
  bool IsStillPicture() const { return FIsStillPicture; }
  int32_t ScreenWidth() const { return FScreenW; }
  int32_t ScreenHeight() const { return FScreenH; }
  const TBitmap32& StaticImage() const { return FStaticImage; }
  const TProject* LivingPicture() const { return FLivingPicture.get(); }
  const TAnimEngine* Engine() const { return FEngine.get(); }
  const TTransitionImages& TransitionImages() const { return FImages; }

private:
  // The picture sequence.
  void NextPictureIndex();
  void AdvancePicture(uint32_t now);
  // The next picture made ready on a worker, for the change that loads it.
  struct TPreparedPicture {
    std::string File;
    bool Still = false;
    bool DirectDraw = false;
    int32_t ScreenW = 0, ScreenH = 0, KeepW = 0, KeepH = 0;
    TPlainPicture Plain;
    bool PlainFailed = false;
    std::string PlainError;
    TLivingPicture Living;
    TEngineGround Ground; // the engine's parts of Living, made beside it
    TReadSounds Sounds;   // Living's sound files, read beside it when sounds are on
    bool SoundsRead = false;
  };
  // What a change lets go of: freed on a worker, not in a frame.
  struct TLeftOver {
    std::unique_ptr<TProject> Picture;
    TBitmap32 AreaMap;
    TBitmap32 StillImage; // the plain picture shown before
    TEngineGround Ground;
    TTransitionImages Images;
    // The engine borrows Picture: it goes first (members go in reverse order).
    std::unique_ptr<TAnimEngine> Engine;
  };
  void FreeOnWorker(std::shared_ptr<TLeftOver> leftOver);
  void PrepareTransitionImages();
  void TakeTransitionImages();
  void LoadPicture(uint32_t now, bool restartSounds = true);
  void LoadPlainPicture(bool restartSounds, TPreparedPicture* prepared);
  void LoadLivingPicture(uint32_t now, bool restartSounds, TPreparedPicture* prepared);
  void RefitPicture(uint32_t now);
  void KeptStaticSize(int32_t& width, int32_t& height) const;
  void PrepareNextPicture();
  void DropPreparedPicture();
  std::shared_ptr<TPreparedPicture> TakePreparedPicture();
  void ReleaseLivingPicture();
  void ReleaseStaticImage();
  void FinishTransition(uint32_t now);

  uint32_t PresentFrame(uint32_t now);
  void DrawToScreen(int32_t x, int32_t y, const TBitmap32& frame);
  void FrameOffset(int32_t width, int32_t height, int32_t& x, int32_t& y) const;
  void ReportChange(uint32_t tick, int32_t effect);

  // The next picture of a transition: the engine steps to `now` for a living picture.
  void StepEngine(uint32_t now);
  void DrawNextPicture(TBitmap32& image);

  // Side work beside the frame loop: the next picture made ready, and a transition frame's
  // copy of the old picture. It goes last, after everything its tasks could use.
  TWorkerPool FWorkers{2};
  TWorkerPool::TTask FPreparing;
  std::shared_ptr<TPreparedPicture> FPrepared;
  // The next transition's images, allocated and filled (see TTransitionImages::Ready).
  TWorkerPool::TTask FSizingImages;
  std::shared_ptr<TTransitionImages> FReadyImages;

  IShowHost& FHost;
  IScreenSaverPassword& FPassword;
  IShowSounds& FSounds;
  IPresenter* FPresenter = nullptr;
  TQvCProject* FSaverProject = nullptr; // borrowed
  std::string FSharedFolder;
  TShowOptions FOptions;
  bool FDirectDraw = false;
  int32_t FScreenW = 0, FScreenH = 0;
  bool FRefitDue = false; // the screen changed size since the picture was fitted
  // The local time of day, in milliseconds since midnight, at FShowTick: the clock of a
  // living picture shows this time moved on by the ticks since.
  uint32_t FTimeOfDayAtShow = 0;

  std::vector<std::string> FShowList;
  std::unique_ptr<TProject> FLivingPicture;
  std::unique_ptr<TAnimEngine> FEngine;
  TBitmap32 FStaticImage;
  int32_t FKeptStaticWidth = 0, FKeptStaticHeight = 0; // of a static image released
  TTransitionImages FImages; // OldImage, NewImage, WorkImage
  TTransitionRun FTransition;
  bool FChanging = false; // a picture change is in progress (its transition runs)
  uint32_t FTransitionBegan = 0;

  int32_t FCurrentDuration = 0;
  int32_t FPictureIndex = -1;
  std::string FNextFile;
  std::string FDisplayedFile;
  int32_t FPictureWidth = 0;
  int32_t FPictureHeight = 0;

  int32_t FLastMouseX = -1;
  int32_t FLastMouseY = -1;
  uint32_t FLastPictureChange = 0;
  uint32_t FLastFrameTime = 0;
  uint32_t FLastEngineStep = 0;
  TAnimObjects* FObjects = nullptr; // the current picture's objects, ticked when no clock is set
  uint32_t FObjectsStart = 0, FObjectTime = 0;
  uint32_t FShowTick = 0;
  bool FF1Toggle = false;

  bool FIsStillPicture = false;
  bool FLoaded = true;     // the picture shown loaded
  std::string FLoadError;  // why it did not
  bool FEngineAttached = false; // a living picture has been handed to the engine
  bool FIdleInstalled = false;
  bool FCloseAccepted = false;
  bool FInCloseQuery = false;
  bool FShown = false;
  bool FClosed = false;
};
