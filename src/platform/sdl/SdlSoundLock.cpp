// The sound lock: one process of the user's session plays sound.
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "platform/sdl/SdlSound.h"

namespace Platform {
namespace {
std::string SoundLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/lagoon-sound.lock";
  return "/tmp/lagoon-sound-" + std::to_string(getuid()) + ".lock";
}

bool LockSound() {
  // Not followed through a link, and closed in programs this one starts; the descriptor
  // stays open, so that the lock holds until the process ends.
  const int fd = open(SoundLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  const bool held = errno == EWOULDBLOCK;
  close(fd);
  return !held;
}
} // namespace

bool TakeSoundLock() {
  static const bool taken = LockSound();
  return taken;
}
} // namespace Platform
