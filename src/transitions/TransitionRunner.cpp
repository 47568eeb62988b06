#include "transitions/TransitionRunner.h"

#include <algorithm>
#include <exception>

#include "core/Arith.h"
#include "core/Random.h"
#include "core/Text.h"
#include "transitions/EffectTable.h"

namespace {
constexpr TColor32 Black = Color32(0, 0, 0);
}

void TransitionXY(int32_t W, int32_t H, int32_t P, int32_t& X, int32_t& Y) {
  X = Y = 0;
  if (W <= 0 || H <= 0) return;
  if (W >= H) {
    X = MulDiv(W, P, 100);
    Y = MulDiv(X, H, W);
  } else {
    Y = MulDiv(H, P, 100);
    X = MulDiv(Y, W, H);
  }
}

int32_t TransitionFrameCount(int32_t duration, uint32_t firstFrameMs) {
  if (duration <= 0) return 0;
  return int32_t(int64_t(duration) / (int64_t(firstFrameMs) + 1));
}

int32_t TransitionProgress(int32_t i, int32_t count) {
  if (count <= 0) return 100;
  int64_t num = int64_t(100) * i;
  int64_t q = num / count, r = num % count;
  if (2 * r > count || (2 * r == count && (q & 1))) ++q;
  return int32_t(q);
}

const TEffect* EffectForEntry(const std::string& entry) {
  std::optional<int32_t> n = ParseInt(entry);
  if (!n || *n < 1 || *n > EffectCount) return nullptr;
  return &EffectTable[size_t(*n - 1)];
}

void ComposeTransitionFrame(TTransitionImages& images, TEffectProc effect, int32_t P) {
  images.WorkImage = images.OldImage;
  const int32_t W = images.WorkImage.Width(), H = images.WorkImage.Height();
  if (W <= 0 || H <= 0 || images.NewImage.Width() != W || images.NewImage.Height() != H) return;
  int32_t X, Y;
  TransitionXY(W, H, P, X, Y);
  effect(images.WorkImage, images.NewImage, W, H, X, Y, P);
}

void DrawTransitionFrame(ITransitionHost& host, TTransitionImages& images, TEffectProc effect,
                         int32_t P) {
  ComposeTransitionFrame(images, effect, P);
  host.Present(images.WorkImage);
}

int32_t RunTransition(ITransitionHost& host, TTransitionImages& images,
                      const std::vector<std::string>& transitionList, int32_t duration) {
  // An error of the host (an engine step, the screen) ends the transition; the new picture
  // then simply shows.
  try {
    if (!host.ProcessMessages()) return 0;
    int32_t w = 0, h = 0;
    host.PresentationSize(w, h);
    images.OldImage.SetSize(w, h, Black);
    images.NewImage.SetSize(w, h, Black);
    images.WorkImage.SetSize(w, h, Black);
    if (!host.ProcessMessages()) return 0;
    host.CaptureScreen(images.OldImage);

    const bool still = host.IsStillPicture();
    uint32_t start;
    if (still) {
      host.DrawNextPicture(images.NewImage);
      start = host.Now();
    } else {
      start = host.Now();
      host.StepEngine();
      host.DrawNextPicture(images.NewImage);
    }

    const TEffect* effect =
        transitionList.empty()
            ? &EffectTable[0]
            : EffectForEntry(transitionList[size_t(Rng::Random(int32_t(transitionList.size())))]);
    if (!effect) return 0;
    const int32_t number = int32_t(effect - EffectTable.data()) + 1;

    DrawTransitionFrame(host, images, effect->Proc, 0);
    const int32_t count = TransitionFrameCount(duration, host.Now() - start);
    for (int32_t i = 1; i <= count; ++i) {
      if (!still) {
        host.StepEngine();
        host.DrawNextPicture(images.NewImage);
      }
      DrawTransitionFrame(host, images, effect->Proc, TransitionProgress(i, count));
      if (!host.ProcessMessages()) break;
      // The first frame stands for all of them, but later frames can be slower (a display
      // that queues the first one, a busy machine): once the time is up, the next frame is
      // the last, so a transition never runs far past its duration.
      if (i < count - 1 && host.Now() - start >= uint32_t(std::max(duration, 0))) i = count - 1;
    }
    return number;
  } catch (const std::exception&) {
    return 0;
  }
}
