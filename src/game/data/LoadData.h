#pragma once
// Start-up behaviour that loads the player record from PlayerPrefs ("userdata") into
// GameData::userData when it is created. A missing record starts fresh (saved only at its first
// change); an unreadable one is kept under "userdata.corrupt", logged, and a fresh record starts.

#include "engine/core/Behaviour.h"

class LoadData : public engine::Behaviour {
 public:
  void Awake() override;

  static void LoadUserData();
};
