#pragma once
// The game's addresses, SDK keys and ad units, with their defaults, in one place. The front ends
// may override a value before the game starts (the command line, a test); GameBoot hands them to
// the objects that use them. Reads and writes no file.

#include <string>

struct AppSettings {
  // Opened by the consent popup's privacy link; empty: the link logs and opens nothing.
  std::string privacyPolicyUrl = "https://railwarden.example.org/privacy";
  // The application key registered with the ad mediation SDK.
  std::string mediationAppKey = "railwarden-house";
  // App-open ad units of the ad network, tried in this order, and its test unit.
  std::string appOpenTier1 = "house/app-open/tier-1";
  std::string appOpenTier2 = "house/app-open/tier-2";
  std::string appOpenTier3 = "house/app-open/tier-3";
  std::string appOpenTestUnit = "house/app-open/test";
  // The network time service of the daily calendar: one GET answered with JSON carrying a
  // "datetime" member ("2024-03-05T23:10:00.123+07:00"). Empty: no network time, the calendar
  // stays closed.
  std::string timeServiceUrl = "https://worldtimeapi.org/api/ip";
  // The device the ad network treats as a test device, besides its simulator.
  std::string testDeviceId = "railwarden-test-device";

  // The settings this process runs with.
  static AppSettings& Current();
};
