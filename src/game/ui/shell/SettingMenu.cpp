/*
 * Ties the inherited panel's opening and closing to the view being enabled and disabled.
 */
#include "game/ui/shell/SettingMenu.h"

void SettingMenu::OnEnable() { OpenPanel(); }

void SettingMenu::OnDisable() { ClosePanel(); }
