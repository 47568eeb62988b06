#pragma once
// The animated objects of a living picture, built from the picture's object text: one
// section "Obj" + n per object, whose ObjType "IMG" or "GIF" gives its kind. The host owns
// time: either it ticks the list with the milliseconds since Restart (the tool's virtual
// clock), or it starts one worker that ticks them all on a clock of its own (the player).
#include <memory>
#include <string>
#include <vector>

#include "core/Bitmap32.h"
#include "picture/objects/AnimImgObject.h"
#include "picture/objects/ObjectThread.h"

class TAnimObjects {
public:
  // Pictures with more object sections than this keep the first ones.
  static constexpr int MaxObjects = 64;

  TAnimObjects() = default;
  ~TAnimObjects();
  TAnimObjects(const TAnimObjects&) = delete;
  TAnimObjects& operator=(const TAnimObjects&) = delete;
  // The workers drive the objects, which stay where they are: a move takes both along.
  TAnimObjects(TAnimObjects&&) noexcept = default;
  TAnimObjects& operator=(TAnimObjects&& other) noexcept;

  // Frees every object (ending its worker first) and builds the objects of `text`.
  void LoadFromText(const std::string& text);
  void Clear();
  const std::string& Text() const { return FText; }
  int Count() const { return int(FItems.size()); }
  TAnimObject& Item(int i) { return *FItems.at(size_t(i)); }
  const TAnimObject& Item(int i) const { return *FItems.at(size_t(i)); }
  // The object text as the objects write it back.
  std::string SaveToText() const;

  // Where images are looked for when their file is missing (before the next Restart).
  void SetFolders(const TObjectFolders& folders);
  // The player's rule for a picture just loaded: an object whose image file does not exist
  // gets `folder` + the file's bare name instead.
  void ReplaceMissingFolders(const std::string& folder);

  // Ends the workers, then gives every object the display and design sizes, a seed from
  // the shared random generator, and starts it (its clock at 0 ms).
  void Restart(int displayWidth, int displayHeight, int designWidth, int designHeight);
  // Ticks every object in list order, `now` ms after Restart.
  void Tick(uint32_t now);
  // One worker that ticks every object, in list order, on `clock`, whose current value counts
  // as 0 ms (none when there are no objects).
  void StartWorkers(const TObjectClock& clock);
  void StopWorkers();
  bool WorkersRunning() const { return FTicker != nullptr; }
  // Draws every visible object onto `target`, in list order; with `covered`, each saves
  // the pixels it draws over there first.
  void DrawVisible(TBitmap32& target, TCoveredPixels* covered = nullptr);

private:
  std::string FText;
  TObjectFolders FFolders;
  std::vector<std::unique_ptr<TAnimObject>> FItems;
  std::unique_ptr<TObjectThread> FTicker;
};
