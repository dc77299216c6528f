#pragma once
// A match over a loopback server and client in one process: the upgrade
// fixture's scene, level tables of our own (a co-op waiting room, an endless
// arena, a duel arena and a last-bot-standing arena with its waiting room),
// the endless tiers, the level manager and the match's router, in the given
// mode, with both peers connected (or the server alone, for a test that
// connects the client itself).
//
// Both peers share the level manager, so each peer's load is seen as the one
// level it spawns; routines and waits are stepped inside the scope of the
// peer they belong to.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "online/MultiplayerMatchEventRouter.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "tests/online/LoopbackPeers.h"

namespace onlinetest {

class MatchLevelFixture : public upgradestest::UpgradeFixture {
 protected:
  explicit MatchLevelFixture(std::uint16_t port, GameMode mode = GameMode::EndlessCoop, bool connectClient = true)
      : peers(port), _mode(mode), _connectClient(connectClient) {}

  void SetUp() override {
    UpgradeFixture::SetUp();
    content = folder + "/content";
    std::filesystem::create_directories(content + "/levels");
    const char* header = "id\ttier\ttemplate\tenemy\tcount\ttrigger\ttags\tfirst\tindex\n";
    std::ofstream(content + "/levels/EndlessLevels.tsv")
        << header << "CoopWaitingRoom\tNone\tTestCoopWaitingRoom\t\t\t\tCoopWaitingRoom\n"
        << "Arena1\tBronze\tTestCoopArena\t\t\t\t\n";
    std::ofstream(content + "/levels/DuelLevels.tsv") << header << "DuelArena\t\tTestDuelArena\t\t\t\t\n";
    std::ofstream(content + "/levels/BattleRoyaleLevels.tsv")
        << header << "BattleArena\t\tTestBattleArena\t\t\t\t\n"
        << "BattleWaitingRoom\t\tTestBattleWaitingRoom\t\t\t\tWaitingRoom\n";
    engine::Paths::SetContentPath(content);
    // The levels' own objects: an empty root each.
    for (const char* name :
         {"TestCoopWaitingRoom", "TestCoopArena", "TestDuelArena", "TestBattleArena", "TestBattleWaitingRoom"})
      engine::Template::Register(engine::Template(name, [](engine::GameObject&, const engine::TemplateValues&) {}));
    tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>();
    tiers->TierDescriptions = {{DifficultyTier::Bronze, "Bronze", {}, -1, ""}};
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    levels->Initialize();
    router = engine::GameObject::Create("MultiplayerMatchManager")->AddComponent<MultiplayerMatchEventRouter>();
    Enter(_mode);
    ASSERT_TRUE(peers.Start(_connectClient));
  }
  void TearDown() override {
    peers.Stop();
    UpgradeFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
  // Lets `seconds` of game time pass as seen by one peer.
  void StepAs(engine::net::NetSession& session, double seconds) {
    engine::net::NetSession::Scope scope(session);
    stepSeconds(seconds);
  }
  // The copy of a behaviour that is not the server's.
  template <class T>
  T* ClientCopyOf(const T* onServer) const {
    for (T* found : engine::FindObjectsOfType<T>())
      if (found != onServer && found->state() != nullptr) return found;
    return nullptr;
  }
  // The server starts its match.
  void ServerStarts(MultiplayerMatchManager& match) {
    engine::net::NetSession::Scope scope(peers.server);
    match.OnMultiplayerGameServerStarted();
  }

  std::string content;
  EndlessModeManager* tiers = nullptr;
  LevelManager* levels = nullptr;
  MultiplayerMatchEventRouter* router = nullptr;
  LoopbackPeers peers;

 private:
  GameMode _mode;
  bool _connectClient;
};

}  // namespace onlinetest
