/*
 * Starts the game and watches it run. Seeding and StartGame are one-time steps, while the two
 * watchers attach themselves to a source and must detach before they die, because the source holds
 * callbacks to them. LogErrorWatch hooks the log for its whole life; MainRoadLog follows the
 * current event bus through Poll, which pairs Listen with Forget.
 */
#include "app/common/GameRun.h"

#include <charconv>

#include "combat/upgrades/UpgradeDescription.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/StartupScenes.h"
#include "core/persistence/JsonCustomSettings.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "robots/Character.h"

namespace vornak::app {

// Scans the whole command line instead of stopping at the first match, so the last of several
// seeds counts. A bad value after a good one still returns false, with the generator already
// seeded.
bool SeedRandomFromCommandLine(int argc, char** argv, std::string& error) {
  constexpr std::string_view kPrefix = "-seed=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with(kPrefix)) continue;
    const std::string_view value = argument.substr(kPrefix.size());
    int seed = 0;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), seed);
    // from_chars stops at the first character it cannot use, so "12x" parses 12 but leaves the end
    // short of the text and is refused. "-5" is accepted, "+5" is not, and a number too large for
    // int sets the failure code.
    if (value.empty() || failure != std::errc() || end != value.data() + value.size()) {
      error = "-seed needs a whole number, got \"" + std::string(value) + "\"";
      return false;
    }
    engine::Random::InitState(seed);
  }
  return true;
}

// The converters and the scene list must be in place before LoadScene, which finds the splash
// scene by its registered name.
void StartGame() {
  RuntimeJsonSettings::ApplyCustomConverters();
  StartupScenes::Register();
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
}

LogErrorWatch::LogErrorWatch() {
  // The hook captures this object's address, which is why the watch cannot be copied and why the
  // destructor removes the hook.
  _hook = engine::Debug::AddLogHook([this](const engine::LogEntry& entry) {
    if (entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception &&
        entry.type != engine::LogType::Assert) {
      return;
    }
    // The count is tested before it grows, so only the first error finds 0 and stores its message;
    // later ones just add to the count.
    if (_count++ == 0) _firstMessage = entry.message;
  });
}

LogErrorWatch::~LogErrorWatch() { engine::Debug::RemoveLogHook(_hook); }

MainRoadLog::~MainRoadLog() { Forget(); }

// Costs one comparison while the bus is unchanged. On a change the old bus is dropped first; if
// there is no new one, the log stays detached until a later call finds one.
void MainRoadLog::Poll() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == _events.get()) return;
  Forget();
  if (events != nullptr) Listen(*events);
}

// Every listener added here needs its matching removal in Forget, with the same event, callback
// type and method. One left behind would call into a destroyed log.
void MainRoadLog::Listen(GlobalEventManager& events) {
  using Callback = GlobalEventManager::Callback;
  events.AddEventListener(GlobalEvents::LevelSpawned, Callback::Bind(this, &MainRoadLog::OnLevelSpawned));
  events.AddEventListener(GlobalEvents::CharacterKilled,
                          GlobalEventManager::TypedCallback<Character*>::Bind(this, &MainRoadLog::OnCharacterKilled));
  events.AddEventListener(GlobalEvents::PlayerDied, Callback::Bind(this, &MainRoadLog::OnPlayerDied));
  events.AddEventListener(GlobalEvents::CloneActivated, Callback::Bind(this, &MainRoadLog::OnCloneActivated));
  events.AddEventListener(GlobalEvents::UpgradeCompleted, GlobalEventManager::TypedCallback<UpgradeDescription*>::Bind(
                                                              this, &MainRoadLog::OnUpgradeCompleted));
  events.AddEventListener(GlobalEvents::LevelDefeated, Callback::Bind(this, &MainRoadLog::OnLevelDefeated));
  events.AddEventListener(GlobalEvents::PlayerKilledWithNoClones,
                          Callback::Bind(this, &MainRoadLog::OnPlayerKilledWithNoClones));
  _events = &events;
}

void MainRoadLog::Forget() {
  GlobalEventManager* events = _events.get();
  // Cleared before the removals, so a second call, such as the destructor's after a Poll that
  // found no bus, returns at once.
  _events = nullptr;
  if (events == nullptr) return;
  using Callback = GlobalEventManager::Callback;
  events->RemoveEventListener(GlobalEvents::LevelSpawned, Callback::Bind(this, &MainRoadLog::OnLevelSpawned));
  events->RemoveEventListener(GlobalEvents::CharacterKilled, GlobalEventManager::TypedCallback<Character*>::Bind(
                                                                 this, &MainRoadLog::OnCharacterKilled));
  events->RemoveEventListener(GlobalEvents::PlayerDied, Callback::Bind(this, &MainRoadLog::OnPlayerDied));
  events->RemoveEventListener(GlobalEvents::CloneActivated, Callback::Bind(this, &MainRoadLog::OnCloneActivated));
  events->RemoveEventListener(
      GlobalEvents::UpgradeCompleted,
      GlobalEventManager::TypedCallback<UpgradeDescription*>::Bind(this, &MainRoadLog::OnUpgradeCompleted));
  events->RemoveEventListener(GlobalEvents::LevelDefeated, Callback::Bind(this, &MainRoadLog::OnLevelDefeated));
  events->RemoveEventListener(GlobalEvents::PlayerKilledWithNoClones,
                              Callback::Bind(this, &MainRoadLog::OnPlayerKilledWithNoClones));
}

void MainRoadLog::Print(std::string_view event, std::string_view detail) {
  // A string_view need not end in a zero byte, so both texts are printed with explicit lengths.
  // "robot killed" with "Bob" gives "road: robot killed Bob"; an empty detail also drops the
  // space.
  std::fprintf(_out, "road: %.*s%s%.*s\n", static_cast<int>(event.size()), event.data(), detail.empty() ? "" : " ",
               static_cast<int>(detail.size()), detail.data());
  // Flushed per line so that a reader on a pipe sees each step as it happens.
  std::fflush(_out);
}

void MainRoadLog::OnLevelSpawned() { Print("level spawned"); }

void MainRoadLog::OnCharacterKilled(Character* character) {
  if (character == nullptr) return;
  if (character->IsMainPlayer()) return;  // the player's own death has its own line
  Print("robot killed", character->CharacterName);
}

void MainRoadLog::OnPlayerDied() { Print("player died"); }
void MainRoadLog::OnCloneActivated() { Print("clone used"); }

void MainRoadLog::OnUpgradeCompleted(UpgradeDescription* upgrade) {
  Print("upgrade chosen", upgrade != nullptr ? UpgradeTypeName(upgrade->UpgradeType) : std::string_view("?"));
}

void MainRoadLog::OnLevelDefeated() { Print("level won"); }
void MainRoadLog::OnPlayerKilledWithNoClones() { Print("last clone lost"); }

}  // namespace vornak::app
