// The hazards' looks: every model a hazard template names loads; each hazard
// wears its model where it belongs (the saw blade's disc spins with the blade,
// each spike row rises with its spike) and the look touches nothing; a model
// that cannot be read is reported and left out. The spike trap's rows cut
// along the line of their tips, as do the game's pooled spikes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arena/FloorSpikeManager.h"
#include "arena/Magnet.h"
#include "arena/SawBlade.h"
#include "arena/hazards/FloorSpike.h"
#include "arena/hazards/FloorSpikePanel.h"
#include "arena/hazards/HazardModel.h"
#include "arena/hazards/HazardTemplates.h"
#include "combat/melee/BladeCutArea.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "tests/TestPaths.h"
#include "tests/arena/hazards/ShippedHazardsScene.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class HazardModelsTest : public arenatest::ShippedHazardsScene {
 protected:
  static const engine::Template& Registered(const char* path) {
    static const engine::Template none;
    const engine::Template* found = engine::Template::Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr ? *found : none;
  }
};

// Every key ending in "Model" of a hazard's tuning file names a model that
// loads and holds voxels.
TEST_F(HazardModelsTest, EveryModelAHazardTemplateNamesLoads) {
  const std::filesystem::path templates = std::filesystem::path(VORNAK_CONTENT_DIR_DEFAULT) / "templates";
  int named = 0;
  for (const char* folder : {"Hazards", "Prefabs/LevelObjects/Hazards"}) {
    for (const auto& file : std::filesystem::directory_iterator(templates / folder)) {
      if (file.path().extension() != ".json") continue;
      const nlohmann::json values = nlohmann::json::parse(engine::Files::ReadAllText(file.path().string()));
      for (const auto& [key, value] : values.items()) {
        if (key.size() < 5 || key.compare(key.size() - 5, 5, "Model") != 0) continue;
        SCOPED_TRACE(file.path().filename().string() + " " + key);
        ASSERT_TRUE(value.is_string());
        ++named;
        Cubrix::VoxelModel model;
        ASSERT_NO_THROW(model = Cubrix::VoxelModel::Load(value.get<std::string>()));
        int active = 0;
        for (const Cubrix::Voxel& voxel : model.FrameVoxels(0)) active += voxel.Active() ? 1 : 0;
        EXPECT_GT(active, 0);
      }
    }
  }
  EXPECT_GT(named, 0);
}

TEST_F(HazardModelsTest, EveryHazardWearsItsModelWhereItBelongsAndTheLookTouchesNothing) {
  struct Case {
    const char* name;
    std::function<const engine::Template&()> hazard;
    std::vector<const char*> looks;  // where each model stands, from the hazard's root
  };
  const Case cases[] = {
      {"saw blade",
       []() -> const engine::Template& { return SawBlade::ObjectTemplate(SawBlade::Kind::Plain); },
       {"Blade/SawBlade"}},
      {"mind-space saw blade",
       []() -> const engine::Template& { return SawBlade::ObjectTemplate(SawBlade::Kind::MindSpace); },
       {"Blade/SawBladeMindSpace"}},
      {"ceiling saw blade",
       []() -> const engine::Template& { return SawBlade::ObjectTemplate(SawBlade::Kind::CeilingHolder); },
       {"Blade/SawBlade", "CeilingHolder/SawBladeCeilingHolder"}},
      {"magnet", []() -> const engine::Template& { return Magnet::ObjectTemplate(); }, {"Magnet"}},
      {"spike trap",
       []() -> const engine::Template& { return FloorSpikePanel::ObjectTemplate(); },
       {"SpikeTrapPanel", "Spike/FloorSpikeRow"}},
      {"jump pad", []() -> const engine::Template& { return Registered(HazardTemplates::JumpPadObject); }, {"JumpPad"}},
      {"fire trap",
       []() -> const engine::Template& { return Registered(HazardTemplates::FireTrapObject); },
       {"FireTrapNozzle"}},
      {"moving platform",
       []() -> const engine::Template& { return Registered(HazardTemplates::MovingPlatform); },
       {"MovingPlatform"}},
      {"laser source",
       []() -> const engine::Template& { return Registered(HazardTemplates::LaserSource); },
       {"LaserSource"}},
  };
  flow->SetCurrentGameMode(GameMode::LevelEditor);  // spawners stay put, so the placed objects can be looked at
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* object = engine::Instantiate(c.hazard());
    ASSERT_NE(object, nullptr);
    for (const char* path : c.looks) {
      SCOPED_TRACE(path);
      const engine::Transform* look = object->transform()->Find(path);
      ASSERT_NE(look, nullptr);
      const auto* volume = look->GetComponent<Cubrix::Volume>();
      ASSERT_NE(volume, nullptr);
      EXPECT_GT(volume->NumFrames(), 0);
      EXPECT_TRUE(look->gameObject()->GetComponentsInChildren<engine::Collider>(true).empty())
          << "a look has no hit box or colliders of its own";
      EXPECT_EQ(look->gameObject()->layer(), look->parent()->gameObject()->layer());
    }
    engine::DestroyImmediate(object);
  }
}

TEST_F(HazardModelsTest, TheBladesDiscSpinsWithItAndEachSpikeRowRisesWithItsSpike) {
  GameObject* blade = engine::Instantiate(SawBlade::ObjectTemplate(SawBlade::Kind::Plain));
  const engine::Transform* disc = blade->transform()->Find("Blade/SawBlade");
  ASSERT_NE(disc, nullptr);
  const Vector3 rimBefore = disc->TransformPoint(Vector3(0, 1, 0));
  step(5);
  EXPECT_GT(Vector3::Distance(disc->TransformPoint(Vector3(0, 1, 0)), rimBefore), 0.01f) << "the disc turns";

  GameObject* trap = engine::Instantiate(FloorSpikePanel::ObjectTemplate());
  const auto* panel = trap->GetComponent<FloorSpikePanel>();
  ASSERT_EQ(panel->Spikes.size(), 4u);
  for (const auto& spike : panel->Spikes) {
    ASSERT_TRUE(spike);
    const engine::Transform* row = spike->transform()->Find("FloorSpikeRow");
    ASSERT_NE(row, nullptr) << "every spike carries its own row of tips";
    EXPECT_EQ(row->parent(), spike->transform());
  }
}

// Before, a spike had neither a volume nor edge points, so it could never
// touch a body part: each row now cuts with the line of its tips across the
// panel, from its bar up to them.
TEST_F(HazardModelsTest, EverySpikeRowCutsAlongTheLineOfItsTipsAcrossThePanel) {
  GameObject* trap = engine::Instantiate(FloorSpikePanel::ObjectTemplate());
  const auto* panel = trap->GetComponent<FloorSpikePanel>();
  ASSERT_FALSE(panel->Spikes.empty());
  for (const auto& spike : panel->Spikes) {
    const auto* cut = spike->GetComponent<BladeCutArea>();
    ASSERT_NE(cut, nullptr);
    const auto* volume = spike->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr) << "a row needs a volume to touch parts";
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_FLOAT_EQ(volume->size().x, 4.0f) << "across the panel's width";
    ASSERT_TRUE(cut->EdgePoint1 && cut->EdgePoint2);
    const Vector3 a = cut->EdgePoint1->localPosition(), b = cut->EdgePoint2->localPosition();
    EXPECT_FLOAT_EQ(b.x - a.x, 4.0f);
    EXPECT_FLOAT_EQ(a.y, 0.8f) << "the tips";
    EXPECT_FLOAT_EQ(b.y, 0.8f);
    EXPECT_FLOAT_EQ(volume->center().y + volume->size().y * 0.5f, a.y) << "the volume reaches the tips";
  }
}

// The game's spike manager (before, no scene had one, so a hammer's spike
// wave raised nothing): its tuning from its file, and pooled spikes that
// rise from under the floor cutting with the line of their tips, sink, and
// are used again.
TEST_F(HazardModelsTest, TheGamesSpikeManagerRaisesPooledSpikesThatCutWithTheirTips) {
  engine::Instantiate(FloorSpikeManager::MakeTemplate());
  FloorSpikeManager* manager = FloorSpikeManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->MaxSpikesPerWave, 8);
  EXPECT_FLOAT_EQ(manager->DistanceBetweenSpikes.Max, 1.5f);
  EXPECT_FLOAT_EQ(manager->WaveHorizontalOffset.Min, -0.3f);

  FloorSpike* spike = manager->CreateFloorSpikeAt(Vector3(2, 0, 3), Vector3(0, 0, 1));
  ASSERT_NE(spike, nullptr);
  EXPECT_NE(spike->transform()->Find("FloorSpike"), nullptr) << "it wears its model";
  const auto* cut = spike->GetComponent<BladeCutArea>();
  ASSERT_TRUE(cut != nullptr && cut->EdgePoint1 && cut->EdgePoint2);
  EXPECT_NE(spike->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_FLOAT_EQ(cut->EdgePoint1->localPosition().y, 1.0f) << "the tips";
  EXPECT_NEAR(spike->transform()->position().y, -1.05f, 1e-4f) << "hidden under the floor";
  EXPECT_TRUE(spike->IsCutting());
  stepSeconds(0.1);
  EXPECT_GT(spike->transform()->position().y, -1.0f) << "rising";
  EXPECT_TRUE(spike->IsCutting());
  stepSeconds(0.15);
  EXPECT_FALSE(spike->IsCutting()) << "it cuts only while it rises";
  EXPECT_LT(spike->transform()->position().y, 0.0f) << "sinking";
  stepSeconds(0.6);
  EXPECT_FALSE(spike->gameObject()->activeSelf()) << "down and back in the pool";
  EXPECT_EQ(manager->CreateFloorSpikeAt(Vector3(-1, 0, 0), Vector3(1, 0, 0)), spike) << "used again";
}

TEST_F(HazardModelsTest, AModelThatCannotBeReadIsReportedAndLeftOut) {
  struct Case {
    const char* json;
    bool reported;
  };
  const Case cases[] = {{R"({"Model": "models/NoSuchModel"})", true}, {R"({"Model": ""})", false}, {"{}", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::TemplateValues values;
    ASSERT_TRUE(values.Parse(c.json, "test"));
    GameObject* parent = GameObject::Create("Hazard");
    engine::LogCapture capture(true);
    EXPECT_EQ(HazardModel::Add(*parent, values), nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(capture.Contains(engine::LogType::Warning, "models/NoSuchModel"), c.reported);
  }
}

}  // namespace

namespace {

// The world box of every renderer (or collider) under an object.
template <class T>
engine::Bounds WorldBoxOf(const engine::Transform& under) {
  engine::Bounds box;
  bool first = true;
  for (const T* part : under.gameObject()->GetComponentsInChildren<T>(true)) {
    if (first) {
      box = part->bounds();
    } else {
      box.Encapsulate(part->bounds());
    }
    first = false;
  }
  return box;
}

// A level resizes a placed hazard by its scale: the look is a child of the
// placed object, so it grows with it exactly as the hazard's volumes do.
TEST_F(HazardModelsTest, AHazardPlacedAtTwiceItsSizeShowsItsLookAtTwiceItsSize) {
  struct Case {
    const char* name;
    std::function<const engine::Template&()> hazard;
    const char* look;
  };
  const Case cases[] = {
      {"moving platform", []() -> const engine::Template& { return Registered(HazardTemplates::MovingPlatform); },
       "MovingPlatform"},
      {"jump pad", []() -> const engine::Template& { return Registered(HazardTemplates::JumpPadObject); }, "JumpPad"},
      {"spike trap", []() -> const engine::Template& { return FloorSpikePanel::ObjectTemplate(); }, "SpikeTrapPanel"},
  };
  flow->SetCurrentGameMode(GameMode::LevelEditor);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 look[2], solid[2];
    for (int i = 0; i < 2; ++i) {
      GameObject* object = engine::Instantiate(c.hazard());
      const float scale = i == 0 ? 1.0f : 2.0f;
      object->transform()->SetLocalScale(Vector3(scale, scale, scale));
      step(2);
      const engine::Transform* model = object->transform()->Find(c.look);
      ASSERT_NE(model, nullptr);
      look[i] = WorldBoxOf<engine::Renderer>(*model).size();
      solid[i] = WorldBoxOf<engine::Collider>(*object->transform()).size();
      engine::DestroyImmediate(object);
    }
    EXPECT_GT(look[0].x, 0.0f);
    EXPECT_NEAR(look[1].x, 2.0f * look[0].x, 0.05f);
    EXPECT_NEAR(look[1].z, 2.0f * look[0].z, 0.05f);
    EXPECT_NEAR(solid[1].x, 2.0f * solid[0].x, 0.05f) << "the volumes grow alike";
    EXPECT_NEAR(solid[1].z, 2.0f * solid[0].z, 0.05f);
  }
}

}  // namespace
