#pragma once
// A speech manager on the silent audio device: every speaker of the sheets
// the tests write has a definition with its own source, clips are tones of a
// chosen length, and the speech events are written down in order, each
// sentence start with the sentence the manager calls current meanwhile.

#include <memory>
#include <string>
#include <vector>

#include "core/DelegateScheduler.h"
#include "core/GlobalEvents.h"
#include "engine/core/Delegate.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/core/audio/AudioFixture.h"

class SpeechFixture : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
    speech->TimeToWaitBetweenQueuedSequences = 0.5f;
    for (const SpeakerNames speaker :
         {SpeakerNames::Commentatron, SpeakerNames::AnalysisBot, SpeakerNames::NameAnnouncer, SpeakerNames::HelpVoice})
      AddSpeaker(speaker);
    for (const char* name : {GlobalEvents::SpeechSequenceFinished, GlobalEvents::SpeechSentenceCancelled,
                             GlobalEvents::LastSpeechSentenceInSequenceStarted})
      bus->AddEventListener(name, GlobalEventManager::Callback::Bind(speech, [this, name] { events.push_back(name); }));
    bus->AddEventListener(GlobalEvents::SpeechSentenceStarted, GlobalEventManager::Callback::Bind(speech, [this] {
                            const SpeechSentence* sentence = speech->GetCurrentSentence();
                            events.push_back("SentenceStarted:" + (sentence ? sentence->SpeechText : "none"));
                          }));
    bus->AddEventListener<engine::GameObject*>(
        GlobalEvents::SpeechSequenceStarted,
        GlobalEventManager::TypedCallback<engine::GameObject*>::Bind(speech, [this](engine::GameObject* sender) {
          events.push_back(std::string("SequenceStarted:") + (sender ? sender->name() : "none"));
        }));
  }

  SpeakerDefinition& AddSpeaker(SpeakerNames speaker) {
    SpeakerDefinition definition;
    definition.SpeakerName = speaker;
    definition.AudioSource =
        engine::GameObject::Create(SpeakerNameText(speaker), speech->transform())->AddComponent<engine::AudioSource>();
    speech->SpeakerDefinitions.push_back(definition);
    return speech->SpeakerDefinitions.back();
  }
  // The clip "Audio/<path>" lasts `seconds`.
  void Clip(const std::string& path, float seconds, float level = 0.25f) {
    const int rate = 1000;
    auto clip = engine::AudioClip::Create(path, static_cast<int>(seconds * rate), 1, rate);
    std::vector<float> samples(static_cast<std::size_t>(clip->samples()), level);
    clip->SetData(samples, 0);
    speech->LoadedClips["Audio/" + path] = clip;
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
  }

  SpeechAudioManager* speech = nullptr;
  std::vector<std::string> events;
};
