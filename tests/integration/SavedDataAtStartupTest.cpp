// The real game started over saved data it cannot fully read: one record of
// the save container (the endless game) is damaged and there is no backup to
// fall back on. The player is offered the reset, the game plays on, and
// every other record keeps what it held.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/common/GameRun.h"
#include "core/SceneTransitionManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "robots/Character.h"
#include "tests/integration/HeadlessGame.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/SaveDataResetDialog.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

namespace fs = std::filesystem;
using vornak::integration::HeadlessGame;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Compact(const rapidjson::Value& value) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  value.Accept(writer);
  return text.GetString();
}

// The records of the save container by name, as compact text; the game
// datas one by one ("GameDatas/EndlessModeData").
std::map<std::string, std::string> Records(const std::string& containerText) {
  rapidjson::Document container;
  container.Parse(containerText.c_str());
  std::map<std::string, std::string> records;
  if (!container.IsObject()) return records;
  for (const auto& member : container.GetObject()) {
    const std::string name = member.name.GetString();
    if (name == "GameDatas" && member.value.IsObject()) {
      for (const auto& data : member.value.GetObject())
        records[name + "/" + data.name.GetString()] = Compact(data.value);
    } else {
      records[name] = Compact(member.value);
    }
  }
  return records;
}

const SaveDataResetDialog* ResetDialog() {
  const GameUIRoot* ui = GameUIRoot::Instance();
  return ui != nullptr ? ui->SaveDataResetDialog.get() : nullptr;
}

bool ResetOfferShown() {
  const SaveDataResetDialog* dialog = ResetDialog();
  return dialog != nullptr && dialog->gameObject()->activeInHierarchy();
}

bool OnTitleScreen() { return HeadlessGame::Flow() != nullptr && HeadlessGame::Flow()->IsOnTitleScreen(); }

// A first game: an endless run lost on level 1 (a high score), a new run
// begun, then quit to the title screen, which saves the container.
void PlayAFirstGame(const std::string& folder) {
  HeadlessGame game(1, folder);
  std::string error;
  ASSERT_TRUE(game.StartEndless(error)) << error;
  HeadlessGame::Flow()->StartCombat();
  HeadlessGame::Player()->Kill(nullptr, DamageSourceType::None, -1);
  game.StepUntil([] { return false; }, 2.0);
  const int starts = GameFlowManager::StartupCount;
  SceneTransitionManager::Instance()->DisconnectAndExitToMainMenu();
  ASSERT_TRUE(game.StepUntil([&] { return GameFlowManager::StartupCount != starts && OnTitleScreen(); }, 20.0));
}

TEST(SavedDataAtStartup, ADamagedRecordWithNoBackupGetsTheResetOfferAndTheGamePlaysOnWithTheOthers) {
  const vornak::integration::TemporaryFolder data;
  ASSERT_NO_FATAL_FAILURE(PlayAFirstGame(data.path()));
  const fs::path saved = fs::path(data.path()) / "saveVornak";
  std::string text = ReadFile(saved);
  std::map<std::string, std::string> records = Records(text);
  ASSERT_EQ(records.count("GameDatas/EndlessModeData"), 1u) << "the first game saved no endless game";
  ASSERT_NE(records["HighScoreDatas"], "{}") << "the first game's lost run left no high score";

  // The endless game's record becomes a word (its fields follow under another
  // name); the backup goes.
  const std::string endless = "\"EndlessModeData\": {";
  const std::size_t at = text.find(endless);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, endless.size(), "\"EndlessModeData\": \"three\", \"EndlessModeDataMoved\": {");
  std::ofstream(saved, std::ios::binary | std::ios::trunc) << text;
  fs::remove(saved.string() + ".bak");
  records.erase("GameDatas/EndlessModeData");
  // This build kind starts a new audience-mode game on every start.
  records.erase("GameDatas/TwitchModeData");

  HeadlessGame game(1, data.path());
  vornak::app::StartGame();
  ASSERT_TRUE(game.StepUntil(&OnTitleScreen, 20.0)) << "the start-up never reached the title screen";
  ASSERT_TRUE(ResetOfferShown()) << "no reset offer on the title screen";
  EXPECT_THAT(ResetDialog()->SaveFileLabel->text(), testing::HasSubstr("EndlessModeData"));

  // The player answers with Return: the dialog's button has the focus.
  engine::InputEvent key;
  key.type = engine::InputEventType::KeyDown;
  key.key = engine::KeyCode::Return;
  game.script()->PushNext(key);
  game.Frame();
  key.type = engine::InputEventType::KeyUp;
  game.script()->PushNext(key);
  EXPECT_TRUE(game.StepUntil([] { return !ResetOfferShown(); }, 2.0)) << "Return did not answer the reset offer";

  // The game plays on: a new endless game reaches its first level and is
  // saved with the rest when the player quits.
  HeadlessGame::Flow()->StartEndlessModeGame();
  ASSERT_TRUE(game.StepUntil(
      [] {
        const Character* player = HeadlessGame::Player();
        return player != nullptr && player->IsAlive() && !HeadlessGame::Flow()->IsAsyncLoadingInProgress();
      },
      20.0))
      << "no endless game after the reset offer";
  EXPECT_EQ(GameDataManager::Instance()->GetNumClones(), 0);
  const int starts = GameFlowManager::StartupCount;
  SceneTransitionManager::Instance()->DisconnectAndExitToMainMenu();
  ASSERT_TRUE(game.StepUntil([&] { return GameFlowManager::StartupCount != starts && OnTitleScreen(); }, 20.0));

  // Nothing else was lost: every other record reads as the first game left it.
  std::map<std::string, std::string> after = Records(ReadFile(saved));
  EXPECT_EQ(after.count("GameDatas/EndlessModeData"), 1u) << "the new endless game was not saved";
  for (const auto& [name, value] : records) EXPECT_EQ(after[name], value) << name << " changed";
}

}  // namespace
