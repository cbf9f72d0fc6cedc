/*
 * Check makes one forward pass over the text and builds no tree: a cursor jumps from one '<' to
 * the next, and a stack of open element names proves the nesting. The names are views into the
 * caller's text, so that text must outlive the scan. The first problem ends the pass, and the line
 * it reports is counted from wherever the cursor stands. ViewBox is a separate, lighter search
 * that cuts out the <svg tag and reads numbers from its attributes; it does not run the scan
 * itself.
 */
#include "engine/render/SvgCheck.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

bool NameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' || c == '.';
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool Run(std::string& reason) {
    std::vector<std::string_view> open;
    bool sawRoot = false;
    while (pos_ < text_.size()) {
      const size_t lt = text_.find('<', pos_);
      // Character data between tags is skipped unread, and text after the last tag ends the loop.
      if (lt == std::string_view::npos) break;
      pos_ = lt;
      if (Starts("<?")) {
        if (!SkipPast("?>")) return Fail(reason, "a processing instruction is not closed");
      } else if (Starts("<!--")) {
        // Comments and CDATA are tested before the plain "<!" case, which would match them too and
        // stop at the first '>', as in "<!-- a > b -->". A failed SkipPast leaves the cursor in
        // place, so the reported line is where the construct starts.
        if (!SkipPast("-->")) return Fail(reason, "a comment is not closed");
      } else if (Starts("<![CDATA[")) {
        if (!SkipPast("]]>")) return Fail(reason, "a CDATA section is not closed");
      } else if (Starts("<!")) {
        if (!SkipPast(">")) return Fail(reason, "a declaration is not closed");
      } else if (Starts("</")) {
        pos_ += 2;
        const std::string_view name = Name();
        SkipSpace();
        if (name.empty() || !Starts(">")) return Fail(reason, "a closing tag is malformed");
        ++pos_;
        // Only the innermost open element may close: in "<svg><g></svg>" the stack top is "g", so
        // "</svg>" is refused.
        if (open.empty() || open.back() != name)
          return Fail(reason, "</" + std::string(name) + "> closes nothing that is open");
        open.pop_back();
      } else {
        ++pos_;
        const std::string_view name = Name();
        if (name.empty()) return Fail(reason, "a tag has no name");
        // An empty stack means this tag is at top level. After the root has closed, or was
        // self-closing, the stack is empty again, so sawRoot is what catches a second root.
        const bool isRoot = open.empty();
        if (isRoot) {
          if (sawRoot) return Fail(reason, "more than one root element");
          if (name != "svg") return Fail(reason, "the root element is <" + std::string(name) + ">, not <svg>");
          sawRoot = true;
        }
        bool viewBox = false, width = false, height = false;
        for (;;) {
          SkipSpace();
          // A self-closing tag is never pushed, because no closing tag will come to pop it.
          if (Starts("/>")) {
            pos_ += 2;
            break;
          }
          if (Starts(">")) {
            ++pos_;
            open.push_back(name);
            break;
          }
          const std::string_view attribute = Name();
          if (attribute.empty()) return Fail(reason, "<" + std::string(name) + "> has a malformed attribute");
          SkipSpace();
          if (!Starts("=")) return Fail(reason, "attribute " + std::string(attribute) + " has no value");
          ++pos_;
          SkipSpace();
          if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\''))
            return Fail(reason, "attribute " + std::string(attribute) + " is not quoted");
          // The value runs to the next quote of the same kind, so it may hold the other kind, and
          // a '>' inside it does not end the tag.
          const char quote = text_[pos_++];
          const size_t end = text_.find(quote, pos_);
          if (end == std::string_view::npos) return Fail(reason, "attribute " + std::string(attribute) + " is not closed");
          pos_ = end + 1;
          viewBox = viewBox || attribute == "viewBox";
          width = width || attribute == "width";
          height = height || attribute == "height";
        }
        // Tested only once the whole tag is read, since attributes may come in any order; width
        // without height is not enough.
        if (isRoot && !(viewBox || (width && height)))
          return Fail(reason, "<svg> gives no viewBox and no width and height");
      }
    }
    if (!sawRoot) return Fail(reason, "no <svg> element");
    // The line given here is that of the last tag read, not the line where the unclosed element
    // was opened.
    if (!open.empty()) return Fail(reason, "<" + std::string(open.back()) + "> is never closed");
    return true;
  }

 private:
  // substr throws when the start is beyond the end, so pos_ must never exceed the text size. The
  // cursor moves only over characters already matched, which keeps that true; at the very end the
  // comparison is simply false.
  bool Starts(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
  bool SkipPast(std::string_view s) {
    const size_t at = text_.find(s, pos_);
    if (at == std::string_view::npos) return false;
    pos_ = at + s.size();
    return true;
  }
  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  std::string_view Name() {
    const size_t start = pos_;
    while (pos_ < text_.size() && NameChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  bool Fail(std::string& reason, const std::string& what) const {
    int line = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) line += text_[i] == '\n' ? 1 : 0;
    reason = what + " (line " + std::to_string(line) + ")";
    return false;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

bool SvgCheck::Check(std::string_view text, std::string& reason) { return Scanner(text).Run(reason); }

namespace {

// The value of `name` in the tag text, or empty.
std::string AttributeValue(std::string_view tag, std::string_view name) {
  // Whitespace before the match and '=' after it are required, so a search for "width" passes over
  // "stroke-width" and keeps looking.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (!starts || p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const size_t end = tag.find(tag[p], p + 1);
    if (end == std::string_view::npos) return {};
    return std::string(tag.substr(p + 1, end - p - 1));
  }
  return {};
}

}  // namespace

bool SvgCheck::ViewBox(std::string_view text, float box[4]) {
  const size_t open = text.find("<svg");
  if (open == std::string_view::npos) return false;
  const size_t close = text.find('>', open);
  const std::string_view tag = text.substr(open, close == std::string_view::npos ? text.size() - open : close - open);
  const std::string viewBox = AttributeValue(tag, "viewBox");
  // A viewBox with content decides the result alone: if it is malformed, width and height are not
  // tried. An absent or empty one falls through to them.
  if (!viewBox.empty()) {
    const char* p = viewBox.c_str();
    for (int i = 0; i < 4; ++i) {
      while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) ++p;
      char* end = nullptr;
      box[i] = std::strtof(p, &end);
      // strtof consumed nothing, so fewer than four numbers are present. The entries of box read
      // so far stay written, so callers must ignore box when the result is false.
      if (end == p) return false;
      p = end;
    }
    return box[2] > 0.f && box[3] > 0.f;
  }
  const std::string width = AttributeValue(tag, "width"), height = AttributeValue(tag, "height");
  if (width.empty() || height.empty()) return false;
  box[0] = box[1] = 0.f;
  // strtof stops at the first character that is no part of a number, so "24px" gives 24; text
  // without a leading number gives 0 and fails the test below.
  box[2] = std::strtof(width.c_str(), nullptr);
  box[3] = std::strtof(height.c_str(), nullptr);
  return box[2] > 0.f && box[3] > 0.f;
}

}  // namespace engine
