/*
 * Gives the small test components their tables of editable fields and registers object templates
 * under catalogue paths. RegisterTestTemplates has to run before a test places an object by one of
 * those paths; the builder registered for the path then receives a root object and adds components
 * to it. Probes and receivers report into static lists shared by all their instances, so entries
 * stay there from one object to the next until a test clears them.
 */
#include "tests/levels/TestLevelObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/physics/BoxCollider.h"
#include "levels/data/IntendedForStaticBatching.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "levels/triggers/LevelSection.h"

namespace leveltests {

// Count is an integer with half-way limits. Rounding halves to the even neighbour turns 0.5 into 0
// and 2.5 into 2, the bounds named at its declaration; rounding halves up would give 1 and 3.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(ValuesA, void,
                                  ({VORNAK_FIELD(ValuesA, Speed, IncludeInLevelEditor::Range(0, 5).Animated()),
                                    VORNAK_FIELD(ValuesA, Count, IncludeInLevelEditor::Range(0.5f, 2.5f))}),
                                  ({}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(ValuesB, ValuesA,
                                  ({VORNAK_FIELD(ValuesB, Lit, IncludeInLevelEditor::Plain().Animated())}), ({}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    Mixed, void,
    ({VORNAK_FIELD(Mixed, Height, IncludeInLevelEditor::AtLeast(0).Animated()),
      VORNAK_FIELD(Mixed, Offset, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(Mixed, Style, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(Mixed, Label, IncludeInLevelEditor::Plain(false, true)),
      VORNAK_FIELD(Mixed, Visible, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(Mixed, Tint, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(Mixed, Mood, IncludeInLevelEditor::Plain()).WithIndexCheck([](const engine::Behaviour&, int value) {
        // Accepts 0, 1 and 2 and turns down -1 and 3; the plain option on this field carries no
        // range of its own.
        return value >= 0 && value < 3;
      }),
      VORNAK_FIELD(Mixed, MinusBound, IncludeInLevelEditor::AtLeast(-1.5f))}),
    ({VORNAK_INSPECTOR_METHOD(Mixed, Flash, IncludeInLevelEditor::Plain()),
      VORNAK_ANIMATION_METHOD(Mixed, Poke, CallFromAnimation{})}))

DropdownOptionList Mixed::GetDropdownOptions(const std::string&) {
  // The field name is ignored, so both options come back for any field; HasDropDownForValue is
  // what ties them to Style.
  return {std::make_shared<DropdownOptionData>("Round"), std::make_shared<DropdownOptionData>("Square")};
}

void Receiver::activateFromTrigger() {
  ++Activations;
  if (engine::net::Network::IsClient()) ++ClientActivations;
  // A receiver tagged "door" in frame 12 logs "door@12". The list is shared, so its order is the
  // order in which receivers fired.
  Log.push_back(Tag + "@" + std::to_string(engine::Time::frameCount()));
}

namespace {

void registerTemplate(const std::string& path, engine::TemplateBuilder builder) {
  engine::Template::Register(engine::Template(path, std::move(builder)));
}

// The tag is assigned after AddComponent returns, so EnableOrder shows it only when OnEnable runs
// later than that.
void probe(engine::GameObject& root, const std::string& tag) { root.AddComponent<StartProbe>()->Tag = tag; }

}  // namespace

void RegisterTestTemplates() {
  registerTemplate("Tests/Crate", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<engine::BoxCollider>();
    probe(root, "other");
  });
  registerTemplate("Tests/Lamp", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<Mixed>();
    probe(root, "other");
  });
  registerTemplate("Tests/Nested", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<ValuesB>();
    // The root carries ValuesB and both children carry ValuesA, one of them switched off, so code
    // that walks the tree meets derived, active and inactive holders.
    engine::GameObject* active = engine::GameObject::Create("Active", root.transform());
    active->AddComponent<ValuesA>();
    engine::GameObject* inactive = engine::GameObject::Create("Inactive", root.transform());
    inactive->AddComponent<ValuesA>();
    inactive->SetActive(false);
  });
  registerTemplate("Prefabs/LevelObjects/Sections/LevelSection",
                   [](engine::GameObject& root, const engine::TemplateValues&) {
                     root.AddComponent<LevelSection>();
                     root.AddComponent<SectionDisableSelector>();
                     probe(root, "section");
                   });
  registerTemplate("Tests/AITriggerArea/Zone", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<LevelEditorBaseTrigger>();
    probe(root, "trigger");
  });
  registerTemplate("Tests/AITriggerArea/OnceZone", [](engine::GameObject& root, const engine::TemplateValues&) {
    // Differs from Zone only in this flag.
    root.AddComponent<LevelEditorBaseTrigger>()->OnlyTriggerOnce = true;
    probe(root, "trigger");
  });
  registerTemplate("Tests/EnemySpawns/Swordsman",
                   [](engine::GameObject& root, const engine::TemplateValues&) { probe(root, "enemy"); });
  registerTemplate("Tests/LevelEditorAnimation",
                   [](engine::GameObject& root, const engine::TemplateValues&) { probe(root, "animation"); });
  registerTemplate("Tests/LevelPreviewCamera",
                   [](engine::GameObject& root, const engine::TemplateValues&) { probe(root, "camera"); });
  // Has no probe, so it adds nothing to EnableOrder, and its Tag stays empty until a test sets
  // one.
  registerTemplate("Tests/Receiver",
                   [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<Receiver>(); });
  registerTemplate("Tests/StaticWall", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<IntendedForStaticBatching>();
    probe(root, "other");
  });
}

}  // namespace leveltests
