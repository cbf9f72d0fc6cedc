/*
 * Failed assertions all end in Fail, whose exception unwinds the caller unless something catches
 * it.
 */
#include "game/util/DebugCustom.h"

#include <stdexcept>
#include <string>

void DebugCustom::Assert(bool condition) {
  if (!condition) Fail("Assertion failed");
}

void DebugCustom::Assert(bool condition, std::string_view message) {
  if (!condition) Fail(message);
}

// The text is copied into a string because a view may not be null-terminated.
void DebugCustom::Fail(std::string_view message) { throw std::runtime_error(std::string(message)); }
