#pragma once
// A gameplay scene with a silent audio device, the event bus, a listener at
// the origin and an audio manager, plus tones of any length to play.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "ui/settings/SettingsManager.h"

// The engine source of a pooled sound, for reading back what was set on it.
inline const engine::AudioSource& SourceOf(const WorldAudioSource* sound) {
  const engine::AudioSource* source = sound == nullptr ? nullptr : sound->GetAudioSource();
  if (source == nullptr) throw std::logic_error("a pooled sound without its audio source");
  return *source;
}

class AudioFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    _module = engine::AudioModule::CreateNull();
    engine.RegisterModule(*_module);
    bus = engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();  // a new record, full volumes; nothing stored without a repository
    listener = engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    manager = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    manager->Initialize();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine.UnregisterModule(*_module);
    _module.reset();
    engine::AudioListener::SetVolume(1);
    engine::AudioSettings::Reset(engine::AudioConfiguration{});
  }

  static AudioClipDefinition Tone(float seconds, std::string name = "tone", float pitchVariation = 0.0f) {
    const int rate = 8000;
    auto clip = engine::AudioClip::Create(std::move(name), static_cast<int>(seconds * rate), 1, rate);
    std::vector<float> samples(static_cast<std::size_t>(clip->samples()), 0.25f);
    clip->SetData(samples, 0);
    return AudioClipDefinition{clip, nullptr, pitchVariation};
  }

  // Starts `count` long global sounds.
  void Fill(int count) {
    const AudioClipDefinition hum = Tone(30.0f, "hum");
    for (int i = 0; i < count; ++i) ASSERT_NE(manager->PlayClipGlobal(hum, 0, true), nullptr) << i;
  }

  std::unique_ptr<engine::AudioModule> _module;
  GlobalEventManager* bus = nullptr;
  SettingsManager* settings = nullptr;
  engine::AudioListener* listener = nullptr;
  AudioManager* manager = nullptr;
};
