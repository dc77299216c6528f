/*
 * Picks the renderer's material again whenever a sentence starts or a sequence finishes, always
 * from the speech manager's current sentence, so no state is kept between events.
 */
#include "story/speech/SpeakerMaterialSwapper.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/render/Renderer.h"

namespace {

using Callback = GlobalEventManager::Callback;

}  // namespace

void SpeakerMaterialSwapper::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    for (const char* name : {GlobalEvents::SpeechSentenceStarted, GlobalEvents::SpeechSequenceFinished})
      events->AddEventListener(name, Callback::Bind(this, &SpeakerMaterialSwapper::refreshMaterial));
  // Sets the right material straight away instead of waiting for the first event, also when
  // someone is already talking.
  refreshMaterial();
}

void SpeakerMaterialSwapper::OnDestroy() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    for (const char* name : {GlobalEvents::SpeechSentenceStarted, GlobalEvents::SpeechSequenceFinished})
      events->RemoveEventListener(name, Callback::Bind(this, &SpeakerMaterialSwapper::refreshMaterial));
}

void SpeakerMaterialSwapper::refreshMaterial() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  // The fallback stays in place when there is no speech manager, no current sentence or no set for
  // the speaker. If a speaker is listed twice, the first set wins.
  std::shared_ptr<engine::Material> material = NobodySpeakingMaterial;
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (const SpeechSentence* sentence = speech != nullptr ? speech->GetCurrentSentence() : nullptr)
    for (const SpeakerMaterialSet& set : SpeakerMaterialSets)
      if (set.Speaker == sentence->SpeakerName) {
        material = set.Material;
        break;
      }
  renderer->SetSharedMaterial(material);
}
