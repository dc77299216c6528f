/*
 * Places an element at its designed position plus the offset of the current language. Enabling,
 * starting and both global events run refreshPosition, which does nothing until the language
 * manager is initialised and a RectTransform exists.
 */
#include "ui/text/LocalizedUIPositionOffset.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/text/LocalizationManager.h"

namespace {

GlobalEventManager::Callback refresh(LocalizedUIPositionOffset* offset) {
  return GlobalEventManager::Callback::Bind(offset, &LocalizedUIPositionOffset::refreshPosition);
}

}  // namespace

const PositionOffsetForLanguage* LocalizedUIPositionOffset::GetPositionOffsetForCurrentLanguage() const {
  const LocalizationManager* loc = LocalizationManager::Instance();
  if (loc == nullptr) return nullptr;
  const std::string code = loc->GetCurrentLanguageCode();
  // The first entry with the code wins, so a duplicate further down has no effect. The returned
  // pointer refers into LanguageOffsets and is valid only while that vector is unchanged.
  for (const PositionOffsetForLanguage& entry : LanguageOffsets)
    if (entry.LanguageCode == code) return &entry;
  return nullptr;
}

void LocalizedUIPositionOffset::refreshPosition() {
  const LocalizationManager* loc = LocalizationManager::Instance();
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  if (loc == nullptr || !loc->IsInitialized() || rect == nullptr) return;
  // Captured once, before the first move, so offsets never add up: from (10, 5), an offset of (0,
  // -3) gives (10, 2), and a language without an entry gives (10, 5) again.
  if (!_startPosition) _startPosition = rect->anchoredPosition();
  const PositionOffsetForLanguage* entry = GetPositionOffsetForCurrentLanguage();
  rect->SetAnchoredPosition(entry != nullptr ? *_startPosition + entry->PositionOffset : *_startPosition);
}

void LocalizedUIPositionOffset::Start() {
  refreshPosition();
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::UILanguageChanged, refresh(this));
    events->AddEventListener(GlobalEvents::GameInitializtionCompleted, refresh(this));
    _hasAddedEventListeners = true;
  }
}

void LocalizedUIPositionOffset::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::UILanguageChanged, refresh(this));
    events->RemoveEventListener(GlobalEvents::GameInitializtionCompleted, refresh(this));
  }
}
