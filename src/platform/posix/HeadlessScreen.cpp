/*
 * Stands in for a display in memory. GDI frames are drawn into Screen at their position;
 * DirectDraw frames are kept unscaled in SurfaceFrame and also stretched over Screen, so a capture
 * can take either. Counters and the message list record what happened, and the virtual clock is
 * advanced for each transition frame.
 */
#include "platform/posix/HeadlessScreen.h"

namespace {
constexpr TColor32 Black = Color32(0, 0, 0);

// Nearest-pixel stretch of `frame` over the whole of `target`, as a flip with stretching
// shows the back surface.
void StretchOver(const TBitmap32& frame, TBitmap32& target) {
  if (frame.Empty() || target.Empty()) return;
  const int64_t W = target.Width(), H = target.Height();
  for (int64_t y = 0; y < H; ++y) {
    // The source row is rounded down: 2 rows stretched over 4 are read as 0, 0, 1, 1. The 64-bit
    // `y` keeps the product from overflowing.
    const TColor32* src = frame.Row(int(y * frame.Height() / H));
    TColor32* dst = target.Row(int(y));
    for (int64_t x = 0; x < W; ++x) dst[x] = src[x * frame.Width() / W];
  }
}
} // namespace

THeadlessScreen::THeadlessScreen(int32_t width, int32_t height, TVirtualClock& clock,
                                 uint32_t transitionFrameCost)
    : FWidth(width), FHeight(height), FClock(clock), FTransitionFrameCost(transitionFrameCost) {
  Screen.SetSize(width, height, Black);
}

bool THeadlessScreen::StartDirectDraw(int32_t width, int32_t height, int32_t bitCount) {
  // Only the screen's own size is accepted. A refused call does not undo an earlier success.
  if (!DirectDrawAvailable || width != FWidth || height != FHeight) return false;
  DirectDrawBitCount = bitCount;
  FDirectDrawOn = true;
  return true;
}

void THeadlessScreen::DirectDrawSurfaceSize(int32_t& width, int32_t& height) {
  width = SurfaceFrame.Empty() ? FWidth : SurfaceFrame.Width();
  height = SurfaceFrame.Empty() ? FHeight : SurfaceFrame.Height();
}

void THeadlessScreen::DrawGdi(int32_t x, int32_t y, const TBitmap32& frame) {
  Screen.Draw(x, y, frame);
  ++GdiFrames;
}

void THeadlessScreen::DrawDirectDraw(const TBitmap32& frame) {
  SurfaceFrame = frame;
  StretchOver(frame, Screen);
  ++DirectDrawFrames;
}

void THeadlessScreen::FillBlack() {
  Screen.Fill(Black);
}

void THeadlessScreen::CaptureScreen(TBitmap32& image, bool directDraw) {
  // The image keeps the size its caller gave it; black remains wherever the source does not reach.
  image.Fill(Black);
  image.Draw(0, 0, directDraw ? SurfaceFrame : Screen);
}

void THeadlessScreen::TransitionFrameShown() {
  ++TransitionFrames;
  FClock.Advance(FTransitionFrameCost);
}

void THeadlessScreen::ProcessMessages() {
  // Calling an empty std::function would throw.
  if (OnProcessMessages) OnProcessMessages();
}

void THeadlessScreen::ShowMessage(const std::string& text, TMessageKind kind) {
  Messages.emplace_back(kind, text);
}

bool THeadlessScreen::VerifyScreenSavePassword() {
  ++PasswordChecks;
  if (PasswordAnswers.empty()) return true;
  const bool answer = PasswordAnswers.front();
  // Answers {false, true} give false, then true, then true for every later check.
  PasswordAnswers.erase(PasswordAnswers.begin());
  return answer;
}
