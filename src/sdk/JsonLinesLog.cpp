#include "sdk/JsonLinesLog.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace sdk {

namespace {
// Room made in every kept event up front: the longest name the analytics backend accepts and a
// few parameters, so the ring fills without allocating as events come.
constexpr size_t kNameRoom = 40;
constexpr size_t kParamRoom = 4;
}  // namespace

// Builds one line of text in a buffer it keeps. nlohmann's dump() makes a new string and a new
// serializer (with its own buffers) on every call; this keeps one of each.
class JsonLinesLog::LineWriter {
 public:
  LineWriter()
      : out_(std::make_shared<Appender>()), serializer_(out_, ' ', nlohmann::ordered_json::error_handler_t::replace) {
    name_ = std::string();
    name_.get_ref<std::string&>().reserve(kNameRoom);
    out_->text.reserve(256);
  }

  // {"event":name,"params":{...},"t":t} and a newline. Text that is not UTF-8 is replaced rather
  // than refused: an event is never dropped.
  const std::string& Build(const LoggedEvent& event) {
    std::string& text = out_->text;
    text.clear();
    name_.get_ref<std::string&>().assign(event.name);
    t_ = event.t;
    text += "{\"event\":";
    serializer_.dump(name_, false, false, 0);
    text += ",\"params\":";
    serializer_.dump(event.params, false, false, 0);
    text += ",\"t\":";
    serializer_.dump(t_, false, false, 0);
    text += "}\n";
    return text;
  }

 private:
  struct Appender : nlohmann::detail::output_adapter_protocol<char> {
    void write_character(char c) override { text.push_back(c); }
    void write_characters(const char* s, std::size_t length) override { text.append(s, length); }
    std::string text;
  };

  std::shared_ptr<Appender> out_;
  nlohmann::detail::serializer<nlohmann::ordered_json> serializer_;
  nlohmann::ordered_json name_;
  nlohmann::ordered_json t_ = 0.0;
};

JsonLinesLog::JsonLinesLog(std::string fileName, size_t recentCapacity, size_t rotateBytes)
    : fileName_(std::move(fileName)),
      rotateBytes_(rotateBytes),
      recent_(recentCapacity),
      line_(std::make_unique<LineWriter>()) {
  recent_.Prepare([](LoggedEvent& event) {
    event.name.reserve(kNameRoom);
    event.params = nlohmann::ordered_json::object();
    event.params.get_ref<nlohmann::ordered_json::object_t&>().reserve(kParamRoom);
  });
}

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
  if (file_ && folder == openFolder_) return true;
  std::filesystem::path wanted = folder / fileName_;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  openPath_.clear();
  openFolder_.clear();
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
  openPath_ = std::move(wanted);
  openFolder_ = folder;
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
  openFolder_.clear();
}

LoggedEvent& JsonLinesLog::NextEvent(std::string_view name, double t) {
  LoggedEvent& event = recent_.Next();
  event.name.assign(name);
  // An older event's members go, its room stays.
  if (event.params.is_object())
    event.params.clear();
  else
    event.params = nlohmann::ordered_json::object();
  event.t = t;
  return event;
}

void JsonLinesLog::Append(std::string_view name, nlohmann::ordered_json params, double t) {
  AppendWith(name, t, [&](nlohmann::ordered_json& kept) {
    if (params.is_object()) kept = std::move(params);
  });
}

void JsonLinesLog::Write(LoggedEvent& event) {
  if (!event.params.is_object()) event.params = nlohmann::ordered_json::object();
  if (!EnsureOpen()) return;
  const std::string& text = line_->Build(event);
  if (fileBytes_ > 0 && fileBytes_ + text.size() > rotateBytes_) {
    Rotate();
    // The fresh file could not be opened; already reported.
    if (!EnsureOpen()) return;
  }
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    engine::Debug::LogError("{}: writing {} failed: {}", fileName_, openPath_.string(), std::strerror(errno));
    std::fclose(file_);
    file_ = nullptr;
    failedPath_ = openPath_;
    openPath_.clear();
    openFolder_.clear();
  } else {
    fileBytes_ += text.size();
  }
}

}  // namespace sdk
