#pragma once
// A fresh, private profile folder under the system's temporary folder, removed with everything
// in it when this object goes away.

#include <filesystem>
#include <string>

class TempProfile {
 public:
  TempProfile() = default;
  ~TempProfile();
  TempProfile(const TempProfile&) = delete;
  TempProfile& operator=(const TempProfile&) = delete;

  // False with `error` set when no folder could be made.
  bool Create(std::string& error);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
