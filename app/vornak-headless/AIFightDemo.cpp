// The enemies' AI in the real game: endless level 1 from the title screen,
// the player's robot carried into the arena and left standing idle. When
// combat starts each enemy's AI is switched on (one line each), and every
// hit an enemy lands on the player through its own keys is printed, with a
// line once every enemy has; the run asks for every AI on at combat start and
// a first hit within 20 seconds of combat.
#include <set>
#include <string>
#include <vector>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "app/common/GameRun.h"
#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Prelude.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

namespace vornak::headless {
namespace {

struct FightResult {
  std::vector<engine::Ref<Character>> enemies;
  std::set<const Character*> switchedOn;
  std::set<const Character*> hitThePlayer;
  double combatStart = -1.0;
  bool anyHitInTime = false;
  bool allHitInTime = false;
} g_fight;

Character* player() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayer() : nullptr;
}

void onCharacterDamaged(Character* damaged) {
  if (damaged == nullptr || damaged != player() || g_fight.combatStart < 0.0) return;
  const Character* attacker = damaged->GetLastCharacterWhoDamagedUs();
  if (attacker == nullptr || attacker->IsPlayerTeam) return;
  const double since = static_cast<double>(Time::time()) - g_fight.combatStart;
  Debug::Log("[AIFight] {} hits the player {:.1f} s into combat", attacker->CharacterName, since);
  g_fight.hitThePlayer.insert(attacker);
  if (since > 20.0) return;
  g_fight.anyHitInTime = true;
  bool all = !g_fight.enemies.empty();
  for (const engine::Ref<Character>& enemy : g_fight.enemies) all = all && g_fight.hitThePlayer.count(enemy.get()) > 0;
  if (all && !g_fight.allHitInTime) {
    g_fight.allHitInTime = true;
    Debug::Log("[AIFight] every enemy has damaged the player within {:.1f} s of combat", since);
  }
}

class AIFightDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }
  void LateUpdate() override {
    const GameFlowManager* flow = GameFlowManager::Instance();
    if (flow == nullptr || !flow->HasRoundStarted()) return;
    if (g_fight.combatStart < 0.0) {
      g_fight.combatStart = static_cast<double>(Time::time());
      if (const CharacterTracker* tracker = CharacterTracker::Instance())
        for (Character* enemy : tracker->GetEnemyCharacters()) g_fight.enemies.emplace_back(enemy);
      Debug::Log("[AIFight] combat starts with {} enemies", g_fight.enemies.size());
    }
    for (const engine::Ref<Character>& ref : g_fight.enemies) {
      const Character* enemy = ref.get();
      if (enemy == nullptr || !enemy->IsAIEnabled() || !g_fight.switchedOn.insert(enemy).second) continue;
      Debug::Log("[AIFight] AI switched on: {} ({:.1f} s into combat)", enemy->CharacterName,
                 static_cast<double>(Time::time()) - g_fight.combatStart);
    }
  }

 private:
  static ArenaLift* lift() { return ArenaLiftNow(); }

  Routine Run() {
    co_await StartEndlessFromTitle();
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->AddEventListener<Character*>(GlobalEvents::CharacterDamaged,
                                           GlobalEventManager::TypedCallback<Character*>(&onCharacterDamaged));
    Debug::Log("[AIFight] level {} built; the player rides the lift into the arena",
               LevelManager::Instance()->GetLastSpawnedLevelID());
    co_await Wait::Seconds(1.0f);
    // The director only carries the idle player: into the lift, up, and out
    // onto the arena floor.
    co_await CarryPlayerOnLift();
    if (Character* robot = player())
      robot->transform()->SetPosition(lift()->transform()->position() + Vector3(0.0f, 0.0f, 8.0f));
    Debug::Log("[AIFight] the player stands idle in the arena");
  }
};

const HeadlessScenarioRegistration kScenario({
    "ai-fight",
    "endless level 1 with an idle player: each enemy's AI switches on at combat start and the enemies' hits on the "
    "player are printed; the first lands within 20 seconds of combat (40 seconds)",
    40.0,
    nullptr,
    [] {
      g_fight = FightResult();
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("AIFightDirector");
      director->AddComponent<AIFightDirector>();
      DontDestroyOnLoad(director);
    },
    [] {
      std::size_t hit = 0;
      for (const engine::Ref<Character>& enemy : g_fight.enemies) hit += g_fight.hitThePlayer.count(enemy.get());
      Debug::Log("[AIFight] {} of {} enemies damaged the player", hit, g_fight.enemies.size());
      return !g_fight.enemies.empty() && g_fight.switchedOn.size() == g_fight.enemies.size() && g_fight.anyHitInTime;
    },
    [] { SingleplayerServerStarter::ShutDown(); },
    "not every enemy's AI switched on at combat start, or no enemy damaged the idle player within 20 seconds",
});

}  // namespace
}  // namespace vornak::headless
