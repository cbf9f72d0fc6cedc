#pragma once
// Which window events the desktop counts as the application going to the background (false) or
// coming back to the foreground (true), the way a phone's app-state notifier reports them:
// minimising or hiding leaves, a restore or the focus coming back returns. A mere focus change
// never leaves, so an alt-tab is no return (the ads network ignores a "foreground" it is in).

#include <cstdint>
#include <optional>

namespace desktop {

std::optional<bool> ForegroundChange(uint8_t windowEvent);

}  // namespace desktop
