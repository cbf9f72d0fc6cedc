#pragma once
// Opens the game's store page (StaticValue::URL_APP_IN_STORE) for the rating buttons; an empty or
// refused address is logged and nothing opens.

class StoreLink {
 public:
  StoreLink() = delete;
  static bool Open();
};
