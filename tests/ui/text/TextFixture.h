/*
 * Gives UI tests three live managers, reached through events, loc and settings, on a device that
 * reports English. The language manager is left uninitialised here, so a test can edit its
 * languages before calling loc->Initialize() itself.
 */
#pragma once
// The event bus, a settings manager without storage and the language manager
// with the game's own languages and sheets.

#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalEventManager.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

class TextFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Device::SetSystemLanguage("English");
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    // The defaults go in before Initialize() runs.
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    // Lives until SetUp ends, so it covers the log output of settings->Initialize().
    engine::LogCapture quiet(true);
    settings->Initialize();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // The device language is not part of the scene, so it is reset separately, after the base
    // teardown.
    engine::Device::Reset();
  }
  GlobalEventManager* events = nullptr;
  LocalizationManager* loc = nullptr;
  SettingsManager* settings = nullptr;
};
