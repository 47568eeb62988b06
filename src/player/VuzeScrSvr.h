#pragma once
// The screen saver window's logic: it shows the pictures of a project one after another,
// animates living pictures, runs transitions and ends on input. The window itself (a Windows
// window, or the headless screen of the tool) is an IPlayerScreen; its message loop calls
// the handlers below and, while IdleHandlerInstalled(), FrameLoop whenever it is idle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Bitmap32.h"
#include "picture/objects/ObjectThread.h"
#include "player/PlayerScreen.h"
#include "player/ShowSounds.h"
#include "transitions/TransitionRunner.h"

class TQvCProject;
class TProject;
class TAnimEngine;

// Virtual-key code of F1, the one key-down the window handles.
constexpr int32_t KeyF1 = 0x70;

// One picture change, for the tool's report: the tick count when it began, the index in the
// show list, the file and the effect number played (0 for none).
struct TPictureChange {
  uint32_t Tick;
  int32_t Index;
  std::string File;
  int32_t Effect;
};

class TVuzeScrSvr : public ITransitionHost {
public:
  TVuzeScrSvr(IPlayerScreen& screen, IShowSounds& sounds);
  ~TVuzeScrSvr() override;
  TVuzeScrSvr(const TVuzeScrSvr&) = delete;
  TVuzeScrSvr& operator=(const TVuzeScrSvr&) = delete;

  // Handlers, in the order the window calls them.
  void FormCreate();
  void FormShow();
  void FrameLoop(bool& done);
  void FormKeyDown(int32_t key);
  void FormKeyPress(char key);
  void FormMouseDown();
  void FormMouseMove(int32_t x, int32_t y);
  void FormMouseUp() {}
  // True when the run may end (the password check on Windows 95, 98 and ME).
  bool FormCloseQuery();
  void FormClose();

  // Asks the window to close: runs FormCloseQuery at once; when it allows the close, the
  // run ends after the current pass (CloseAccepted becomes true; the loop then calls
  // FormClose). A transition in progress stops at its next frame.
  void Close();
  bool CloseAccepted() const { return FCloseAccepted; }
  bool IdleHandlerInstalled() const { return FIdleInstalled; }

  void PresentFrame();
  void DrawToScreen(int32_t x, int32_t y, const TBitmap32& frame);

  // The picture sequence.
  void LoadTransitionList();
  void NextPictureIndex();
  void AdvancePicture();
  void LoadPicture();
  // Plays one transition to the picture just loaded; the effect number, 0 for none.
  int32_t RunTransition(int32_t duration);

  // ITransitionHost: the runner reaches the screen and the engine through these.
  void PresentationSize(int32_t& width, int32_t& height) override;
  void CaptureScreen(TBitmap32& image) override;
  bool IsStillPicture() override { return FIsStillPicture; }
  void StepEngine() override;
  void DrawNextPicture(TBitmap32& image) override;
  void Present(const TBitmap32& frame) override;
  bool ProcessMessages() override;
  uint32_t Now() override;

  // The mouse moves that are ignored before the reference position is taken. It outlives
  // one window (5 at program start); FormCloseQuery sets it back to 5.
  static int32_t MouseSkipCount;

  TQvCProject* SaverProject = nullptr; // borrowed
  // The clock on which the engine's object workers tick (set by the host); without one the
  // objects stay where they start.
  TObjectClock ObjectClock;
  std::function<void(const TPictureChange&)> OnPictureChange;

  std::vector<std::string> ShowList;
  std::vector<std::string> TransitionList;
  std::unique_ptr<TProject> LivingPicture;
  std::unique_ptr<TAnimEngine> Engine;
  TBitmap32 StaticImage;
  TTransitionImages Images; // OldImage, NewImage, WorkImage

  bool UseDirectX = false;
  bool StretchOn = false;
  bool ProportionalOn = false;
  bool AutoAdvance = false;
  bool TransitionOn = false;
  bool SoundOn = false;
  int32_t PictureDuration = 0;
  int32_t CurrentDuration = 0;
  int32_t ShowMode = 0;
  int32_t TransitionTime = 0;
  int32_t SpeedPercent = 100;
  int32_t DirectXQuality = 0;
  bool ShowClock = false;
  int32_t ClockPos = 0;
  int32_t PictureIndex = -1;
  std::string NextFile;
  std::string DisplayedFile;
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;

  int32_t LastMouseX = -1;
  int32_t LastMouseY = -1;
  uint32_t LastPictureChange = 0;
  uint32_t LastFrameTime = 0;
  bool F1Toggle = false;

private:
  void FrameOffset(int32_t width, int32_t height, int32_t& x, int32_t& y) const;
  void LoadPlainPicture();
  void LoadLivingPicture();
  void ReportChange(uint32_t tick, int32_t effect);

  IPlayerScreen& FScreen;
  IShowSounds& FSounds;
  bool FIsStillPicture = false;
  bool FEngineAttached = false; // a living picture has been handed to the engine
  bool FIdleInstalled = false;
  bool FCloseAccepted = false;
  bool FInCloseQuery = false;
  bool FShown = false;
  bool FClosed = false;
};
