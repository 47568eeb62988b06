/*
 * Runs a show against images in memory and a clock that moves only when told to. Frames reach the
 * screen image by two paths: the GDI presenter works on it directly, while the DirectDraw
 * presenter keeps the frame in a surface and stretches that over the screen. Both count what they
 * present, and Pass compares these counts around a turn of the frame loop to learn whether
 * anything was shown. Pass delivers input first and moves the clock last, so the frame loop gets
 * one fixed time per turn.
 */
#include "app/headless/HeadlessHost.h"

#include <utility>

#include "project/QvCProject.h"

namespace {
constexpr TColor32 Black = Color32(0, 0, 0);

// Nearest-pixel stretch of `frame` over the whole of `target`, as DirectDraw's stretching
// blit shows the back surface.
void StretchOver(const TBitmap32& frame, TBitmap32& target) {
  // An empty frame has no row to read, not even row 0.
  if (frame.Empty() || target.Empty()) return;
  const int64_t W = target.Width(), H = target.Height();
  for (int64_t y = 0; y < H; ++y) {
    // The division rounds down, which keeps the source row inside the frame: stretching 480 rows
    // over 600, y = 599 reads row 479. The 64-bit y keeps the product from overflowing.
    const TColor32* src = frame.Row(int(y * frame.Height() / H));
    TColor32* dst = target.Row(int(y));
    for (int64_t x = 0; x < W; ++x) dst[x] = src[x * frame.Width() / W];
  }
}
} // namespace

THeadlessScreen::THeadlessScreen(int32_t width, int32_t height) : FWidth(width), FHeight(height) {
  Screen.SetSize(width, height, Black);
}

void THeadlessScreen::Resize(int32_t width, int32_t height) {
  FWidth = width;
  FHeight = height;
  Screen.SetSize(width, height, Black);
}

IPresenter* THeadlessScreen::StartDirectDraw() {
  // A refusal leaves DirectDrawBitCount as it was.
  if (!DirectDrawAvailable) return nullptr;
  DirectDrawBitCount = 32;
  return &FDirectDraw;
}

void THeadlessScreen::ShowMessage(const std::string& text, TMessageKind kind) {
  Messages.emplace_back(kind, text);
}

bool THeadlessScreen::Verify() {
  ++PasswordChecks;
  // Answers are used up from the front: with {false, true} the first call refuses, and the second
  // and later ones accept.
  if (PasswordAnswers.empty()) return true;
  const bool answer = PasswordAnswers.front();
  PasswordAnswers.erase(PasswordAnswers.begin());
  return answer;
}

void THeadlessScreen::TGdi::Size(int32_t& width, int32_t& height) {
  width = FScreen.FWidth;
  height = FScreen.FHeight;
}

void THeadlessScreen::TGdi::Present(const TBitmap32& frame, int32_t x, int32_t y) {
  FScreen.Screen.Draw(x, y, frame);
  ++FScreen.GdiFrames;
}

void THeadlessScreen::TGdi::PresentTaking(TBitmap32& frame, int32_t x, int32_t y) {
  // Swapping is right only for a frame that covers the screen exactly; otherwise the screen would
  // take the frame's size and lose its offset. Present then copies the frame, and counts it
  // itself.
  if (x != 0 || y != 0 || frame.Width() != FScreen.Screen.Width() ||
      frame.Height() != FScreen.Screen.Height())
    return Present(frame, x, y);
  std::swap(FScreen.Screen, frame);
  ++FScreen.GdiFrames;
}

void THeadlessScreen::TGdi::Capture(TBitmap32& image) {
  // Clears what the screen does not cover when `image` is the larger one.
  image.Fill(Black);
  image.Draw(0, 0, FScreen.Screen);
}

void THeadlessScreen::TGdi::Clear() {
  FScreen.Screen.Fill(Black);
}

void THeadlessScreen::TDirectDraw::Size(int32_t& width, int32_t& height) {
  // Once a surface exists its size counts, not the screen's: Resize leaves the surface alone, so
  // the old size is reported until a frame of another size is presented.
  const TBitmap32& surface = FScreen.SurfaceFrame;
  width = surface.Empty() ? FScreen.FWidth : surface.Width();
  height = surface.Empty() ? FScreen.FHeight : surface.Height();
}

void THeadlessScreen::TDirectDraw::Present(const TBitmap32& frame, int32_t, int32_t) {
  FScreen.SurfaceFrame = frame;
  StretchOver(frame, FScreen.Screen);
  ++FScreen.DirectDrawFrames;
}

void THeadlessScreen::TDirectDraw::PresentTaking(TBitmap32& frame, int32_t, int32_t) {
  // From here on `frame` holds the surface's previous pixels, an empty image before the first
  // frame, so the new picture has to be read from SurfaceFrame.
  std::swap(FScreen.SurfaceFrame, frame);
  // The caller keeps an image of its frame's size.
  if (frame.Width() != FScreen.SurfaceFrame.Width() ||
      frame.Height() != FScreen.SurfaceFrame.Height())
    frame.SetSize(FScreen.SurfaceFrame.Width(), FScreen.SurfaceFrame.Height());
  StretchOver(FScreen.SurfaceFrame, FScreen.Screen);
  ++FScreen.DirectDrawFrames;
}

TBitmap32* THeadlessScreen::TDirectDraw::DrawTarget() {
  TBitmap32& surface = FScreen.SurfaceFrame;
  if (surface.Empty()) surface.SetSize(FScreen.FWidth, FScreen.FHeight, Black);
  return &surface;
}

void THeadlessScreen::TDirectDraw::PresentDrawn() {
  // The pixels were already drawn into the surface through DrawTarget, so only the stretch is left
  // to do.
  StretchOver(FScreen.SurfaceFrame, FScreen.Screen);
  ++FScreen.DirectDrawFrames;
}

void THeadlessScreen::TDirectDraw::Capture(TBitmap32& image) {
  image.Fill(Black);
  image.Draw(0, 0, FScreen.SurfaceFrame);
}

// Window is declared last in the class, so Screen and FSilence already exist when it receives
// references to them.
THeadlessHost::THeadlessHost(int32_t width, int32_t height, uint32_t start, IShowSounds* sounds,
                             uint32_t transitionFrameCost)
    : Clock(start), Screen(width, height), FTransitionFrameCost(transitionFrameCost),
      Window(Screen, Screen, sounds ? *sounds : FSilence) {
  Window.Reshape(width, height);
}

void THeadlessHost::Show(TQvCProject& project, const TShowStart& start) {
  Window.FormShow(project, start, Clock.Now());
}

void THeadlessHost::Show(TQvCProject& project) {
  Show(project, MakeShowStart(project, TShowPlace()));
}

void THeadlessHost::Reshape(int32_t width, int32_t height) {
  // The screen changes first, so the GDI presenter already reports the new size while the window
  // reshapes.
  Screen.Resize(width, height);
  Window.Reshape(width, height);
}

bool THeadlessHost::Pass(TFramePass* result) {
  if (OnProcessMessages) OnProcessMessages();
  // Checked after the input, because a handler may have closed the window; then no frame runs and
  // the clock stays put.
  if (Window.CloseAccepted() || !Window.IdleHandlerInstalled()) return false;
  const int32_t presented = Screen.GdiFrames + Screen.DirectDrawFrames;
  const TFramePass pass = Window.FrameLoop(Clock.Now());
  if (pass.TransitionFrame) {
    ++TransitionFrames;
    // This cost comes on top of the pass's own wait: a cost of 20 and a wait of 5 move the clock
    // by 25 ms.
    Clock.Advance(FTransitionFrameCost);
  }
  Clock.Advance(pass.WaitMs);
  // A pass that an error ended before it presented anything (a picture that does not load)
  // is followed by the next at once; it still takes a millisecond, so that a show whose
  // pictures all fail goes on in time instead of trying them for ever at one instant.
  if (!pass.TransitionFrame && pass.WaitMs == 0 &&
      Screen.GdiFrames + Screen.DirectDrawFrames == presented)
    Clock.Advance(1);
  if (result) *result = pass;
  return true;
}
