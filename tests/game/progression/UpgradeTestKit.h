#pragma once
// The shell's screens with the shipped catalogue loaded, for the progression screens' tests.

#include "../shell/ShellTestKit.h"
#include "engine/ui/UIText.h"
#include "game/data/UnitData.h"
#include "game/ui/shell/PopUpNoticeNew.h"

namespace progression_test {

class ProgressionScreenTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ContentIssues issues;
    ASSERT_TRUE(UnitData::Instance()->LoadContent(RW_CONTENT_DIR, issues));
    EnsureLoadingSceneRegistered();
    BuildUi();
  }

  // The notice overlay's text while it is up, else empty.
  std::string NoticeText() {
    PopUpNoticeNew* notice = ui->popUpNoticeNew.Get();
    return notice && notice->gameObject()->activeSelf() && notice->textCotain ? notice->textCotain->text : "";
  }

  std::string TextAt(const std::string& path) {
    engine::UIText* text = engine::FindWidget<engine::UIText>(uiRoot, path);
    EXPECT_NE(text, nullptr) << path;
    return text ? text->text : std::string();
  }
};

}  // namespace progression_test
