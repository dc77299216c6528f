#pragma once
// What both executables do to run the game itself rather than a demo scene:
// seed the shared random generator when a
// run asks for it, register the game's scenes and open the splash. Beside it,
// two watchers a run keeps for its whole length: one counts the errors and
// exceptions the game logs (a headless run that logged one fails), the other
// prints one short line per step of the main road.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/core/Ref.h"

class Character;
class GlobalEventManager;
struct UpgradeDescription;

namespace vornak::app {

// Reads "-seed=<n>" from the game's arguments and seeds the shared random
// generator with it. Without the argument nothing is seeded. False, with the
// reason in `error`, when the value is not a whole number.
bool SeedRandomFromCommandLine(int argc, char** argv, std::string& error);

// Registers the game's scenes and opens the splash scene; the start-up takes
// it from there to the title screen. The caller has handed the game its
// command line (CommandLineArgumentParser) first.
void StartGame();

// Counts what the game logs as an error, an exception or a failed assertion
// while it lives; keeps the first such message for the exit report.
class LogErrorWatch {
 public:
  LogErrorWatch();
  ~LogErrorWatch();
  LogErrorWatch(const LogErrorWatch&) = delete;
  LogErrorWatch& operator=(const LogErrorWatch&) = delete;

  int count() const { return _count; }
  const std::string& firstMessage() const { return _firstMessage; }

 private:
  engine::LogHookHandle _hook;
  int _count = 0;
  std::string _firstMessage;
};

// Prints a line of the form "road: <event>[ <detail>]" for every step of the
// main road the game announces on its event bus: "level spawned", "robot
// killed <name>", "player died", "clone used", "upgrade chosen <upgrade>",
// "level won", "last clone lost". The bus lives in a scene, so Poll, called
// once a frame, listens again whenever a new bus has appeared.
class MainRoadLog {
 public:
  explicit MainRoadLog(std::FILE* out) : _out(out) {}
  ~MainRoadLog();
  MainRoadLog(const MainRoadLog&) = delete;
  MainRoadLog& operator=(const MainRoadLog&) = delete;

  void Poll();

 private:
  void Listen(GlobalEventManager& events);
  void Forget();
  void Print(std::string_view event, std::string_view detail = {});

  void OnLevelSpawned();
  void OnCharacterKilled(Character* character);
  void OnPlayerDied();
  void OnCloneActivated();
  void OnUpgradeCompleted(UpgradeDescription* upgrade);
  void OnLevelDefeated();
  void OnPlayerKilledWithNoClones();

  std::FILE* _out;
  engine::Ref<GlobalEventManager> _events;
};

}  // namespace vornak::app
