#pragma once
// A scenario of the headless runner: a scene of its own, chosen with
// "--<option>" (or "--<option>=<value>") in place of the game, how long it
// runs unless told otherwise, and how its end is judged. Each scenario's file registers one with a static
// HeadlessScenarioRegistration, so the runner lists and runs them all without
// naming any.

#include <string>
#include <vector>

namespace vornak::headless {

struct HeadlessScenario {
  const char* option;        // chosen with "--<option>"
  const char* help;          // its line in the usage text
  double defaultSeconds;     // game time it runs unless --frames or --seconds says otherwise
  const char* defaultInput;  // its own input script (a resource), or nullptr
  void (*start)();           // registers and loads its scene
  bool (*succeeded)();       // judged after the last frame
  void (*stop)();            // before the engine shuts down, or nullptr
  const char* failure;       // logged, with exit status 1, when it did not succeed
  // A scenario chosen with "--<option>=<value>": the value's placeholder in
  // the usage text, and its reader (false: the value is refused).
  const char* argument = nullptr;
  bool (*readArgument)(const std::string& value) = nullptr;
};

// Adds a scenario to the runner's list.
struct HeadlessScenarioRegistration {
  explicit HeadlessScenarioRegistration(const HeadlessScenario& scenario);
};

// Every registered scenario, by option name.
const std::vector<HeadlessScenario>& HeadlessScenarios();

}  // namespace vornak::headless
