/*
 * Shows subtitle labels above robots and reuses them. A label's active state doubles as its pool
 * state: Show activates it, and ReturnToPool clears and deactivates it, which makes it available
 * to CreateSubtitleLabel again.
 */
#include "story/RealtimeSpeechManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "robots/Character.h"
#include "story/speech/SpeechAudioManager.h"

void SubtitleLabel::Show(Character* target, const std::string& text) {
  _target = target;
  _text = text;
  // A negative time means no return is scheduled. Resetting it keeps an earlier line's timer from
  // ending this one.
  _returnTime = -1.0f;
  gameObject()->SetActive(true);
  // Places the label at once, so it is not seen at its previous position.
  LateUpdate();
}

void SubtitleLabel::ReturnToPoolAfter(float seconds) { _returnTime = engine::Time::time() + seconds; }

void SubtitleLabel::ReturnToPool() {
  _target = nullptr;
  _text.clear();
  _returnTime = -1.0f;
  gameObject()->SetActive(false);
}

void SubtitleLabel::LateUpdate() {
  Character* target = _target.get();
  // A label also goes back when its robot no longer exists, even with no return time set.
  if (target == nullptr || (_returnTime >= 0.0f && engine::Time::time() >= _returnTime)) {
    ReturnToPool();
    return;
  }
  transform()->SetPosition(target->transform()->position() + engine::Vector3(0.0f, kHeightAboveCharacter, 0.0f));
}

engine::Transform* RealtimeSpeechManager::CreateSubtitleLabel(Character* targetCharacter, const std::string& sentence) {
  if (targetCharacter == nullptr) return nullptr;
  SubtitleLabel* label = nullptr;
  // Destroyed labels leave empty references, which are skipped. The pool grows when no inactive
  // label is found.
  for (const engine::Ref<SubtitleLabel>& pooled : _pool)
    if (pooled && !pooled->gameObject()->activeSelf()) {
      label = pooled.get();
      break;
    }
  if (label == nullptr) {
    engine::GameObject* object = engine::GameObject::Create("SubtitleLabel", transform());
    label = object->AddComponent<SubtitleLabel>();
    _pool.emplace_back(label);
  }
  label->Show(targetCharacter, sentence);
  return label->transform();
}

std::vector<SubtitleLabel*> RealtimeSpeechManager::GetShownLabels() const {
  std::vector<SubtitleLabel*> shown;
  for (const engine::Ref<SubtitleLabel>& pooled : _pool)
    if (pooled && pooled->gameObject()->activeSelf()) shown.push_back(pooled.get());
  return shown;
}
