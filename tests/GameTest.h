#pragma once
// Base of the game's fixtures: an engine stepped with a fixed frame time, and the shared run
// state (DynamicValue) as a new process has it, before each test and after it, so a test that
// changes it leaves nothing behind for the next one in the same process. Files a test writes
// are named through testsupport::UniquePath.

#include "TestSupport.h"
#include "game/core/DynamicValue.h"

namespace testsupport {

class GameTest : public EngineTest {
 protected:
  explicit GameTest(engine::EngineSettings settings = {}) : EngineTest(settings) { DynamicValue::ResetAll(); }
  ~GameTest() override { DynamicValue::ResetAll(); }
};

}  // namespace testsupport
