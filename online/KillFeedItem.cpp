/*
 * Builds one kill feed line and runs its life on screen: fill the labels, lay them out, wait,
 * deactivate, then tell the owner through the completion callback. The names arrive through the
 * profanity filter's callbacks, so the layout runs again whenever one is set. The same item can be
 * played repeatedly, each run replacing the last.
 */
#include "online/KillFeedItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "net/schema/events/MultiplayerKillEvent.h"
#include "online/MultiplayerKillsManager.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"
#include "voxels/bodyparts/DamageSourceType.h"

KillFeedItem* KillFeedItem::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Rect("KillFeedItem", parent);
  engine::RectTransform* info = UIFactory::Rect("KillInfoContainer", rect);
  engine::RectTransform* killerContainer = UIFactory::Rect("KillerLabelContainer", info);
  engine::Text* victim = UIFactory::Label("VictimLabel", rect);
  engine::Text* weapon = UIFactory::Label("WeaponLabel", info);
  engine::Text* killer = UIFactory::Label("KillerLabel", killerContainer);
  // Players' names show as typed.
  victim->SetSupportRichText(false);
  killer->SetSupportRichText(false);
  UIFactory::ApplyLayout(*rect, "kill_feed_item");
  return UIFactory::Make<KillFeedItem>(rect, [&](KillFeedItem& line) {
    line.VictimLabel = victim;
    line.KillerLabel = killer;
    line.WeaponLabel = weapon;
    line.KillInfoContainer = info;
    line.KillerLabelContainer = killerContainer;
  });
}

void KillFeedItem::PlayAnimationFor(const MultiplayerKillEvent& kill, std::function<void()> complete,
                                    bool hideVictimLabel) {
  // Ends the wait of an earlier run, which would otherwise hide the item too soon. That run's
  // completion callback is overwritten below without being called.
  StopAllRoutines();
  _completeCallback = std::move(complete);
  // The filter callbacks hold this reference and test it first, since the item may be destroyed
  // before an answer comes.
  const engine::Ref<KillFeedItem> self(this);
  if (hideVictimLabel) {
    if (VictimLabel) VictimLabel->gameObject()->SetActive(false);
    _timeToStayOnScreen = TimeToStayOnScreenInPlayerList;
  } else {
    if (VictimLabel) VictimLabel->gameObject()->SetActive(true);
    const std::string victim = kill.VictimName();
    ProfanityChecker::FilterForProfanities(&victim, [self](const std::string& filtered) {
      if (!self || !self->VictimLabel) return;
      self->VictimLabel->SetText(filtered);
      self->layout();
    });
    _timeToStayOnScreen = TimeToStayOnScreen;
  }
  if (WeaponLabel)
    WeaponLabel->SetText(MultiplayerKillsManager::GetKillFeedWeaponDescription(
        static_cast<DamageSourceType>(kill.DamageType()), kill.WasKicked()));
  const std::string killer = kill.KillerName();
  ProfanityChecker::FilterForProfanities(&killer, [self](const std::string& filtered) {
    if (!self || !self->KillerLabel) return;
    self->KillerLabel->SetText(filtered);
    self->layout();
  });
  // Places the labels with whatever text they hold now, so the line is arranged even before a
  // filtered name arrives.
  layout();
  StartRoutine(stayThenReturn());
}

namespace {

// The width the label's current text needs; measured now, since the canvas
// measures changed texts only at its next layout pass.
float textWidth(engine::Text& label) {
  label.CalculateLayoutInputHorizontal();
  return label.preferredWidth();
}

}  // namespace

// Offsets run leftwards, and the killer's container is a child of the info container, so the
// shifts add up. With a victim width of 80 and padding of 10 the info sits at -90; a weapon width
// of 50 with padding of 5 puts the killer a further 55 left. A hidden victim label counts as zero
// width, leaving only its padding.
void KillFeedItem::layout() {
  const bool victimShown = VictimLabel && VictimLabel->gameObject()->activeSelf();
  const float victimWidth = victimShown ? textWidth(*VictimLabel) : 0.0f;
  if (KillInfoContainer) KillInfoContainer->SetAnchoredPosition({-victimWidth - VictimPaddingLeft, 0.0f});
  const float weaponWidth = WeaponLabel ? textWidth(*WeaponLabel) : 0.0f;
  if (KillerLabelContainer) KillerLabelContainer->SetAnchoredPosition({-weaponWidth - WeaponPaddingLeft, 0.0f});
}

engine::Routine KillFeedItem::stayThenReturn() {
  co_await engine::Wait::Seconds(_timeToStayOnScreen);
  gameObject()->SetActive(false);
  // The callback is moved out and the field cleared before the call, because the callback may play
  // this item again and store a new one, which clearing afterwards would erase.
  std::function<void()> complete = std::move(_completeCallback);
  _completeCallback = nullptr;
  if (complete) complete();
}
