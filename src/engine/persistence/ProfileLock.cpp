#include "engine/persistence/ProfileLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <fmt/format.h>

namespace engine {

bool ProfileLock::Acquire(const std::filesystem::path& file, std::string& error, bool& inUse) {
  Release();
  inUse = false;
  // Close-on-exec: a program the game starts must not inherit the profile.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file someone else made can still be locked through a read-only descriptor.
  if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = fmt::format("cannot make the lock file {}: {}", file.string(), std::strerror(errno));
    return false;
  }
  // flock belongs to this open file, so it also keeps out a second open in this same process.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    char owner[32] = {};
    const ssize_t n = ::pread(fd, owner, sizeof owner - 1, 0);
    ::close(fd);
    if (why == EWOULDBLOCK) {
      inUse = true;
      std::string pid(owner, n > 0 ? static_cast<size_t>(n) : 0);
      while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
      error = pid.empty() ? "the profile is in use by another copy of the game"
                          : fmt::format("the profile is in use by another copy of the game (process {})", pid);
    } else {
      error = fmt::format("cannot lock {}: {}", file.string(), std::strerror(why));
    }
    return false;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  fd_ = fd;
  return true;
}

void ProfileLock::Release() {
  if (fd_ < 0) return;
  // Only closed, not unlocked: a forked child closing its inherited copy must not free the
  // parent's lock. The file stays, since removing it could let two processes lock two files of
  // one name.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
