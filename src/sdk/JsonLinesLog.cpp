#include "sdk/JsonLinesLog.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace sdk {

JsonLinesLog::JsonLinesLog(std::string fileName, size_t recentCapacity, size_t rotateBytes)
    : fileName_(std::move(fileName)), recentCapacity_(recentCapacity), rotateBytes_(rotateBytes) {}

JsonLinesLog::~JsonLinesLog() {
  if (file_) std::fclose(file_);
}

bool JsonLinesLog::EnsureOpen() {
  const std::filesystem::path& folder = engine::Application::persistentDataPath();
  if (folder.empty()) {
    if (!warnedNoFolder_)
      engine::Debug::LogWarning("{}: no profile folder is set; events are kept in memory only", fileName_);
    warnedNoFolder_ = true;
    return false;
  }
  std::filesystem::path wanted = folder / fileName_;
  if (file_ && wanted == openPath_) return true;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  openPath_.clear();
  if (wanted == failedPath_) return false;

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  file_ = std::fopen(wanted.c_str(), "ab");
  if (!file_) {
    engine::Debug::LogError("{}: cannot write {}: {}; events are kept in memory only", fileName_, wanted.string(),
                            std::strerror(errno));
    failedPath_ = wanted;
    return false;
  }
  openPath_ = wanted;
  failedPath_.clear();
  std::fseek(file_, 0, SEEK_END);
  const long size = std::ftell(file_);
  fileBytes_ = size > 0 ? static_cast<size_t>(size) : 0;
  return true;
}

void JsonLinesLog::Rotate() {
  std::fclose(file_);
  file_ = nullptr;
  std::filesystem::path older = openPath_;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(openPath_, older, ec);
  if (ec) engine::Debug::LogWarning("{}: cannot rotate {}: {}", fileName_, openPath_.string(), ec.message());
  // Reopened at the next event: a fresh file, or the same one when the rename failed.
  openPath_.clear();
}

void JsonLinesLog::Append(std::string_view name, nlohmann::ordered_json params, double t) {
  if (!params.is_object()) params = nlohmann::ordered_json::object();
  if (EnsureOpen()) {
    nlohmann::ordered_json line;
    line["event"] = name;
    line["params"] = params;
    line["t"] = t;
    // Text that is not UTF-8 is replaced rather than refused: an event is never dropped.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');
    if (fileBytes_ > 0 && fileBytes_ + text.size() > rotateBytes_) {
      Rotate();
      if (!EnsureOpen()) text.clear();
    }
    if (text.empty()) {
      // The fresh file could not be opened; already reported.
    } else if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
      engine::Debug::LogError("{}: writing {} failed: {}", fileName_, openPath_.string(), std::strerror(errno));
      std::fclose(file_);
      file_ = nullptr;
      failedPath_ = openPath_;
      openPath_.clear();
    } else {
      fileBytes_ += text.size();
    }
  }
  recent_.push_back(LoggedEvent{std::string(name), std::move(params), t});
  while (recent_.size() > recentCapacity_) recent_.pop_front();
}

}  // namespace sdk
