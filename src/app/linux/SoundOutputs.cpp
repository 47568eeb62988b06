#include "app/linux/SoundOutputs.h"

#include "player/VuzeScrSvr.h"

namespace {
class TSilentEffects : public Platform::ISoundOutput {
public:
  bool BuffersStarted() override { return false; }
  bool LoadBuffer(int, const std::string&, const Platform::TPcmFormat&, const uint8_t*,
                  size_t) override {
    return false;
  }
  void PlayBuffer(int, bool, int32_t) override {}
  void StopBuffers() override {}
  void PlayFile(const std::string&, bool) override {}
  void StopFile() override {}
};

class TSilentMusic : public Platform::IMusicOutput {
public:
  bool Open(const std::string&) override { return false; }
  bool Play() override { return false; }
  void SetVolume(uint32_t) override {}
  bool AtEnd() override { return false; }
  void Close() override {}
};
} // namespace

TSoundOutputs CreateSoundOutputs() {
  return {std::make_unique<TSilentEffects>(), std::make_unique<TSilentMusic>()};
}

void DeliverMusicEnd(TVuzeScrSvr&) {
  // Silent music never ends.
}
