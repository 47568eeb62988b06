#include "player/VuzeScrSvr.h"

#include <cstdlib>
#include <exception>

#include "core/Clock.h"
#include "core/Error.h"
#include "core/Random.h"
#include "picture/AnimEngine.h"
#include "picture/Project.h"
#include "picture/Resample.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "player/PictureSequence.h"
#include "project/QvCProject.h"

namespace {
constexpr uint32_t FramePace = 33;
constexpr TColor32 Black = Color32(0, 0, 0);
} // namespace

int32_t TVuzeScrSvr::MouseSkipCount = 5;

TVuzeScrSvr::TVuzeScrSvr(IPlayerScreen& screen, IShowSounds& sounds)
    : FScreen(screen), FSounds(sounds) {}

TVuzeScrSvr::~TVuzeScrSvr() {
  // A window that was shown and not closed yet closes on every path.
  if (FShown && !FClosed) FormClose();
}

void TVuzeScrSvr::FormCreate() {
  SpeedPercent = 100;
  ProportionalOn = true;
}

void TVuzeScrSvr::FormShow() {
  FShown = true;
  const TQvCSetting& s = SaverProject->Setting;
  TransitionList.clear();
  FSounds.SetVolume(s.SoundVolume);

  Images.OldImage.SetSize(800, 600, Black);
  Images.NewImage.SetSize(800, 600, Black);
  Images.WorkImage.SetSize(800, 600, Black);
  StaticImage.SetSize(0, 0);

  F1Toggle = false;
  Rng::Randomize();
  LastMouseX = LastMouseY = -1;

  ShowList.clear();
  const TQvCFileList& files = SaverProject->FileList;
  for (size_t i = 0; i < files.Names.size(); ++i)
    if (i < files.Included.size() && files.Included[i] == "TRUE")
      ShowList.push_back(files.Names[i]);

  UseDirectX = s.DirectX;
  if (UseDirectX) {
    try {
      UseDirectX = FScreen.StartDirectDraw(FScreen.ScreenWidth(), FScreen.ScreenHeight(),
                                           FScreen.ScreenColorDepth());
    } catch (const std::exception&) {
      UseDirectX = false;
    }
  }
  if (!UseDirectX) FScreen.CoverScreen();

  if (!ShowList.empty()) {
    StretchOn = s.Stretch;
    AutoAdvance = s.Random;
    PictureDuration = s.Duration;
    SpeedPercent = s.Speed;
    ShowMode = s.ShowImageMode;
    TransitionOn = s.Transition;
    TransitionTime = s.TransitionTime;
    ShowClock = s.ShowClock;
    ClockPos = s.ClockPos;
    SoundOn = s.Sound;
    DirectXQuality = s.DirectXQuality;
    LoadTransitionList();
    PictureIndex = -1;
    NextPictureIndex();
    NextFile = ShowList[size_t(PictureIndex)];
    ProportionalOn = s.Proportional;
  } else {
    FScreen.ShowMessage("Unable to run screensaver.\r\nPlease configure!", TMessageKind::Error);
  }

  try {
    FSounds.StartMusic(*SaverProject);
  } catch (const std::exception&) {
  }

  if (!ShowList.empty()) {
    LivingPicture = std::make_unique<TProject>();
    Engine = std::make_unique<TAnimEngine>();
    Engine->ClockOn = ShowClock;
    Engine->ObjectClock = ObjectClock;
    Engine->SetClockCorner(ClockPos);
    CurrentDuration = PictureDuration;
    // A first picture that fails to load leaves the screen black until the next change.
    try {
      LoadPicture();
      if (DisplayedFile == NextFile) ReportChange(TickCount(), 0);
    } catch (const std::exception&) {
    }
    LastPictureChange = TickCount();
    FIdleInstalled = true;
    if (FScreen.IsWindows9x()) FScreen.SetScreenSaverRunning(true);
    FScreen.ShowCursor(false);
  }
  LastFrameTime = TickCount();
}

void TVuzeScrSvr::FrameLoop(bool& done) {
  try {
    if (SoundOn) FSounds.ScheduleSounds();
    if (AutoAdvance) AdvancePicture();
    if (!FIsStillPicture && Engine) Engine->Step();
    PresentFrame();
  } catch (...) {
    // An error ends the pass; the next one goes on.
  }
  done = false;
}

void TVuzeScrSvr::FrameOffset(int32_t width, int32_t height, int32_t& x, int32_t& y) const {
  x = y = 0;
  if (!StretchOn || ProportionalOn) {
    x = (FScreen.ScreenWidth() - width) / 2;
    y = (FScreen.ScreenHeight() - height) / 2;
  }
}

void TVuzeScrSvr::PresentFrame() {
  int32_t x, y;
  FrameOffset(PictureWidth, PictureHeight, x, y);
  if (FIsStillPicture)
    DrawToScreen(x, y, StaticImage);
  else if (Engine)
    DrawToScreen(x, y, Engine->GetOutput());
  const int32_t wait = int32_t(LastFrameTime + FramePace - TickCount());
  if (wait > 0) FScreen.Sleep(uint32_t(wait));
  LastFrameTime = TickCount();
}

void TVuzeScrSvr::DrawToScreen(int32_t x, int32_t y, const TBitmap32& frame) {
  if (!UseDirectX)
    FScreen.DrawGdi(x, y, frame);
  else if (FScreen.DirectDrawCanDraw())
    FScreen.DrawDirectDraw(frame);
}

void TVuzeScrSvr::FormMouseMove(int32_t x, int32_t y) {
  if (MouseSkipCount > 0) {
    --MouseSkipCount;
    return;
  }
  if (LastMouseX == -1 || LastMouseY == -1) {
    if (LastMouseX == -1) LastMouseX = x;
    if (LastMouseY == -1) LastMouseY = y;
  }
  if (std::abs(x - LastMouseX) > 2 || std::abs(y - LastMouseY) > 2) Close();
  LastMouseX = x;
  LastMouseY = y;
}

void TVuzeScrSvr::FormMouseDown() {
  Close();
}

void TVuzeScrSvr::FormKeyPress(char) {
  Close();
}

void TVuzeScrSvr::FormKeyDown(int32_t key) {
  if (key != KeyF1) return;
  F1Toggle = !F1Toggle;
  if (!F1Toggle && Engine && FEngineAttached) Engine->ResetFrame();
}

bool TVuzeScrSvr::FormCloseQuery() {
  MouseSkipCount = 5;
  if (!FScreen.IsWindows9x()) return true;
  try {
    return FScreen.VerifyScreenSavePassword();
  } catch (const std::exception&) {
    return true;
  }
}

void TVuzeScrSvr::Close() {
  // Input that arrives while the password dialog is up does not ask again.
  if (FCloseAccepted || FClosed || FInCloseQuery) return;
  FInCloseQuery = true;
  const bool canClose = FormCloseQuery();
  FInCloseQuery = false;
  if (canClose) FCloseAccepted = true;
}

void TVuzeScrSvr::FormClose() {
  if (FClosed) return;
  FClosed = true;
  // The engine borrows the living picture, so it goes first.
  Engine.reset();
  FEngineAttached = false;
  LivingPicture.reset();
  if (FScreen.IsWindows9x()) FScreen.SetScreenSaverRunning(false);
  FScreen.ShowCursor(true);
  FSounds.StopSimpleSound();
  FIdleInstalled = false;
  ShowList.clear();
  StaticImage.SetSize(0, 0);
  Images = TTransitionImages();
  FSounds.StopSounds();
  TransitionList.clear();
}

void TVuzeScrSvr::LoadTransitionList() {
  TransitionList = ParseTransitionList(SaverProject->Setting.TransitionEffects);
}

void TVuzeScrSvr::NextPictureIndex() {
  PictureIndex = NextShowIndex(ShowMode, PictureIndex, int32_t(ShowList.size()));
}

void TVuzeScrSvr::AdvancePicture() {
  // Unsigned subtraction keeps the elapsed time right across a wrap of the tick count.
  const uint32_t elapsed = (TickCount() - LastPictureChange) / 1000;
  if (int64_t(elapsed) < int64_t(CurrentDuration)) return;
  CurrentDuration = PictureDuration;
  NextPictureIndex();
  NextFile = ShowList[size_t(PictureIndex)];
  if (NextFile != DisplayedFile) {
    const uint32_t began = TickCount();
    LoadPicture();
    int32_t effect = 0;
    if (TransitionOn)
      effect = RunTransition(TransitionTime);
    else
      FScreen.FillBlack();
    ReportChange(began, effect);
  }
  LastPictureChange = TickCount();
}

void TVuzeScrSvr::LoadPicture() {
  FIsStillPicture = IsPlainPictureFile(NextFile);
  if (FIsStillPicture)
    LoadPlainPicture();
  else
    LoadLivingPicture();
}

void TVuzeScrSvr::LoadPlainPicture() {
  TBitmap32 picture;
  std::string error;
  if (!Platform::DecodeImageFile(NextFile, picture, error)) throw EError(error);
  if (picture.Empty()) throw EError("The picture " + NextFile + " is empty.");
  const int32_t w = picture.Width(), h = picture.Height();
  PictureWidth = w;
  PictureHeight = h;
  const int32_t screenW = FScreen.ScreenWidth(), screenH = FScreen.ScreenHeight();
  if (UseDirectX) {
    PictureWidth = screenW;
    PictureHeight = screenH;
    FScreen.CoverScreen();
    int32_t qw, qh;
    if (QualitySize(DirectXQuality, qw, qh))
      StaticImage.SetSize(qw, qh);
    else if (StaticImage.Empty())
      StaticImage.SetSize(w, h); // nothing to keep yet: the picture's own size
    StretchLanczos(picture, StaticImage);
  } else if (StretchOn) {
    int32_t W = screenW, H = screenH;
    if (ProportionalOn) FitProportional(w, h, W, H);
    PictureWidth = W;
    PictureHeight = H;
    StaticImage.SetSize(W, H);
    StretchLanczos(picture, StaticImage);
  } else {
    StaticImage = std::move(picture);
  }
  FSounds.StopSounds();
  DisplayedFile = NextFile;
}

void TVuzeScrSvr::LoadLivingPicture() {
  if (!Platform::FileExists(NextFile)) return;
  LivingPicture->Load(NextFile);
  LivingPicture->SetSpeedPercent(SpeedPercent);
  PictureWidth = LivingPicture->Picture.Width();
  PictureHeight = LivingPicture->Picture.Height();
  if (UseDirectX) {
    PictureWidth = FScreen.ScreenWidth();
    PictureHeight = FScreen.ScreenHeight();
    FScreen.CoverScreen();
    int32_t qw, qh;
    if (QualitySize(DirectXQuality, qw, qh)) ScalePicture(ProportionalOn, *LivingPicture, qw, qh);
  } else if (StretchOn) {
    ScalePicture(ProportionalOn, *LivingPicture, FScreen.ScreenWidth(), FScreen.ScreenHeight());
    PictureWidth = LivingPicture->Picture.Width();
    PictureHeight = LivingPicture->Picture.Height();
  }
  // An object image missing where the picture names it is looked for in the folder the
  // picture was unpacked to.
  const size_t cut = NextFile.find_last_of(Platform::PathDelimiter());
  if (cut != std::string::npos)
    LivingPicture->Objects.ReplaceMissingFolders(NextFile.substr(0, cut + 1));
  Engine->SetProject(LivingPicture.get());
  FEngineAttached = true;
  Engine->SetWeather(false);
  Engine->Prepare();
  Engine->SetWeather(LivingPicture->Weather.Kind > 0);
  if (SoundOn) {
    FSounds.StopSounds();
    FSounds.LoadPictureSounds(*LivingPicture);
    FSounds.ScheduleSounds();
  }
  DisplayedFile = NextFile;
}

int32_t TVuzeScrSvr::RunTransition(int32_t duration) {
  return ::RunTransition(*this, Images, TransitionList, duration);
}

void TVuzeScrSvr::PresentationSize(int32_t& width, int32_t& height) {
  if (UseDirectX) {
    FScreen.DirectDrawSurfaceSize(width, height);
  } else {
    width = FScreen.ScreenWidth();
    height = FScreen.ScreenHeight();
  }
}

void TVuzeScrSvr::CaptureScreen(TBitmap32& image) {
  FScreen.CaptureScreen(image, UseDirectX);
}

void TVuzeScrSvr::StepEngine() {
  if (Engine) Engine->Step();
}

void TVuzeScrSvr::DrawNextPicture(TBitmap32& image) {
  const TBitmap32* picture = FIsStillPicture ? &StaticImage
                             : Engine        ? &Engine->GetOutput()
                                             : nullptr;
  if (!picture) return;
  int32_t x = 0, y = 0;
  if (!UseDirectX) FrameOffset(picture->Width(), picture->Height(), x, y);
  image.Draw(x, y, *picture);
}

void TVuzeScrSvr::Present(const TBitmap32& frame) {
  DrawToScreen(0, 0, frame);
  FScreen.TransitionFrameShown();
}

bool TVuzeScrSvr::ProcessMessages() {
  FScreen.ProcessMessages();
  return !FCloseAccepted;
}

uint32_t TVuzeScrSvr::Now() {
  return TickCount();
}

void TVuzeScrSvr::ReportChange(uint32_t tick, int32_t effect) {
  if (OnPictureChange) OnPictureChange({tick, PictureIndex, DisplayedFile, effect});
}
