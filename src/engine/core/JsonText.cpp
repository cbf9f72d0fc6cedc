#include "engine/core/JsonText.h"

#include <algorithm>
#include <set>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace {


// "line L, column C" of a byte offset, counted from 1.
std::string Where(std::string_view text, size_t position) {
  position = std::min(position, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < position; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, ...: ";
// the position is given separately, so only the reason after the last ": " of that prefix stays.
std::string Reason(const std::string& what) {
  std::string_view text(what);
  if (text.starts_with("[json.exception.")) {
    size_t close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  if (text.starts_with("parse error")) {
    size_t colon = text.find(": ");
    if (colon != std::string_view::npos) text.remove_prefix(colon + 2);
  }
  return std::string(text);
}

// Builds the document through nlohmann's own DOM builder, keeping each open object's keys and
// each container's place so a repeated key can be named by its path.
template <class Json>
class StrictSax {
 public:
  StrictSax(Json& out, std::string_view text, std::string& error) : dom_(out, false), text_(text), error_(error) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(typename Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(typename Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(typename Json::number_float_t v, const std::string& s) {
    return Value() && dom_.number_float(v, s);
  }
  bool string(std::string& v) { return Value() && dom_.string(v); }
  bool binary(typename Json::binary_t& v) { return Value() && dom_.binary(v); }

  bool start_object(std::size_t n) {
    if (!Value()) return false;
    frames_.push_back({true, {}, {}, 0});
    return dom_.start_object(n);
  }
  bool key(std::string& k) {
    Frame& frame = frames_.back();
    if (!frame.keys.insert(k).second) {
      error_ = fmt::format("duplicate key \"{}\" in {}", k, Path(frames_.size() - 1));
      failed_ = true;
      return false;
    }
    frame.key = k;
    return dom_.key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    if (!Value()) return false;
    frames_.push_back({false, {}, {}, 0});
    return dom_.start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    if (!failed_) error_ = fmt::format("{}: {}", Where(text_, position), Reason(ex.what()));
    failed_ = true;
    return false;
  }

  bool failed() const { return failed_; }

 private:
  struct Frame {
    bool object;
    std::set<std::string, std::less<>> keys;
    std::string key;
    size_t count;  // elements seen so far (arrays)
  };

  // Every value, container or not, takes the next place in an enclosing array.
  bool Value() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().count;
    return true;
  }

  // Path of the container at `depth`: "(document)", "Enemys[3]", "sounds.boom".
  std::string Path(size_t depth) const {
    std::string path;
    for (size_t i = 0; i < depth; ++i) {
      const Frame& f = frames_[i];
      if (f.object) {
        if (!path.empty()) path += '.';
        path += f.key;
      } else {
        path += fmt::format("[{}]", f.count - 1);
      }
    }
    return path.empty() ? "(document)" : path;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::string_view text_;
  std::string& error_;
  std::vector<Frame> frames_;
  bool failed_ = false;
};

template <class Json>
bool Parse(std::string_view text, Json& out, std::string& error) {
  Json doc;
  std::string fault;
  StrictSax<Json> sax(doc, text, fault);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &sax) && !sax.failed();
  } catch (const nlohmann::json::exception& e) {
    // The SAX path reports through parse_error; this is only a guard against a library change.
    fault = Reason(e.what());
    ok = false;
  }
  if (!ok) {
    error = fault.empty() ? "not valid JSON" : fault;
    return false;
  }
  out = std::move(doc);
  return true;
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) { return Parse(text, out, error); }

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
  return Parse(text, out, error);
}

}  // namespace engine
