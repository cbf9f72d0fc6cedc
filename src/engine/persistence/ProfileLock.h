#pragma once
// Makes one process at a time the owner of a settings store: an exclusive lock on a lock file
// beside it. The kernel lets go of the lock when the process ends in any way (a kill included),
// so a crashed game never leaves its profile locked. The lock file holds the owner's process id,
// for the message a second process prints.

#include <filesystem>
#include <string>

namespace engine {

class ProfileLock {
 public:
  ProfileLock() = default;
  ~ProfileLock() { Release(); }
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // Takes the lock on `file` (made if missing). False, with `error` saying why, when another
  // process holds it or the file cannot be made; `inUse` tells the first case from the second.
  bool Acquire(const std::filesystem::path& file, std::string& error, bool& inUse);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
