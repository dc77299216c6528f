#pragma once
// A gameplay scene's settings start-up on a fresh data folder: the data
// repository in the chosen mode, the language manager with the game's
// languages, an emote catalogue and the settings manager with the initial
// designer values. Restart() ends the scene's managers and starts them again
// on what was stored.

#include <functional>
#include <memory>
#include <string>

#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "modes/EmoteManager.h"
#include "tests/core/persistence/PersistenceFixture.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

class SettingsFixture : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    engine::Device::SetSystemLanguage("English");
    step();  // the container is written only when changed after time 0
  }
  void TearDown() override {
    PersistenceFixture::TearDown();
    engine::Device::Reset();
  }

  // Starts the managers; `stored` (when given) is written first as the stored record.
  // `beforeInitialize` runs once the managers exist, before the settings start.
  SettingsManager* Start(bool containerMode, const std::string& stored = {},
                         const std::function<void()>& beforeInitialize = {}) {
    _containerMode = containerMode;
    if (!stored.empty()) WriteStored(stored);
    if (repo == nullptr) repo = MakeRepository(containerMode);
    repo->Initialize();
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    emotes->Emotes = {{""}, {"Wave"}, {"Dance"}, {"Taunt"}};
    emotes->MaxNumActiveEmotes = 2;
    emotes->NumVoiceAlternatives = 4;
    emotes->PitchLimits = {0.8f, 1.2f};
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>(defaults));
    if (beforeInitialize) beforeInitialize();
    settings->Initialize();
    return settings;
  }

  // The managers of the next gameplay scene start on what this one stored.
  // In container mode the repository outlives the reload, as on phones.
  SettingsManager* Restart(const std::function<void()>& beforeInitialize = {}) {
    step();
    EndScene(!_containerMode);
    return Start(_containerMode, {}, beforeInitialize);
  }
  // Destroys the managers of this start (the repository too when asked).
  void EndScene(bool withRepository = true) {
    for (engine::Behaviour* b : {static_cast<engine::Behaviour*>(settings), static_cast<engine::Behaviour*>(emotes),
                                 static_cast<engine::Behaviour*>(loc)}) {
      if (b != nullptr) engine::DestroyImmediate(b->gameObject());
    }
    settings = nullptr;
    emotes = nullptr;
    loc = nullptr;
    if (withRepository && repo != nullptr) {
      engine::DestroyImmediate(repo->gameObject());
      repo = nullptr;
    }
  }

  // The stored record as JSON text, read back the way the game stores it.
  std::string StoredText() const {
    if (_containerMode) {
      const std::string container = Read(folder + "/saveVornak");
      const OrderedJson json = OrderedJson::parse(container);
      return json.at("SettingsData").dump();
    }
    return Read(PathOf("SettingsData"));
  }
  OrderedJson Stored() const { return OrderedJson::parse(StoredText()); }

  void WriteStored(const std::string& text) {
    if (_containerMode) {
      Write(folder + "/saveVornak", "{\"SettingsData\":" + text + "}");
    } else {
      Write(PathOf("SettingsData"), text);
    }
  }

  DefaultSettingsData defaults;
  DataRepository* repo = nullptr;
  LocalizationManager* loc = nullptr;
  EmoteManager* emotes = nullptr;
  SettingsManager* settings = nullptr;

 private:
  bool _containerMode = false;
};
