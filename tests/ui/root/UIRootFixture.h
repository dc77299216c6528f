#pragma once
// A gameplay scene's interface as the game builds it: the event bus, time,
// input, game flow, settings and language managers and the UI root with
// every screen from the builder, initialised. Keys and pad buttons can be
// pressed for one frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/TimeManager.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/GameUIRootBuilder.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

class UIRootFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Input::SetBackend(&input);
    engine::Application::Reset();
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    time = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    inputManager = engine::GameObject::Create("Input")->AddComponent<InputManager>();
    inputManager->Initialize();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    photo = engine::GameObject::Create("Photo")->AddComponent<PhotoManager>();
    engine::Device::SetSystemLanguage("English");
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();  // no repository: a new record, stored nowhere
    loc->Initialize();
    {
      engine::LogCapture quiet(true);
      root = GameUIRootBuilder::Build();
      root->InitializeUI();
      buildLog = quiet.entries();
    }
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Input::SetBackend(nullptr);
    engine::Application::Reset();
  }

  void InGame(GameMode mode = GameMode::Endless) { flow->SetCurrentGameMode(mode); }

  // Presses a key for one frame and runs it.
  void Press(engine::KeyCode key) {
    engine::InputEvent down;
    down.type = engine::InputEventType::KeyDown;
    down.key = key;
    input.PushNext(down);
    Frame();
    engine::InputEvent up = down;
    up.type = engine::InputEventType::KeyUp;
    input.PushNext(up);
    Frame();
  }
  void Frame() {
    engine::Input::BeginFrame(static_cast<double>(++_frame) / 60.0);
    step();
  }

  static bool Active(const engine::Behaviour* screen) {
    return screen != nullptr && screen->gameObject()->activeSelf();
  }

  engine::ScriptedInputBackend input;
  GlobalEventManager* events = nullptr;
  TimeManager* time = nullptr;
  InputManager* inputManager = nullptr;
  GameFlowManager* flow = nullptr;
  PhotoManager* photo = nullptr;
  SettingsManager* settings = nullptr;
  LocalizationManager* loc = nullptr;
  GameUIRoot* root = nullptr;
  // What building and initialising the interface logged.
  std::vector<engine::LogEntry> buildLog;

 private:
  int _frame = 0;
};
