/*
 * Tests making object trees from templates. A template either runs a builder function with values
 * read from a JSON file in the content folder, or holds a stored copy of a live object;
 * Instantiate turns both kinds into a new tree. The small behaviours below record what they saw in
 * Awake, pack and unpack their data, hold handles, or cannot be copied. The fixture points the
 * content folder at the test data for the length of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "tests/TestPaths.h"
#include "tests/engine/base/TempFolder.h"

namespace engine::testing {
namespace {

class Crate : public Behaviour {
 public:
  int health = 0;
  // Takes the value that health had when Awake ran, which shows whether the builder had finished
  // by then. It is -1 as long as Awake has not run.
  int healthAtAwake = -1;
  std::string label;

 protected:
  void Awake() override { healthAtAwake = health; }
};

// Packs its data into a text form before a copy and unpacks it after.
class Packed : public Behaviour {
 public:
  std::vector<int> live{1, 2, 3};
  std::string stored;
  int restores = 0;
  bool awoke = false;

  void OnBeforeStore() override {
    stored.clear();
    // Every number gets a comma after it, the last one too, so {4, 5} becomes "4,5," and the
    // reader needs no special case for the end.
    for (int v : live) stored += std::to_string(v) + ",";
  }
  void OnAfterRestore() override {
    ++restores;
    // The list is rebuilt from the text alone. Without the clear, the numbers would be added to
    // those the component already holds.
    live.clear();
    std::size_t start = 0;
    // For "4,5," the comma at 1 gives 4 and moves start to 2, the comma at 3 gives 5 and moves it
    // to 4, and the next search finds nothing and ends the loop. An empty text leaves the list
    // empty.
    for (std::size_t comma; (comma = stored.find(',', start)) != std::string::npos; start = comma + 1) {
      live.push_back(std::stoi(stored.substr(start, comma - start)));
    }
  }

 protected:
  void Awake() override { awoke = true; }
};

// Holds handles into its own tree and out of it.
class Linked : public Behaviour {
 public:
  Ref<Transform> hand;
  Ref<Packed> sibling;
  Ref<GameObject> self;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> fingers;
};

class Unique : public Behaviour {
 public:
  // A unique_ptr member removes the implicit copy constructor and copy assignment, which makes
  // this the component that cannot be copied.
  std::unique_ptr<int> value = std::make_unique<int>(1);
};

class TemplateTest : public EngineFixture {
 protected:
  TemplateTest() {
    // The content path is static state shared by the whole process. It is saved here and put back
    // in the destructor so that later tests do not read from the test data.
    _previousContent = Paths::contentPath();
    Paths::SetContentPath(std::string(VORNAK_TEST_DATA_DIR) + "/data");
  }
  ~TemplateTest() override { Paths::SetContentPath(_previousContent); }

  static Template CrateTemplate(const std::string& name) {
    return Template(name, [](GameObject& root, const TemplateValues& values) {
      auto* crate = root.AddComponent<Crate>();
      // The defaults 10 and "none" differ from what the TestCrate file holds, so a test can tell
      // from the result whether the file was used.
      crate->health = values.GetInt("health", 10);
      crate->label = values.GetString("label", "none");
      GameObject::Create("Lid", root.transform())->transform()->SetLocalPosition(values.GetVector3("size"));
    });
  }

 private:
  std::string _previousContent;
};

TEST_F(TemplateTest, BuilderGetsTunedValuesAndTheTreeWakesWhenComplete) {
  const Template crate = CrateTemplate("TestCrate");
  // The values can be read from the template itself, before anything is instantiated.
  EXPECT_FLOAT_EQ(crate.values().GetFloat("lid.mass"), 2.5f);
  EXPECT_TRUE(crate.values().GetBool("explosive"));
  Transform* parent = GameObject::Create("Level")->transform();
  parent->SetPosition({100, 0, 0});
  GameObject* made = Instantiate(crate, parent, Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "TestCrate(Clone)");
  EXPECT_EQ(made->transform()->parent(), parent);
  // The pose passed to Instantiate is in world space: under a parent at x = 100 the object still
  // stands at x = 1, so its local x is -99.
  EXPECT_NEAR(made->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(made->transform()->forward().x, 1.0f, 1e-4f);
  auto* component = made->GetComponent<Crate>();
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->healthAtAwake, 40);  // Awake saw the builder's values
  EXPECT_EQ(component->label, "crate");
  EXPECT_EQ(made->transform()->Find("Lid")->localPosition(), (Vector3{1, 2, 3}));
  EXPECT_TRUE(made->activeInHierarchy());
}

TEST_F(TemplateTest, ComponentDisabledByTheBuilderAwakesButIsNotEnabled) {
  const Template t("Disabled",
                   [](GameObject& root, const TemplateValues&) { root.AddComponent<Packed>()->SetEnabled(false); });
  GameObject* made = Instantiate(t);
  ASSERT_NE(made, nullptr);
  auto* packed = made->GetComponent<Packed>();
  ASSERT_NE(packed, nullptr);
  // Disabling a component in the builder does not hold back its Awake; it holds back only the
  // enabled state, which can be switched on later.
  EXPECT_TRUE(packed->awoke);
  EXPECT_FALSE(packed->isActiveAndEnabled());
  step();
  packed->SetEnabled(true);
  EXPECT_TRUE(packed->isActiveAndEnabled());
}

TEST_F(TemplateTest, MissingOrMalformedValuesFallBackToDefaults) {
  LogCapture capture(true);
  GameObject* missing = Instantiate(CrateTemplate("NoSuchTemplate"));
  EXPECT_EQ(missing->GetComponent<Crate>()->health, 10);
  // A file that is missing is a normal case and gives no warning. One that cannot be parsed gives
  // a warning with its name. Both end with the default health of 10.
  EXPECT_EQ(capture.Count(LogType::Warning), 0u);
  GameObject* broken = Instantiate(CrateTemplate("Broken"));
  EXPECT_EQ(broken->GetComponent<Crate>()->health, 10);
  EXPECT_TRUE(capture.Contains(LogType::Warning, "Broken.json"));
  // A template without a builder or a stored object gives null, not an empty object.
  EXPECT_EQ(Instantiate(Template()), nullptr);
}

// Templates of one name made apart share the values read from their file;
// values one of them changes stay its own and its later copies', and another
// content folder has its own file.
TEST_F(TemplateTest, TemplatesOfOneNameShareTheirFileValuesUntilOneChangesItsOwn) {
  const Template first = CrateTemplate("TestCrate");
  Template changed = CrateTemplate("TestCrate");
  EXPECT_EQ(first.values().GetInt("health"), 40);
  // The change must reach neither first, which was made before it, nor fresh, which is made after
  // it, although all three began with the same file values.
  changed.mutableValues().Set("health", 99.0);
  const Template copyOfChanged = changed;
  const Template fresh = CrateTemplate("TestCrate");
  EXPECT_EQ(first.values().GetInt("health"), 40);
  EXPECT_EQ(fresh.values().GetInt("health"), 40);
  EXPECT_EQ(changed.values().GetInt("health"), 99);
  EXPECT_EQ(Instantiate(copyOfChanged)->GetComponent<Crate>()->health, 99);
  EXPECT_EQ(Instantiate(CrateTemplate("TestCrate"))->GetComponent<Crate>()->health, 40);
  EXPECT_EQ(Instantiate(fresh)->GetComponent<Crate>()->label, "crate");

  const std::string shipped = Paths::contentPath();
  TempFolder other;
  Files::CreateDirectory(other / "templates");
  Files::WriteAllText(other / "templates/TestCrate.json", R"({"health": 7})");
  // The name is the same but the folder is new, so the value must come from the other file: 7
  // instead of 40. Values shared by name alone would fail here, and again after the switch back.
  Paths::SetContentPath(other.path());
  EXPECT_EQ(CrateTemplate("TestCrate").values().GetInt("health"), 7);
  EXPECT_EQ(first.values().GetInt("health"), 40);  // a template keeps the values it has read
  Paths::SetContentPath(shipped);
  EXPECT_EQ(CrateTemplate("TestCrate").values().GetInt("health"), 40);
}

TEST_F(TemplateTest, CopyOfALiveObjectPacksAndUnpacksItsComponents) {
  GameObject* arm = GameObject::Create("Arm");
  auto* packed = arm->AddComponent<Packed>();
  GameObject* hand = GameObject::Create("Hand", arm->transform());
  hand->SetActive(false);
  hand->SetLayer(7);
  arm->transform()->SetPosition({5, 0, 0});
  // Differs from the {1, 2, 3} a new Packed starts with, so a copy that was merely
  // default-constructed would be noticed.
  packed->live = {4, 5};

  const Template copy = Template::FromObject(*arm);
  packed->live = {9};  // later changes of the source do not reach the template
  GameObject* first = Instantiate(copy, nullptr, Vector3{0, 1, 0}, Quaternion::identity());
  GameObject* second = Instantiate(copy, nullptr, Vector3{0, 2, 0}, Quaternion::identity());
  for (GameObject* made : {first, second}) {
    auto* restored = made->GetComponent<Packed>();
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored, packed);
    EXPECT_EQ(restored->live, (std::vector<int>{4, 5}));
    // Each instance unpacks once, also the second one made from the same template.
    EXPECT_EQ(restored->restores, 1);
    EXPECT_TRUE(restored->awoke);
    Transform* copiedHand = made->transform()->Find("Hand");
    ASSERT_NE(copiedHand, nullptr);
    EXPECT_FALSE(copiedHand->gameObject()->activeSelf());
    EXPECT_EQ(copiedHand->gameObject()->layer(), 7);
  }
  EXPECT_NE(first->GetComponent<Packed>(), second->GetComponent<Packed>());
  // The stored copy is in no scene.
  EXPECT_EQ(FindObjectsOfType<Packed>(true).size(), 3u);

  // Copying the object directly reads it as it is now, hence {9}, and with no pose given the copy
  // keeps the source's position.
  GameObject* direct = Instantiate(*arm);
  EXPECT_EQ(direct->GetComponent<Packed>()->live, (std::vector<int>{9}));
  EXPECT_EQ(direct->transform()->position(), (Vector3{5, 0, 0}));
}

TEST_F(TemplateTest, HandlesIntoTheCopiedTreeNameTheCopies) {
  GameObject* world = GameObject::Create("World");
  GameObject* arm = GameObject::Create("Arm");
  Transform* hand = GameObject::Create("Hand", arm->transform())->transform();
  auto* packed = arm->AddComponent<Packed>();
  auto* linked = arm->AddComponent<Linked>();
  linked->hand = hand;
  linked->sibling = packed;
  linked->self = arm;
  linked->outside = world;
  // All three fingers have the same name, so a lookup by name could not tell them apart. The
  // checks below compare by child index. Handles inside a vector have to be redirected like single
  // ones.
  for (int i = 0; i < 3; ++i) linked->fingers.emplace_back(GameObject::Create("Finger", hand)->transform());

  const Template stored = Template::FromObject(*arm);
  // Runs the same checks on both ways of copying, through a stored template and straight from the
  // live object.
  for (GameObject* copy : {Instantiate(stored), Instantiate(*arm)}) {
    auto* copied = copy->GetComponent<Linked>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->hand.get(), copy->transform()->Find("Hand"));
    EXPECT_EQ(copied->sibling.get(), copy->GetComponent<Packed>());
    EXPECT_EQ(copied->self.get(), copy);
    // World is not part of the copied tree, so this handle goes on naming the original object.
    EXPECT_EQ(copied->outside.get(), world);
    ASSERT_EQ(copied->fingers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(copied->fingers[static_cast<std::size_t>(i)].get(), copy->transform()->Find("Hand")->GetChild(i));
    }
  }
  // The source keeps its own.
  EXPECT_EQ(linked->hand.get(), hand);
  EXPECT_EQ(linked->sibling.get(), packed);
}

TEST_F(TemplateTest, UncopyableComponentIsLeftOutWithAWarning) {
  LogCapture capture(true);
  GameObject* source = GameObject::Create("Source");
  source->AddComponent<Unique>();
  GameObject* copy = Instantiate(*source);
  // The copy itself is still made; it just lacks this component.
  EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
  EXPECT_TRUE(capture.Contains(LogType::Warning, "cannot be copied"));
}

}  // namespace
}  // namespace engine::testing
