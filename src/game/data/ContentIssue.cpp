/*
 * Builds one line from an issue's parts, adding the separator only between parts that hold text.
 */
#include "game/data/ContentIssue.h"

std::string ContentIssue::ToString() const {
  std::string out;
  for (const std::string* part : {&file, &member, &reason}) {
    if (part->empty()) continue;
    if (!out.empty()) out += ": ";
    out += *part;
  }
  return out;
}
