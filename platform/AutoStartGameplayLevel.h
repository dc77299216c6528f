#pragma once
// A developer tool that starts a chosen gameplay level as soon as the
// gameplay scene is up, so a developer lands straight in the level under
// work. The gameplay scene calls Initialize once at start-up; with no level
// chosen (every shipped build) nothing starts and the title screen stays.

class AutoStartGameplayLevel {
 public:
  // Whether an automated gameplay test runs: never in this edition.
  static constexpr bool IsTestActive = false;
  static void Initialize() {}
};
