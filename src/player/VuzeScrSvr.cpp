#include "player/VuzeScrSvr.h"

#include <cstdlib>
#include <exception>

#include "core/Error.h"
#include "core/Random.h"
#include "core/TimeOfDay.h"
#include "picture/AnimEngine.h"
#include "picture/PictureFile.h"
#include "picture/Project.h"
#include "picture/Resample.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "player/PictureSequence.h"
#include "project/QvCProject.h"
#include "project/SharedFolder.h"
#include "overlays/Overlays.h"

namespace {
constexpr uint32_t FramePace = 33;
constexpr TColor32 Black = Color32(0, 0, 0);
} // namespace

int32_t TVuzeScrSvr::MouseSkipCount = 5;

TVuzeScrSvr::TVuzeScrSvr(IShowHost& host, IScreenSaverPassword& password, IShowSounds& sounds)
    : FHost(host), FPassword(password), FSounds(sounds) {}

TVuzeScrSvr::~TVuzeScrSvr() {
  // A window that was shown and not closed yet closes on every path.
  if (FShown && !FClosed) FormClose();
}

void TVuzeScrSvr::Reshape(int32_t width, int32_t height) {
  if (width == FScreenW && height == FScreenH) return;
  FScreenW = width;
  FScreenH = height;
  FRefitDue = FShown && !FClosed;
}

void TVuzeScrSvr::FormShow(TQvCProject& project, const TShowStart& start, uint32_t now) {
  FShown = true;
  FShowTick = now;
  FSaverProject = &project;
  // Where object images missing from a picture are looked for; the same for the whole run.
  FSharedFolder = start.ProgramSharedFolder;
  FOptions = start.Options;
  FTimeOfDayAtShow = start.TimeOfDayMs;
  FSounds.CreateSoundEffects(FOptions.SoundVolume);

  FImages.OldImage.SetSize(800, 600, Black);
  FImages.NewImage.SetSize(800, 600, Black);
  FImages.WorkImage.SetSize(800, 600, Black);
  FStaticImage.SetSize(0, 0);
  FKeptStaticWidth = FKeptStaticHeight = 0;

  FF1Toggle = false;
  Rng::SetState(now);
  FLastMouseX = FLastMouseY = -1;

  FShowList.clear();
  const TQvCFileList& files = project.FileList;
  for (size_t i = 0; i < files.Names.size(); ++i)
    if (files.IsIncluded(int(i)))
      FShowList.push_back(files.Names[i]);

  // The presenter is chosen once: DirectDraw when asked for and it starts, GDI over the
  // whole screen otherwise.
  FPresenter = nullptr;
  if (FOptions.UseDirectX) {
    try {
      FPresenter = FHost.StartDirectDraw();
    } catch (const std::exception&) {
      FPresenter = nullptr;
    }
  }
  FDirectDraw = FPresenter != nullptr;
  if (!FPresenter) {
    FPresenter = &FHost.GdiPresenter();
    FHost.CoverScreen();
  }

  if (!FShowList.empty()) {
    FPictureIndex = -1;
    NextPictureIndex();
    FNextFile = FShowList[size_t(FPictureIndex)];
  } else {
    FHost.ShowMessage("Unable to run screensaver.\r\nPlease configure!", TMessageKind::Error);
  }

  try {
    FSounds.StartMusic(FOptions);
  } catch (const std::exception&) {
  }

  if (!FShowList.empty()) {
    FLivingPicture = std::make_unique<TProject>();
    FEngine = std::make_unique<TAnimEngine>(StandardOverlays());
    FEngine->ObjectClock = ObjectClock;
    FCurrentDuration = FOptions.PictureDuration;
    // A first picture that fails to load leaves the screen black until the next change.
    try {
      LoadPicture(now);
      if (FDisplayedFile == FNextFile) ReportChange(now, 0);
    } catch (const std::exception&) {
    }
    PrepareNextPicture();
    FLastPictureChange = now;
    FIdleInstalled = true;
    if (FPassword.Applies()) FPassword.SetScreenSaverRunning(true);
    FHost.ShowCursor(false);
  }
  FLastFrameTime = now;
}

TFramePass TVuzeScrSvr::FrameLoop(uint32_t now) {
  TFramePass pass;
  try {
    if (FRefitDue && !FChanging) RefitPicture(now);
    if (FChanging) {
      // A picture change in progress: one transition frame per pass, then the change ends
      // and this pass goes on with the new picture.
      if (FTransition.Frame(now)) {
        pass.TransitionFrame = true;
        return pass;
      }
      FinishTransition(now);
    } else {
      if (FOptions.SoundOn) FSounds.ScheduleSounds(now);
      if (FOptions.AutoAdvance) AdvancePicture(now);
      if (FChanging) {
        pass.TransitionFrame = true;
        return pass;
      }
    }
    if (!FIsStillPicture && FEngine) StepEngine(now);
    pass.WaitMs = PresentFrame(now);
  } catch (...) {
    // An error ends the pass; the next one goes on.
  }
  return pass;
}

void TVuzeScrSvr::FrameOffset(int32_t width, int32_t height, int32_t& x, int32_t& y) const {
  x = y = 0;
  if (!FOptions.StretchOn || FOptions.ProportionalOn) {
    x = (FScreenW - width) / 2;
    y = (FScreenH - height) / 2;
  }
}

uint32_t TVuzeScrSvr::PresentFrame(uint32_t now) {
  int32_t x, y;
  FrameOffset(FPictureWidth, FPictureHeight, x, y);
  if (FIsStillPicture)
    DrawToScreen(x, y, FStaticImage);
  else if (FEngine)
    DrawToScreen(x, y, FEngine->GetOutput());
  const int32_t wait = int32_t(FLastFrameTime + FramePace - now);
  const uint32_t sleep = wait > 0 ? uint32_t(wait) : 0;
  FLastFrameTime = now + sleep;
  return sleep;
}

void TVuzeScrSvr::DrawToScreen(int32_t x, int32_t y, const TBitmap32& frame) {
  if (FPresenter) FPresenter->Present(frame, x, y);
}

void TVuzeScrSvr::FormMouseMove(int32_t x, int32_t y) {
  if (MouseSkipCount > 0) {
    --MouseSkipCount;
    return;
  }
  if (FLastMouseX == -1 || FLastMouseY == -1) {
    if (FLastMouseX == -1) FLastMouseX = x;
    if (FLastMouseY == -1) FLastMouseY = y;
  }
  if (std::abs(x - FLastMouseX) > 2 || std::abs(y - FLastMouseY) > 2) Close();
  FLastMouseX = x;
  FLastMouseY = y;
}

void TVuzeScrSvr::FormMouseDown() {
  Close();
}

void TVuzeScrSvr::FormKeyPress(char) {
  Close();
}

void TVuzeScrSvr::FormKeyDown(int32_t key) {
  if (key != KeyF1) return;
  FF1Toggle = !FF1Toggle;
  if (!FF1Toggle && FEngine && FEngineAttached) FEngine->ResetFrame();
}

bool TVuzeScrSvr::FormCloseQuery() {
  MouseSkipCount = 5;
  if (!FPassword.Applies()) return true;
  try {
    return FPassword.Verify();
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
  if (!canClose) return;
  FCloseAccepted = true;
  // Input stops a transition at once: the change is over where it stands.
  if (FChanging) {
    FTransition.Stop();
    ReportChange(FTransitionBegan, FTransition.Effect());
    FChanging = false;
  }
}

void TVuzeScrSvr::FormClose() {
  if (FClosed) return;
  FClosed = true;
  FTransition.Stop();
  DropPreparedPicture();
  // The engine borrows the living picture, so it goes first.
  FEngine.reset();
  FEngineAttached = false;
  FLivingPicture.reset();
  if (FPassword.Applies()) FPassword.SetScreenSaverRunning(false);
  FHost.ShowCursor(true);
  FSounds.StopSimpleSound();
  FIdleInstalled = false;
  FShowList.clear();
  FStaticImage.SetSize(0, 0);
  FImages = TTransitionImages();
  FSounds.FreeSoundEffects();
  // The media player goes with the window.
  FSounds.CloseMusic();
}

void TVuzeScrSvr::MediaPlayerNotify() {
  FSounds.MediaPlayerNotify();
}

void TVuzeScrSvr::NextPictureIndex() {
  FPictureIndex = NextShowIndex(FOptions.ShowMode, FPictureIndex, int32_t(FShowList.size()));
}

void TVuzeScrSvr::AdvancePicture(uint32_t now) {
  // Unsigned subtraction keeps the elapsed time right across a wrap of the tick count.
  const uint32_t elapsed = (now - FLastPictureChange) / 1000;
  if (int64_t(elapsed) < int64_t(FCurrentDuration)) return;
  FCurrentDuration = FOptions.PictureDuration;
  NextPictureIndex();
  FNextFile = FShowList[size_t(FPictureIndex)];
  if (FNextFile != FDisplayedFile) {
    LoadPicture(now);
    FChanging = true;
    FTransitionBegan = now;
    if (FOptions.TransitionOn) {
      const TNextPicture next{[this](TBitmap32& image, uint32_t at) {
                                if (!FIsStillPicture) StepEngine(at);
                                DrawNextPicture(image);
                              },
                              FIsStillPicture};
      const uint32_t loaded = Clock ? Clock() : now;
      TakeTransitionImages();
      if (FTransition.Begin(*FPresenter, next, FImages, FOptions.TransitionList,
                            FOptions.TransitionTime, loaded, &FWorkers))
        return; // the change ends when the transition has played
    } else {
      FPresenter->Clear();
    }
    FinishTransition(now);
    return;
  }
  FLastPictureChange = now;
  PrepareNextPicture();
}

// The end of a picture change: reported, and the picture's time starts.
void TVuzeScrSvr::FinishTransition(uint32_t now) {
  ReportChange(FTransitionBegan, FTransition.Effect());
  FTransition = TTransitionRun();
  // The three screen-sized images go (on a worker) until the next transition's are made.
  auto leftOver = std::make_shared<TLeftOver>();
  leftOver->Images = std::move(FImages);
  FImages = TTransitionImages();
  FreeOnWorker(std::move(leftOver));
  FChanging = false;
  FLastPictureChange = now;
  PrepareNextPicture();
}

void TVuzeScrSvr::LoadPicture(uint32_t now, bool restartSounds) {
  FRefitDue = false;
  FLoaded = true;
  FLoadError.clear();
  FIsStillPicture = ShowsAsPlainPicture(FNextFile);
  std::shared_ptr<TPreparedPicture> prepared = TakePreparedPicture();
  if (!FIsStillPicture) {
    LoadLivingPicture(now, restartSounds, prepared.get());
    return;
  }
  try {
    LoadPlainPicture(restartSounds, prepared.get());
  } catch (const std::exception& e) {
    // A plain picture that does not load is skipped: the error ends the pass, the file
    // shown stays, and the next pass goes on with the next picture. The report says why.
    if (OnPictureChange) OnPictureChange({now, FPictureIndex, FNextFile, 0, false, e.what()});
    throw;
  }
}

// The picture shown, fitted again to a screen of another size; its sounds go on.
void TVuzeScrSvr::RefitPicture(uint32_t now) {
  FRefitDue = false;
  if (FDisplayedFile.empty() || FDirectDraw) return;
  const std::string next = FNextFile;
  FNextFile = FDisplayedFile;
  try {
    LoadPicture(now, false);
  } catch (...) {
    FNextFile = next;
    throw;
  }
  FNextFile = next;
  FPresenter->Clear();
  PrepareNextPicture();
}

namespace {
// A plain picture decoded and fitted as the show shows it. `keepW` x `keepH` is the size
// DirectDraw's image has now (0 x 0 for none). Throws EError when it cannot be decoded.
TPlainPicture FitPlainPicture(const std::string& file, const TShowOptions& options,
                              bool directDraw, int32_t screenW, int32_t screenH, int32_t keepW,
                              int32_t keepH) {
  TPlainPicture fitted;
  TBitmap32 picture;
  std::string error;
  if (!Platform::DecodeImageFile(file, picture, error)) throw EError(error);
  if (picture.Empty()) throw EError("The picture " + file + " is empty.");
  const int32_t w = picture.Width(), h = picture.Height();
  fitted.Width = w;
  fitted.Height = h;
  if (directDraw) {
    fitted.Width = screenW;
    fitted.Height = screenH;
    int32_t qw, qh;
    if (QualitySize(options.DirectXQuality, qw, qh))
      fitted.Image.SetSize(qw, qh);
    else if (keepW > 0)
      fitted.Image.SetSize(keepW, keepH); // the size it had
    else
      fitted.Image.SetSize(w, h); // nothing to keep yet: the picture's own size
    StretchLanczos(picture, fitted.Image);
  } else if (options.StretchOn) {
    int32_t W = screenW, H = screenH;
    if (options.ProportionalOn) FitProportional(w, h, W, H);
    fitted.Width = W;
    fitted.Height = H;
    fitted.Image.SetSize(W, H);
    StretchLanczos(picture, fitted.Image);
  } else {
    fitted.Image = std::move(picture);
  }
  return fitted;
}

// A living picture loaded and scaled as the show shows it; no picture when there is no such
// file. One that does not load is as the loader left it (black), with its LastError.
TLivingPicture FitLivingPicture(const std::string& file, const TShowOptions& options,
                                bool directDraw, int32_t screenW, int32_t screenH) {
  TLivingPicture fitted;
  if (!Platform::FileExists(file)) return fitted;
  fitted.Picture = std::make_unique<TProject>();
  TProject* picture = fitted.Picture.get();
  fitted.Loaded = picture->Load(file);
  picture->SetSpeedPercent(options.SpeedPercent);
  int32_t qw, qh;
  if (directDraw) {
    if (QualitySize(options.DirectXQuality, qw, qh))
      ScalePicture(options.ProportionalOn, *picture, qw, qh);
  } else if (options.StretchOn) {
    ScalePicture(options.ProportionalOn, *picture, screenW, screenH);
  }
  return fitted;
}
} // namespace

// What a plain picture's DirectDraw image keeps: its current size, or the size it had.
void TVuzeScrSvr::KeptStaticSize(int32_t& width, int32_t& height) const {
  width = FStaticImage.Empty() ? FKeptStaticWidth : FStaticImage.Width();
  height = FStaticImage.Empty() ? FKeptStaticHeight : FStaticImage.Height();
}

// The next picture of an in-order show (or of a random show of two) made ready on a worker
// while the current one shows; the change then takes what is ready. Nothing of the shared
// random generator is used on the worker, so the show's draws stay as they are.
void TVuzeScrSvr::PrepareNextPicture() {
  DropPreparedPicture();
  const int32_t count = int32_t(FShowList.size());
  if (count < 2 || FPictureIndex < 0) return;
  PrepareTransitionImages();
  const int32_t next = IsRandomShowMode(FOptions.ShowMode)
                           ? (count == 2 ? 1 - FPictureIndex : -1)
                           : NextShowIndex(FOptions.ShowMode, FPictureIndex, count);
  if (next < 0) return;
  auto prepared = std::make_shared<TPreparedPicture>();
  prepared->File = FShowList[size_t(next)];
  if (prepared->File == FDisplayedFile) return;
  prepared->Still = ShowsAsPlainPicture(prepared->File);
  prepared->DirectDraw = FDirectDraw;
  prepared->ScreenW = FScreenW;
  prepared->ScreenH = FScreenH;
  KeptStaticSize(prepared->KeepW, prepared->KeepH);
  const TShowOptions options = FOptions;
  FPrepared = prepared;
  const IShowSounds& sounds = FSounds;
  FPreparing = FWorkers.Post([prepared, options, &sounds] {
    TPreparedPicture& p = *prepared;
    if (p.Still) {
      try {
        p.Plain = FitPlainPicture(p.File, options, p.DirectDraw, p.ScreenW, p.ScreenH, p.KeepW,
                                  p.KeepH);
      } catch (const std::exception& e) {
        p.PlainError = e.what();
        p.PlainFailed = true;
      }
    } else {
      p.Living = FitLivingPicture(p.File, options, p.DirectDraw, p.ScreenW, p.ScreenH);
      if (p.Living.Picture) {
        p.Ground = MakeEngineGround(*p.Living.Picture);
        if (options.SoundOn) {
          p.Sounds = sounds.ReadPictureSounds(*p.Living.Picture);
          p.SoundsRead = true;
        }
      }
    }
  });
}

// The images of the next transition, allocated on a worker at the presentation size it has
// now; the change takes them when the size is still the same.
void TVuzeScrSvr::PrepareTransitionImages() {
  FSizingImages.Discard();
  FReadyImages.reset();
  if (!FOptions.TransitionOn || !FPresenter) return;
  int32_t w = 0, h = 0;
  FPresenter->Size(w, h);
  auto images = std::make_shared<TTransitionImages>();
  FReadyImages = images;
  FSizingImages = FWorkers.Post([images, w, h] { images->MakeReady(w, h); });
}

void TVuzeScrSvr::TakeTransitionImages() {
  std::shared_ptr<TTransitionImages> ready = std::move(FReadyImages);
  try {
    FSizingImages.Wait();
  } catch (...) {
    return; // Begin sizes them itself
  }
  if (!ready) return;
  auto leftOver = std::make_shared<TLeftOver>();
  leftOver->Images = std::move(FImages);
  FImages = std::move(*ready);
  FreeOnWorker(std::move(leftOver));
}

void TVuzeScrSvr::WaitForSideWork() {
  FPreparing.Settle();
  FSizingImages.Settle();
}

void TVuzeScrSvr::FreeOnWorker(std::shared_ptr<TLeftOver> leftOver) {
  FWorkers.Post([leftOver]() mutable { leftOver.reset(); });
}

void TVuzeScrSvr::DropPreparedPicture() {
  FPreparing.Discard();
  FPrepared.reset();
  FSizingImages.Discard();
  FReadyImages.reset();
}

// The prepared picture when it is the one about to be loaded, fitted as it would be now.
std::shared_ptr<TVuzeScrSvr::TPreparedPicture> TVuzeScrSvr::TakePreparedPicture() {
  std::shared_ptr<TPreparedPicture> p = std::move(FPrepared);
  try {
    FPreparing.Wait();
  } catch (...) {
    return nullptr;
  }
  if (!p || p->File != FNextFile || p->DirectDraw != FDirectDraw || p->ScreenW != FScreenW ||
      p->ScreenH != FScreenH)
    return nullptr;
  int32_t keepW, keepH;
  KeptStaticSize(keepW, keepH);
  if (p->Still && (p->KeepW != keepW || p->KeepH != keepH)) return nullptr;
  return p;
}

void TVuzeScrSvr::LoadPlainPicture(bool restartSounds, TPreparedPicture* prepared) {
  int32_t keepW, keepH;
  KeptStaticSize(keepW, keepH);
  TPlainPicture fitted;
  if (prepared) {
    if (prepared->PlainFailed) throw EError(prepared->PlainError);
    fitted = std::move(prepared->Plain);
  } else {
    fitted = FitPlainPicture(FNextFile, FOptions, FDirectDraw, FScreenW, FScreenH, keepW, keepH);
  }
  if (FDirectDraw) FHost.CoverScreen();
  FPictureWidth = fitted.Width;
  FPictureHeight = fitted.Height;
  FStaticImage = std::move(fitted.Image);
  if (restartSounds) FSounds.StopSounds();
  FDisplayedFile = FNextFile;
  ReleaseLivingPicture();
}

// The living picture shown before a plain one is not drawn again: its picture and the
// engine's images go now, not when the next living picture replaces them. The engine borrows
// the picture, so it goes first; the objects' workers end with the picture.
void TVuzeScrSvr::ReleaseLivingPicture() {
  if (!FEngineAttached) return;
  FEngineAttached = false;
  FObjects = nullptr;
  // Freed on a worker, the engine before the picture it borrows.
  auto leftOver = std::make_shared<TLeftOver>();
  leftOver->Engine = std::move(FEngine);
  leftOver->Picture = std::move(FLivingPicture);
  FreeOnWorker(std::move(leftOver));
  FLivingPicture = std::make_unique<TProject>();
  FEngine = std::make_unique<TAnimEngine>(StandardOverlays());
  FEngine->ObjectClock = ObjectClock;
}

void TVuzeScrSvr::LoadLivingPicture(uint32_t now, bool restartSounds,
                                    TPreparedPicture* prepared) {
  if (!Platform::FileExists(FNextFile)) return;
  TLivingPicture loaded;
  if (prepared) loaded = std::move(prepared->Living);
  if (!loaded.Picture)
    loaded = FitLivingPicture(FNextFile, FOptions, FDirectDraw, FScreenW, FScreenH);
  if (!loaded.Picture) return;
  // The engine borrows the picture it shows until it starts the new one.
  std::unique_ptr<TProject> shown = std::move(FLivingPicture);
  FLivingPicture = std::move(loaded.Picture);
  TProject& picture = *FLivingPicture;
  // A picture that does not load shows as the loader left it (black); the report says why.
  FLoaded = loaded.Loaded;
  FLoadError = FLoaded ? std::string() : picture.LastError;
  FPictureWidth = picture.Picture.Width();
  FPictureHeight = picture.Picture.Height();
  if (FDirectDraw) {
    FPictureWidth = FScreenW;
    FPictureHeight = FScreenH;
    FHost.CoverScreen();
  }
  // An object image missing where the picture names it is looked for in the folder the
  // picture was unpacked to.
  const size_t cut = FNextFile.find_last_of(Platform::PathDelimiter());
  if (cut != std::string::npos) picture.Objects.ReplaceMissingFolders(FNextFile.substr(0, cut + 1));
  // Then in the shared content folder's images.
  picture.Objects.SetFolders(
      {FSharedFolder, Platform::PathDelimiter()});
  FEngine->SetClockTime(TimeOfDay(uint64_t(FTimeOfDayAtShow) + (now - FShowTick)));
  auto leftOver = std::make_shared<TLeftOver>();
  if (prepared) leftOver->Ground = std::move(prepared->Ground);
  FEngine->Start(&picture, FOptions.Engine(), now, &leftOver->Ground);
  // The engine's previous images (left in the ground), the picture shown before and the
  // area map go on a worker. The engine has made its area index from the map, which nothing
  // reads again: at the screen's size it would hold as much memory as the picture itself.
  leftOver->Picture = std::move(shown);
  leftOver->AreaMap = std::move(picture.AreaMap);
  picture.AreaMap = TBitmap32();
  FreeOnWorker(std::move(leftOver));
  FEngineAttached = true;
  FLastEngineStep = now;
  FObjects = &picture.Objects;
  FObjectsStart = now;
  FObjectTime = 0;
  if (FOptions.SoundOn && restartSounds) {
    FSounds.StopSounds();
    FSounds.LoadPictureSounds(picture, now,
                              prepared && prepared->SoundsRead ? &prepared->Sounds : nullptr);
    FSounds.ScheduleSounds(now);
  }
  FDisplayedFile = FNextFile;
  ReleaseStaticImage();
}

// The plain picture shown before a living one is not drawn again: its pixels go, its size
// stays for the next plain picture's image.
void TVuzeScrSvr::ReleaseStaticImage() {
  if (FStaticImage.Empty()) return;
  FKeptStaticWidth = FStaticImage.Width();
  FKeptStaticHeight = FStaticImage.Height();
  auto leftOver = std::make_shared<TLeftOver>();
  leftOver->StillImage = std::move(FStaticImage);
  FStaticImage = TBitmap32();
  FreeOnWorker(std::move(leftOver));
}

void TVuzeScrSvr::StepEngine(uint32_t now) {
  if (!FEngine) return;
  const uint32_t elapsed = now - FLastEngineStep;
  FLastEngineStep = now;
  // Without workers (a host with a virtual clock) the objects are ticked here, every 5 ms of
  // the show's time since the picture started, before the frame is drawn.
  if (!ObjectClock && FEngineAttached && FObjects) {
    const uint32_t due = now - FObjectsStart;
    while (FObjectTime + TObjectThread::TickMs <= due) {
      FObjectTime += TObjectThread::TickMs;
      FObjects->Tick(FObjectTime);
    }
  }
  FEngine->Step(elapsed);
}

void TVuzeScrSvr::DrawNextPicture(TBitmap32& image) {
  const TBitmap32* picture = FIsStillPicture ? &FStaticImage
                             : FEngine       ? &FEngine->GetOutput()
                                             : nullptr;
  if (!picture) return;
  int32_t x = 0, y = 0;
  if (!FDirectDraw) FrameOffset(picture->Width(), picture->Height(), x, y);
  image.Draw(x, y, *picture);
}

void TVuzeScrSvr::ReportChange(uint32_t tick, int32_t effect) {
  if (OnPictureChange)
    OnPictureChange({tick, FPictureIndex, FDisplayedFile, effect, FLoaded, FLoadError});
}
