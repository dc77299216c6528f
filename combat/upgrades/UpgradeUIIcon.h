#pragma once
// One upgrade in the radial upgrade menu: its picture, price and repeat
// count, drawn with its connecting lines as owned (blue), buyable (light
// grey) or not buyable (dark grey), with overlays for locked, forbidden by
// the challenge and the random-selection highlight. It turns clicks, touches,
// controller submits and hovering into purchases and tooltips. Its questions
// about the upgrade are virtual so that the challenge editor's icon can
// answer them from the challenge being edited.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

class UIColorSwapper;
class UpgradeDescription;
class UpgradeUI;

class UpgradeUIIcon : public engine::Behaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::ISelectHandler,
                      public engine::IDeselectHandler {
 public:
  engine::Ref<engine::Image> IconImage;
  // Shown only while buyable.
  engine::Ref<engine::Image> SelectableFrame;
  // Behind the price; shown when the price is not 1.
  engine::Ref<engine::Image> AdditionalCostBGImage;
  engine::Ref<engine::Text> AdditionalCostLabel;
  // The repeat count.
  engine::Ref<engine::Text> LimitedAmountText;
  engine::Ref<engine::GameObject> DisabledOverlay;
  engine::Ref<engine::GameObject> DisabledForChallengeOverlay;
  engine::Ref<engine::GameObject> LockedOverlay;
  engine::Ref<engine::GameObject> RandomSelectionOverlay;
  std::shared_ptr<engine::Sprite> BGUnlockedSprite;
  std::shared_ptr<engine::Sprite> BGLockedSprite;
  engine::Color LineUnlockedColor{0.35f, 0.65f, 1.0f, 1.0f};
  engine::Color LineDisabledColor{0.25f, 0.25f, 0.28f, 1.0f};
  engine::Color LineUnlockableColor{0.75f, 0.75f, 0.78f, 1.0f};
  // Colour sets switched by index: 0 buyable, 1 owned, 2 not buyable.
  std::vector<engine::Ref<UIColorSwapper>> UiColorSwappers;
  // The menu that made it.
  engine::Ref<UpgradeUI> Menu;

  void Populate(UpgradeDescription* upgradeDescription, engine::Image* line);
  void AddLine(engine::Image* line);
  UpgradeDescription* GetDescription() const { return _upgradeDescription.get(); }
  const std::vector<engine::Ref<engine::Image>>& GetLines() const { return _lines; }

  // The button's click; the second form tells a random selection apart.
  void OnButtonClicked() { OnButtonClicked(false); }
  void OnButtonClicked(bool isRandomSelectionInput);
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

  // Controller navigation and the questions about the upgrade, in slot order.
  void OnSelect(engine::BaseEventData& eventData) override;
  void OnDeselect(engine::BaseEventData& eventData) override;
  virtual void OnSubmit(engine::BaseEventData& eventData);
  virtual void OnButtonRightClicked() {}
  virtual bool GetAlreadyUnlocked(const std::string& playFabID) const;
  virtual bool GetCanUpgradeRightNow(const std::string& playFabID) const;
  virtual bool GetIsUnlocked(const std::string& playFabID) const;
  virtual bool GetIsDisabledForChallenge() const;
  virtual std::string GetUpgradeMaxRepetitions(const std::string& playFabID) const;
  virtual bool GetIsUpgradeLocked() const;
  virtual bool OnClickToUpgradeAbility(bool isRandomSelectionInput);

  void SetRandomSelectionActive(float timeToStayVisible);
  void SetScaleToMouseOver();
  void ShowTooltip();
  void HideTooltip();
  bool TryToUpgrade(bool isRandomSelectionInput);

  // Which of the three looks it has now: 0 buyable, 1 owned, 2 not buyable (-1 before the first).
  int GetColorState() const { return _colorState; }
  bool IsTemporarilyLockedToCompleted() const { return _isTemporarilyLockedToCompleted; }
  // Draws it again from the upgrade's state.
  void Refresh() { refreshDisplay(); }
  // Forgets its upgrade and lines before the menu hides it for later use.
  void Unbind();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void refreshDisplay();
  void refreshBasedOnUpgradeStatus();
  // The repeat limit of the current mode (0: none).
  int repeatLimit() const;

  engine::Ref<UpgradeDescription> _upgradeDescription;
  std::vector<engine::Ref<engine::Image>> _lines;
  float _timeToHideRandomSelectionOverlay = -1.0f;
  bool _isTemporarilyLockedToCompleted = false;

 private:
  void subscribe();
  void onUpgradeCompleted(UpgradeDescription* upgrade);

  int _colorState = -1;
  bool _hasSubscribed = false;
};
