// The enemy factory: lookups by kind, spawning as the server, as a client and
// outside networked play, and the audience's questions by name, tier and cost.
#include "ai/enemies/EnemyFactory.h"

#include "ai/controllers/AISwordsmanController.h"
#include "ai/enemies/AnalysisBotCharacter.h"
#include "ai/enemies/EnemyTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/LogCapture.h"
#include "engine/math/Random.h"
#include "tests/ai/AIFixture.h"

using engine::Vector3;

namespace {

// A robot template with its audience values.
engine::Template RobotTemplate(const std::string& name, EnemyType kind, const std::string& spawnID = {}, int cost = -1,
                               int minTier = 0, int maxTier = 0) {
  // The lambda is the template's builder: it runs on the root object of a spawned robot, and the
  // KeyedRobot it adds is the component the spawn tests look for afterwards.
  engine::Template t(
      name, [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<aitest::KeyedRobot>(); });
  engine::TemplateValues& v = t.mutableValues();
  // The number goes in as a double and is read back with GetInt elsewhere, so the enum needs the
  // cast.
  v.Set("CharacterType", static_cast<double>(kind));
  // Without a spawn name the key is left out altogether, so a template can have no audience name
  // instead of an empty one.
  if (!spawnID.empty()) v.Set("SpawnID", spawnID);
  // The default of -1 keeps a robot out of the audience's lookups, while 0 still counts as a valid
  // cost there.
  v.Set("SpawnCost", static_cast<double>(cost));
  v.Set("MinTwitchAutoSpawnTier", static_cast<double>(minTier));
  v.Set("MaxTwitchAutoSpawnTier", static_cast<double>(maxTier));
  return t;
}

// Gives each test a factory whose table the test fills itself, mostly through Row and once through
// ApplyValues. The network, engine and flow objects used below come from the base fixture.
class EnemyFactoryTest : public aitest::AIFixture {
 protected:
  void SetUp() override {
    AIFixture::SetUp();
    factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
  }
  // Rows stay in the order of the calls and duplicates are kept. Both matter, because a lookup by
  // kind takes the first match and a lookup by spawn name takes the last. The row's kind is
  // separate from the template's CharacterType, so callers pass the same kind twice.
  void Row(EnemyType kind, engine::Template t) { factory->Enemies.push_back({kind, std::move(t)}); }

  EnemyFactory* factory = nullptr;
};

TEST_F(EnemyFactoryTest, TheServerSpawnsANetworkedAIRobotFacingThePointAndControlsIt) {
  Row(EnemyType::Swordsman1, RobotTemplate("Robots/Mech_Swordsman1", EnemyType::Swordsman1));
  // The last argument is a point to look at, not a direction. From (3, 0, 4) to (3, 7, 10) the
  // difference is (0, 7, 6); without its height that is straight along +z, which is a yaw of 0.
  engine::Transform* spawned = factory->SpawnEnemy(EnemyType::Swordsman1, {3, 0, 4}, {3, 7, 10});
  ASSERT_NE(spawned, nullptr);
  auto* robot = spawned->gameObject()->GetComponent<aitest::KeyedRobot>();
  ASSERT_NE(robot, nullptr);
  // Not detached means the robot is part of networked play, unlike the local spawns tested further
  // down.
  EXPECT_FALSE(robot->IsDetached());
  const auto* state = robot->state();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->IsAIControlled());
  EXPECT_TRUE(robot->HasLocalControl());
  EXPECT_EQ(robot->GetSpawnPosition(), Vector3(3, 0, 4));
  EXPECT_NEAR(spawned->eulerAngles().y, 0.0f, 1e-3f) << "only the horizontal direction counts";
  // Looking from the origin to (5, 0, 0) is straight along +x, a yaw of 90, which shows that the
  // rotation is worked out and not just left at its default.
  spawned = factory->SpawnEnemy(EnemyType::Swordsman1, {0, 0, 0}, {5, 0, 0});
  ASSERT_NE(spawned, nullptr);
  EXPECT_NEAR(spawned->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(EnemyFactoryTest, AKindWithoutARowSpawnsNothingAndPricesZero) {
  Row(EnemyType::Swordsman1, RobotTemplate("Mech_Swordsman1", EnemyType::Swordsman1, "sword", 3));
  // The second row for the same kind has a different name and price, so both the lookup and the
  // total below would give it away if it were used.
  Row(EnemyType::Swordsman1, RobotTemplate("Second", EnemyType::Swordsman1, "other", 9));
  EXPECT_EQ(factory->GetEnemyTemplate(EnemyType::Swordsman1)->name(), "Mech_Swordsman1") << "first row wins";
  EXPECT_EQ(factory->GetEnemyTemplate(EnemyType::Bowman1), nullptr);
  // The capture has to exist before the spawn call, or the warning would be missed.
  engine::LogCapture log;
  EXPECT_EQ(factory->SpawnEnemy(EnemyType::Bowman1, {0, 0, 0}, {0, 0, 1}), nullptr);
  // The message gives the kind by its enum number, which is 2 for Bowman1.
  EXPECT_TRUE(log.Contains("enemy kind 2"));

  LevelEditorDifficultyData difficulty;
  // The numbers of the Swordsman1 entry add up to 2 + 1 = 3, each priced at the first row's 3,
  // which makes 9. The Bowman1 entry would count 5 but has no row and adds nothing. With the
  // second row's price of 9 the total would be 27.
  difficulty.EnemiesInLevel = {{EnemyType::Swordsman1, 2, 1}, {EnemyType::Bowman1, 5, 0}};
  EXPECT_EQ(factory->GetTotalPointCost(difficulty), 9);
}

TEST_F(EnemyFactoryTest, OnlyTheServerSpawnsInNetworkedModesButTheEditorAndNoModeSpawnLocally) {
  Row(EnemyType::Swordsman1, RobotTemplate("Robots/Mech_Swordsman1", EnemyType::Swordsman1));
  // With the network stopped this process is no longer the server, while the fixture's starting
  // game mode still counts as networked, so the first spawn is refused.
  network.Stop(engine);
  {
    // The inner block ends this capture before the spawns that are meant to succeed.
    engine::LogCapture log;
    EXPECT_EQ(factory->SpawnEnemy(EnemyType::Swordsman1, {0, 0, 0}, {0, 0, 1}), nullptr);
    EXPECT_TRUE(log.Contains("Only the server may spawn enemies!"));
  }
  // Neither mode needs a server, so the same call now gives a robot although the network is still
  // stopped. That robot is detached, as no network entity stands behind it.
  for (const GameMode mode : {GameMode::LevelEditor, GameMode::None}) {
    flow->SetCurrentGameMode(mode);
    engine::Transform* spawned = factory->SpawnEnemy(EnemyType::Swordsman1, {0, 0, 0}, {0, 0, 1});
    ASSERT_NE(spawned, nullptr) << static_cast<int>(mode);
    EXPECT_TRUE(spawned->gameObject()->GetComponent<Character>()->IsDetached());
  }
  // Endless is a networked mode again, so the screenshot flag alone lets the next spawn through.
  flow->SetCurrentGameMode(GameMode::Endless);
  // The flag is static and outlives this test, so it must be cleared again. The check between the
  // two assignments is an EXPECT, which carries on after a failure and still reaches the reset.
  LevelEditorScreenshotManager::_isScreenshotting = true;
  EXPECT_NE(factory->SpawnEnemy(EnemyType::Swordsman1, {0, 0, 0}, {0, 0, 1}), nullptr);
  LevelEditorScreenshotManager::_isScreenshotting = false;
  // Puts the network back into its running state before the fixture is torn down.
  ASSERT_TRUE(network.Start(engine));
}

TEST_F(EnemyFactoryTest, SpawnNamesIgnoreCaseTheLaterRowWinsAndCorrectionsTryASecondTime) {
  Row(EnemyType::Swordsman1, RobotTemplate("A", EnemyType::Swordsman1, "Sword", 3));
  // Differs from the first row's name only in case, so the two clash. The later row answers, the
  // opposite of the lookup by kind.
  Row(EnemyType::Swordsman2, RobotTemplate("B", EnemyType::Swordsman2, "SWORD", 4));
  Row(EnemyType::Bowman1, RobotTemplate("C", EnemyType::Bowman1, "bow", 2));
  Row(EnemyType::KickBot, RobotTemplate("D", EnemyType::KickBot, "kick", -1));
  // A row with an empty template has no spawn name, and the search by name must pass over it
  // without fault.
  Row(EnemyType::Hammer1, engine::Template());
  factory->EnemyNameReplacements.Entries = {{"archer", "bow"}};

  EXPECT_EQ(factory->GetEnemyTemplateFromSpawnID("sWoRd")->name(), "B");
  EXPECT_EQ(factory->GetEnemyTemplateFromSpawnID("kick"), nullptr) << "cost -1 is not for the audience";
  // The plain lookup does not use the replacement list, so a name known only through a correction
  // finds nothing here.
  EXPECT_EQ(factory->GetEnemyTemplateFromSpawnID("Archer"), nullptr);
  // "Archer" matches no row as it stands. The replacement turns it into "bow", whatever its case,
  // and the second try finds row C.
  EXPECT_EQ(factory->GetEnemyTemplateFromCorrectedSpawnID("Archer")->name(), "C");
  // Names that are empty or only white space must give no robot, even on the path that tries
  // corrections.
  for (const std::string blank : {"", "   ", "\t"})
    EXPECT_EQ(factory->GetEnemyTemplateFromCorrectedSpawnID(blank), nullptr);
}

TEST_F(EnemyFactoryTest, TierBoundsAreInclusiveAndAnEmptyTierGivesNone) {
  // The last two arguments are the lowest and highest tier. Low covers 1 to 2 and High covers 3 to
  // 4, so Bronze, Silver, Gold and Diamond fall exactly on the four bounds, and a bound that left
  // out its own tier would return null.
  Row(EnemyType::Swordsman1, RobotTemplate("Low", EnemyType::Swordsman1, "low", 1, 1, 2));
  // A cost of 0 does not stop a robot from being drawn for a tier.
  Row(EnemyType::Swordsman2, RobotTemplate("High", EnemyType::Swordsman2, "high", 0, 3, 4));
  // Its range of 1 to 7 takes in the four tiers drawn below, so only the cost of -1 keeps it out.
  Row(EnemyType::KickBot, RobotTemplate("Never", EnemyType::KickBot, "never", -1, 1, 7));
  // A fixed seed makes the draws the same on each run.
  engine::Random::InitState(7);
  struct Case {
    DifficultyTier tier;
    const char* expected;
  };
  for (const Case c : {Case{DifficultyTier::Bronze, "Low"}, Case{DifficultyTier::Silver, "Low"},
                       Case{DifficultyTier::Gold, "High"}, Case{DifficultyTier::Diamond, "High"}}) {
    // One draw could hit the right robot by luck; repeated draws make a wrong candidate in the
    // pool more likely to show.
    for (int draw = 0; draw < 5; ++draw) {
      const engine::Template* pick = factory->GetRandomEnemyTemplateForTier(c.tier);
      ASSERT_NE(pick, nullptr);
      EXPECT_EQ(pick->name(), c.expected);
    }
  }
  EXPECT_EQ(factory->GetRandomEnemyTemplateForTier(DifficultyTier::Insanium), nullptr);
}

TEST_F(EnemyFactoryTest, ListingsFollowCostRulesAndTheCostLinesBreakAtTheLimit) {
  Row(EnemyType::Swordsman1, RobotTemplate("A", EnemyType::Swordsman1, "Sword", 3));
  Row(EnemyType::Bowman1, RobotTemplate("B", EnemyType::Bowman1, "Bow", 0));
  Row(EnemyType::KickBot, RobotTemplate("C", EnemyType::KickBot, "Kick", -1));
  Row(EnemyType::Hammer1, RobotTemplate("D", EnemyType::Hammer1, "Hammer", 5));
  // This list takes only costs above 0, so Bow at 0 and Kick at -1 are both missing. It does not
  // follow the rows either: Hammer comes before Sword although its row is later.
  EXPECT_EQ(factory->GetAllTwitchSpawnIDs(), (std::vector<std::string>{"Hammer", "Sword"}));
  // The cost line has a different rule from the list above: it includes a cost of 0 and leaves out
  // only -1. Names are in lower case and follow the order of the rows.
  EXPECT_EQ(factory->GetEnemySpawnCostString(100),
            (std::vector<std::string>{"Enemies: sword (3), bow (0), hammer (5)"}));
  // No entry fits within a limit of 1, so each goes on a line of its own, longer than the limit,
  // and none is dropped or cut. The first heading then stands alone.
  EXPECT_EQ(factory->GetEnemySpawnCostString(1),
            (std::vector<std::string>{"Enemies:", "Enemies (continued): sword (3)", "Enemies (continued): bow (0)",
                                      "Enemies (continued): hammer (5)"}));
  factory->Enemies.clear();
  // An empty table still gives one line with the bare heading, so callers don't get an empty list.
  EXPECT_EQ(factory->GetEnemySpawnCostString(10), (std::vector<std::string>{"Enemies:"}));
}

TEST_F(EnemyFactoryTest, TheTableIsReadFromTheFactorysValuesAndFindsTemplatesByName) {
  // The table refers to templates by name, so this one must be registered before ApplyValues looks
  // it up.
  engine::Template::Register(RobotTemplate("Test/TableRobot", EnemyType::Spear1, "spear", 2));
  engine::TemplateValues values;
  // Rows are flat keys numbered from 0. The kinds are plain enum numbers: 34 is Spear1 and 35 is
  // Spear2, as the lookups below confirm.
  values.Set("Enemies.0.EnemyType", 34.0);
  values.Set("Enemies.0.EnemyTemplate", std::string("Test/TableRobot"));
  values.Set("Enemies.1.EnemyType", 35.0);
  // No template has this name. The row is still kept, which is why the table has size 2, but its
  // lookup gives null and a warning names the missing template.
  values.Set("Enemies.1.EnemyTemplate", std::string("Test/NoSuchRobot"));
  values.Set("EnemyNameReplacements.0.FindSubstring", std::string("lance"));
  values.Set("EnemyNameReplacements.0.ReplaceWith", std::string("spear"));
  engine::LogCapture log;
  factory->ApplyValues(values);
  EXPECT_TRUE(log.Contains("Test/NoSuchRobot"));
  ASSERT_EQ(factory->Enemies.size(), 2u);
  ASSERT_NE(factory->GetEnemyTemplate(EnemyType::Spear1), nullptr);
  EXPECT_EQ(factory->GetEnemyTemplate(EnemyType::Spear2), nullptr);
  // Proves that the replacement list was read from the values too: "Lance" becomes "spear", which
  // is the table robot's spawn name.
  EXPECT_EQ(factory->GetEnemyTemplateFromCorrectedSpawnID("Lance")->name(), "Test/TableRobot");
}

}  // namespace

namespace {

// The shipped table names, for each kind of the humanoid, walker, garbage,
// analysis-bot and battle-cruiser ranges that has its robot, a registered robot template, each
// kind once and in value order; every humanoid kind has its row. A start-up
// therefore reads the table without a warning.
TEST(EnemyFactoryContentTest, TheShippedTableNamesOnlyRegisteredRobotsOncePerKindInOrder) {
  // Registration comes first because the name checks in the loop search the registered templates.
  EnemyTemplates::Register();
  const engine::Template factoryTemplate = EnemyFactory::MakeTemplate();
  const engine::TemplateValues& values = factoryTemplate.values();
  std::vector<int> kinds;
  // The loop stops at the first missing number, so rows after a gap in the numbering would not be
  // looked at.
  for (int i = 0; values.Has("Enemies." + std::to_string(i) + ".EnemyType"); ++i) {
    const int kind = values.GetInt("Enemies." + std::to_string(i) + ".EnemyType");
    EXPECT_TRUE((kind >= 1 && kind <= 59) || (kind >= 68 && kind <= 76)) << kind;
    // Asking for strictly rising numbers covers both order and uniqueness: a repeated kind fails
    // just as a smaller one does.
    EXPECT_TRUE(kinds.empty() || kinds.back() < kind) << "kind " << kind << " out of order or twice";
    kinds.push_back(kind);
    const std::string name = values.GetString("Enemies." + std::to_string(i) + ".EnemyTemplate");
    EXPECT_NE(engine::Template::Find(name), nullptr) << name;
  }
  // Checks three samples of the humanoid kinds. They also catch an empty table, on which the loop
  // above would pass without checking anything.
  for (const EnemyType humanoid : {EnemyType::Swordsman1, EnemyType::Bowman1, EnemyType::Zombie4})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), static_cast<int>(humanoid)), kinds.end())
        << static_cast<int>(humanoid);
  // The fallback of -1 differs from the expected 1, so a missing value cannot pass for the right
  // one.
  EXPECT_EQ(AIManager::MakeTemplate().values().GetFloat("AITargetCountRefreshInterval", -1.0f), 1.0f);
}

}  // namespace

namespace {

// Every humanoid kind's robot is a registered template, and each carries the
// swordsman AI of the preset its values name, with its own values over it.
class EnemyTemplatesContentTest : public engine::testing::EngineFixture {};

TEST_F(EnemyTemplatesContentTest, HumanoidKindsAreRegisteredWithTheirFightingPresets) {
  EnemyTemplates::Register();
  const engine::Template* archer = engine::Template::Find("Robots/Mech_Bowman2_Stationary");
  ASSERT_NE(archer, nullptr);
  EXPECT_EQ(archer->values().GetInt("CharacterType"), static_cast<int>(EnemyType::Bowman2_Stationary));
  // The controller is added to a bare object, so its settings can be read without spawning a whole
  // robot.
  engine::GameObject& root = *engine::GameObject::Create("Probe");
  engine::TemplateValues values;
  values.Set("AIPreset", std::string("StationaryBow"));
  // The "AI." prefix addresses a field of the controller itself. It is applied over the preset, so
  // 4 must be what remains in MaxAngleToFire.
  values.Set("AI.MaxAngleToFire", 4.0);
  EnemyTemplates::AddAIController(root, values);
  const auto* ai = root.GetComponent<AISwordsmanController>();
  ASSERT_NE(ai, nullptr);
  EXPECT_FALSE(ai->AllowMovingTowardsPlayer) << "from the preset";
  EXPECT_EQ(ai->EquippedWeapon, WeaponType::Bow);
  EXPECT_EQ(ai->MaxAngleToFire, 4.0f) << "the kind's own value wins";
  // The null test comes first in the condition below, so a missing template fails the check
  // instead of being dereferenced.
  for (const char* name :
       {"Robots/Mech_Swordsman1", "Robots/Mech_Hammer3", "Robots/Mech_Spear1", "Robots/Mech_Zombie4"})
    EXPECT_FALSE(engine::Template::Find(name) == nullptr ||
                 engine::Template::Find(name)->values().GetString("AIPreset").empty())
        << name;
}

}  // namespace

namespace {

TEST_F(EnemyTemplatesContentTest, AnalysisBotKindsAreAnalysisBotsWithTheirOwnLightGravity) {
  EnemyTemplates::Register();
  for (EnemyType kind : {EnemyType::AnalysisBot, EnemyType::FleetAnalysisBot1, EnemyType::FleetAnalysisBot4}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The fleet names end in the kind's number less 40, so kind 41 gives
    // "Robots/FleetAnalysisBot1". Renumbering the enum would break this.
    const std::string name = kind == EnemyType::AnalysisBot
                                 ? "Robots/AnalysisBotEnemy"
                                 : "Robots/FleetAnalysisBot" + std::to_string(static_cast<int>(kind) - 40);
    const engine::Template* bot = engine::Template::Find(name);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->values().GetInt("CharacterType"), static_cast<int>(kind));
    // The template has to be instantiated here, because the character and its AI exist only once
    // the builder has run.
    engine::GameObject* made = engine::Instantiate(*bot, nullptr, Vector3::zero(), engine::Quaternion::identity());
    ASSERT_NE(made, nullptr);
    const auto* robot = made->GetComponent<AnalysisBotCharacter>();
    ASSERT_NE(robot, nullptr);
    EXPECT_LT(robot->GravityMultiplier, 1.0f);
    EXPECT_NE(made->GetComponent<AISwordsmanController>(), nullptr);
  }
}

}  // namespace
