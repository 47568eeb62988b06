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

namespace {
// The effect's frame at P on `work`, which holds a fresh copy of OldImage.
void DrawEffect(TBitmap32& work, const TBitmap32& next, TEffectProc effect, int32_t P) {
  const int32_t W = work.Width(), H = work.Height();
  if (W <= 0 || H <= 0 || next.Width() != W || next.Height() != H) return;
  int32_t X, Y;
  TransitionXY(W, H, P, X, Y);
  effect(work, next, W, H, X, Y, P);
}

// The presenter's image to draw frames into, when it has the old image's size; nullptr
// otherwise.
TBitmap32* UsableTarget(IPresenter& presenter, const TTransitionImages& images) {
  TBitmap32* target = presenter.DrawTarget();
  if (!target || target == &images.OldImage || target == &images.NewImage) return nullptr;
  if (target->Width() != images.OldImage.Width() || target->Height() != images.OldImage.Height())
    return nullptr;
  return target;
}

// Shows the frame drawn into `work`: the presenter's target, or WorkImage.
void PresentWork(IPresenter& presenter, TTransitionImages& images, TBitmap32& work) {
  if (&work == &images.WorkImage)
    presenter.PresentTaking(images.WorkImage, 0, 0);
  else
    presenter.PresentDrawn();
}
} // namespace

void TTransitionImages::MakeReady(int32_t width, int32_t height) {
  OldImage.SetSize(width, height, Black);
  NewImage.SetSize(width, height, Black);
  WorkImage.SetSize(width, height, Black);
  Ready = true;
}

void ComposeTransitionFrame(TTransitionImages& images, TEffectProc effect, int32_t P) {
  images.WorkImage = images.OldImage;
  DrawEffect(images.WorkImage, images.NewImage, effect, P);
}

void DrawTransitionFrame(IPresenter& presenter, TTransitionImages& images, TEffectProc effect,
                         int32_t P) {
  TBitmap32* target = UsableTarget(presenter, images);
  TBitmap32& work = target ? *target : images.WorkImage;
  work = images.OldImage;
  DrawEffect(work, images.NewImage, effect, P);
  PresentWork(presenter, images, work);
}

bool TTransitionRun::Begin(IPresenter& presenter, TNextPicture next, TTransitionImages& images,
                           const std::vector<std::string>& transitionList, int32_t duration,
                           uint32_t now, TWorkerPool* workers) {
  FPresenter = &presenter;
  FWorkers = workers;
  FNext = std::move(next);
  FImages = &images;
  FRunning = false;
  FEffect = nullptr;
  FEffectNumber = 0;
  FCount = -1;
  FIndex = 0;
  FDuration = duration;
  // An error while drawing (an engine step, the screen) ends the transition; the new
  // picture then simply shows.
  try {
    int32_t w = 0, h = 0;
    presenter.Size(w, h);
    const bool ready = images.Ready && images.OldImage.Width() == w &&
                       images.OldImage.Height() == h && images.NewImage.Width() == w &&
                       images.NewImage.Height() == h && images.WorkImage.Width() == w &&
                       images.WorkImage.Height() == h;
    images.Ready = false;
    if (!ready) {
      images.OldImage.SetSize(w, h, Black);
      images.NewImage.SetSize(w, h, Black);
      // The first frame without a target of the presenter's makes WorkImage.
      images.WorkImage = TBitmap32();
    }
    presenter.Capture(images.OldImage);

    // Without a target of the presenter's the first frame starts on WorkImage: its copy of
    // the old picture runs on a worker beside the drawing of the next picture, as in the
    // frames that follow. It is waited for on every path.
    FStart = now;
    TWorkerPool::TTask copy;
    if (workers && !UsableTarget(presenter, images))
      copy = workers->Post([&images] { images.WorkImage = images.OldImage; });
    const bool copied = copy.Valid();
    try {
      FNext.Draw(images.NewImage, now);
    } catch (...) {
      copy.Wait();
      throw;
    }
    copy.Wait();

    const TEffect* effect =
        transitionList.empty()
            ? &EffectTable[0]
            : EffectForEntry(transitionList[size_t(Rng::Random(int32_t(transitionList.size())))]);
    if (!effect) return false;
    FEffect = effect;
    FEffectNumber = int32_t(effect - EffectTable.data()) + 1;
    if (copied) {
      DrawEffect(images.WorkImage, images.NewImage, effect->Proc, 0);
      PresentWork(presenter, images, images.WorkImage);
    } else {
      DrawTransitionFrame(presenter, images, effect->Proc, 0);
    }
    FRunning = true;
    return true;
  } catch (const std::exception&) {
    FEffectNumber = 0;
    return false;
  }
}

bool TTransitionRun::Frame(uint32_t now) {
  if (!FRunning) return false;
  IPresenter& presenter = *FPresenter;
  TTransitionImages& images = *FImages;
  if (FCount < 0) {
    // The first frame stands for all of them.
    FCount = TransitionFrameCount(FDuration, now - FStart);
  } else if (FIndex < FCount - 1 && now - FStart >= uint32_t(std::max(FDuration, 0))) {
    // Later frames can be slower than the first (a display that queues the first one, a busy
    // machine): once the time is up, the next frame is the last, so a transition never runs
    // far past its duration.
    FIndex = FCount - 1;
  }
  if (FIndex >= FCount) {
    FRunning = false;
    return false;
  }
  ++FIndex;
  try {
    const int32_t P = TransitionProgress(FIndex, FCount);
    if (FNext.Still) {
      DrawTransitionFrame(presenter, images, FEffect->Proc, P);
    } else {
      // The old picture's copy onto the frame's image needs nothing of the next picture: it
      // runs on a worker beside the drawing of the next picture (the copy is bound by memory,
      // a living picture's step mostly by arithmetic). It is waited for on every path.
      TBitmap32* target = UsableTarget(presenter, images);
      TBitmap32& work = target ? *target : images.WorkImage;
      auto copyOld = [&images, &work] { work = images.OldImage; };
      TWorkerPool::TTask copy;
      if (FWorkers) copy = FWorkers->Post(copyOld);
      try {
        FNext.Draw(images.NewImage, now);
      } catch (...) {
        copy.Wait();
        throw;
      }
      if (copy.Valid())
        copy.Wait();
      else
        copyOld();
      DrawEffect(work, images.NewImage, FEffect->Proc, P);
      PresentWork(presenter, images, work);
    }
  } catch (const std::exception&) {
    FRunning = false;
    FEffectNumber = 0;
    return false;
  }
  if (FIndex >= FCount) FRunning = false;
  return true;
}
