#pragma once
// A saver's full-screen show on the headless host, as `lagoon show` and `lagoon video` run
// it: the saver unpacked into a run folder of its own (removed again when the run ends), the
// project prepared with the viewer settings, the presenter the player would take, the sounds going to a recorder on the host's
// virtual clock and the music's end delivered between two passes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/headless/HeadlessHost.h"
#include "app/tool/SoundRecorder.h"
#include "player/ShowSounds.h"
#include "player/ShowStart.h"
#include "project/QvCProject.h"

struct TShowRunSettings {
  std::string Saver;
  // The viewer settings file; empty for the one beside the saver.
  std::string Viewer;
  int32_t Width = 1024, Height = 768;
  // The clock's start, and with it the random generator's.
  uint32_t Seed = 0;
  // The virtual milliseconds a transition frame costs.
  uint32_t FrameCost = 20;
  // The time of day the show's clock starts at, in milliseconds since midnight.
  uint32_t TimeOfDayMs = 0;
  // The recorder keeps what it hears, for a mix.
  bool KeepMix = false;
  // The screen offers DirectDraw, as Windows does: a saver whose settings ask for it is then
  // shown through it (the back surface stretched over the screen) as the player shows it.
  bool DirectDraw = true;
};

class TShowRun {
public:
  // Unpacks and prepares the saver (a container cut short is warned about). `inform` gets the
  // texts the preparation shows; `soundEvent` the recorder's event lines.
  TShowRun(const TShowRunSettings& settings, std::function<void(const std::string&)> inform,
           std::function<void(const std::string&)> soundEvent);
  TShowRun(const TShowRun&) = delete;
  TShowRun& operator=(const TShowRun&) = delete;

  // False when the project has no picture to show: nothing else may be called then.
  bool Prepared() const { return FHost != nullptr; }
  const TShowStart& Start() const { return FStart; }
  // The pictures the show goes through.
  int32_t ShowPictures() const;
  // The virtual milliseconds of one round of the show's pictures: each picture's Duration
  // and, when there are two or more and transitions are on, the transition that follows it.
  // Always at least 1000.
  uint64_t RoundMs() const;

  // Starts the show; the window's OnPictureChange is to be set before.
  void Show();
  // One pass of the frame loop (THeadlessHost::Pass).
  bool Pass(TFramePass* pass = nullptr) { return FHost->Pass(pass); }
  // Virtual milliseconds since the start.
  uint32_t Elapsed() const { return FHost->Clock.Now() - FSeed; }
  // Ends the show (FormClose): the voices still sounding end here.
  void Close() { FHost->Window.FormClose(); }

  THeadlessHost& Host() { return *FHost; }
  TSoundRecorder& Recorder() { return *FRecorder; }

private:
  // A fresh folder in the system temporary folder, removed with what was unpacked into it.
  struct TRunFolder {
    TRunFolder();
    ~TRunFolder();
    TRunFolder(const TRunFolder&) = delete;
    TRunFolder& operator=(const TRunFolder&) = delete;
    std::string Path; // ending with '/'
  };

  TRunFolder FFolder; // goes last
  uint32_t FSeed;
  TQvCProject FProject;
  TShowStart FStart;
  std::unique_ptr<TSoundRecorder> FRecorder;
  std::unique_ptr<TShowSounds> FSounds;
  std::unique_ptr<THeadlessHost> FHost;
};
