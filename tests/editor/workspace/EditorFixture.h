/*
 * Builds a small running editor for each test and lets the test drive it by input events. Push and
 * the helpers on top of it queue events in the script; the editor sees them at the next Frame,
 * which has Input read them and then steps the engine once. Objects enter through Place, by way of
 * the placement manager, and results are read back through Selection or the managers held as
 * fields. Input and Paths are shared by the whole process, so TearDown has to undo what SetUp set
 * there.
 */
#pragma once
// A fresh engine in the level editor: data folders of the test's own, the
// event bus, the game flow in editor mode, the editor's managers, a level
// root, a camera looking straight down at the origin from 20 m, and the
// scripted input each frame reads. Boxes of 1 m are placed from the test's
// own templates: a plain one, one that forbids Move, one that cannot be
// deleted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/workspace/LevelEditorInputManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/root/GameUIRoot.h"

namespace editortests {

constexpr const char* kBox = "EditorTests/Box";
constexpr const char* kLockedBox = "EditorTests/LockedBox";
constexpr const char* kKeptBox = "EditorTests/KeptBox";

inline void RegisterTemplates() {
  engine::Template::Register(engine::Template(
      kBox, [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<engine::BoxCollider>(); }));
  engine::Template::Register(engine::Template(kLockedBox, [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<engine::BoxCollider>();
    root.AddComponent<LevelEditorToolRestriction>()->DisallowedTools = {LevelEditorToolType::Move};
  }));
  // Built like the plain box: what makes it undeletable is not here but in Place, which checks for
  // this path.
  engine::Template::Register(engine::Template(kKeptBox, [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<engine::BoxCollider>();
  }));
}

}  // namespace editortests

class EditorFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    RuntimeJsonSettings::ApplyCustomConverters();
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-editor-test-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer itself, so the folder is taken from the pattern
    // only afterwards, and each test gets a directory of its own.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Paths::SetPersistentDataPath(folder + "/data");
    engine::Paths::SetTemporaryCachePath(folder + "/cache");
    std::filesystem::create_directories(folder + "/cache");
    editortests::RegisterTemplates();
    engine::Input::Reset();
    // Input holds a pointer to this member, so TearDown must take it away before the fixture is
    // destroyed.
    engine::Input::SetBackend(&script);
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    flow = engine::GameObject::Create("GameFlow")->AddComponent<GameFlowManager>();
    // Set before the editor's managers are created, so they start in editor mode.
    flow->SetCurrentGameMode(GameMode::LevelEditor);
    placement = engine::GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    tools = engine::GameObject::Create("Tools")->AddComponent<LevelEditorToolManager>();
    engine::GameObject::Create("Keys")->AddComponent<LevelEditorInputManager>();
    engine::GameObject::Create("Panels")->AddComponent<LevelEditorSelectionManager>();
    ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
    ui->LevelEditorUI = engine::GameObject::Create("LevelEditorUI")->AddComponent<LevelEditorUI>();
    engine::GameObject* dialog = engine::GameObject::Create("DeleteConfirmationDialog");
    // Switched off before the component is added, so the dialog starts closed.
    dialog->SetActive(false);
    ui->LevelEditorUI->DeleteConfirmationDialog = dialog->AddComponent<DeleteConfirmationDialog>();
    placement->Initialize();
    engine::GameObject* view = engine::GameObject::Create("MainCamera");
    view->SetTag("MainCamera");
    view->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    view->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    camera = view->AddComponent<engine::Camera>();
  }

  void TearDown() override {
    // The base teardown comes first, while the input backend and the folders are still in place;
    // the directory itself goes last.
    EngineFixture::TearDown();
    engine::Input::SetBackend(nullptr);
    engine::Input::Reset();
    engine::Paths::SetPersistentDataPath("");
    engine::Paths::SetTemporaryCachePath("");
    std::filesystem::remove_all(folder);
  }

  static std::shared_ptr<LevelObjectEntry> Entry(const std::string& path) {
    auto entry = std::make_shared<LevelObjectEntry>();
    entry->PathUnderResources = path;
    // In "EditorTests/Box" the slash is at 11, so the name starts at 12: "Box". Without a slash,
    // npos + 1 wraps to 0 and the whole path becomes the name.
    entry->DisplayName = path.substr(path.find_last_of('/') + 1);
    return entry;
  }

  // A box of the path under the editor's root with a new index, its base at `at`.
  ObjectPlacedInLevel* Place(const std::string& path, const engine::Vector3& at) {
    ObjectPlacedInLevel* placed = placement->PlaceObjectInLevelRoot(Entry(path), placement->GetLevelRoot());
    // An EXPECT, since ASSERT needs a function that returns void: the failure is recorded and the
    // caller gets null.
    EXPECT_NE(placed, nullptr) << path;
    if (placed == nullptr) return nullptr;
    placed->ForceNewUniqueIndex();
    // The boxes have their pivot at the centre, so a 1 m box placed at y = 0 gets its centre at
    // 0.5 and spans 0 to 1.
    placed->transform()->SetPosition(at + engine::Vector3(0.0f, 0.5f, 0.0f));
    if (path == editortests::kKeptBox) placed->MakeObjectUnDeletable();
    // Casts find colliders where physics last had them, so the new position is handed over before
    // the next click can look for it.
    engine::Physics::SyncTransforms();
    return placed;
  }

  void Push(const engine::InputEvent& event) { script.PushNext(event); }
  void Key(engine::KeyCode key, bool down) { Push(engine::KeyEvent(key, down)); }
  // Projects through the camera as it stands at the call: one moved before the next Frame leaves
  // the pointer on the old pixel.
  void PointAt(const engine::Vector3& world) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    Push(engine::MouseMoveEvent(screen.x, screen.y));
  }
  void Button(bool down) { Push(engine::MouseButtonEvent(0, down)); }
  // One frame: the input of the frame is read first, as the input module does.
  void Frame() {
    engine::Input::BeginFrame(_time += frameSeconds);
    step(1);
  }
  // A press and release on a world point, with keys held around it.
  void ClickOn(const engine::Vector3& world, const std::vector<engine::KeyCode>& held = {}) {
    // Keys go down with the pointer move, one frame ahead of the press, and come up in the frame
    // of the release.
    for (engine::KeyCode key : held) Key(key, true);
    PointAt(world);
    Frame();
    Button(true);
    Frame();
    Button(false);
    for (engine::KeyCode key : held) Key(key, false);
    Frame();
  }
  // Keys pressed together for one frame.
  void Chord(const std::vector<engine::KeyCode>& keys) {
    for (engine::KeyCode key : keys) Key(key, true);
    Frame();
    for (engine::KeyCode key : keys) Key(key, false);
    Frame();
  }

  std::vector<ObjectPlacedInLevel*> Selection() const { return placement->GetSelectedSceneObjects(); }
  static std::vector<int> indicesOf(const std::vector<ObjectPlacedInLevel*>& objects) {
    std::vector<int> out;
    for (const ObjectPlacedInLevel* placed : objects) out.push_back(placed->GetUniqueIndex());
    return out;
  }

  std::string folder;
  engine::ScriptedInputBackend script;
  // Borrowed from the GameObjects that carry these components; the fixture frees none of them.
  GlobalEventManager* events = nullptr;
  GameFlowManager* flow = nullptr;
  LevelEditorObjectPlacementManager* placement = nullptr;
  LevelEditorToolManager* tools = nullptr;
  GameUIRoot* ui = nullptr;
  engine::Camera* camera = nullptr;

 private:
  double _time = 0.0;
};
