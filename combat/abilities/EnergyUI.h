#pragma once
// The player's energy bar: one segment per energy unit with dividers between
// them, the fill of the current level, a glow where energy was just spent or
// wanted, the error label ("Not Enough Energy!" and the other refusals), the
// cannot-jump warning of modes where jumps cost energy, and a larger bar while
// the bow or the jetpack is in use.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/PooledTemplate.h"
#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class Character;
class LocalizationManager;

class EnergyUI : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateName = "UI/EnergyBar";
  static constexpr const char* kLayoutName = "energy_bar";

  float WidthPerEnergy = 20.0f;
  engine::Ref<engine::Image> FillImage;
  engine::Ref<engine::Image> FillBGImage;
  engine::Ref<engine::RectTransform> GlowFill;
  engine::Template DividerTemplate;
  PooledTemplate ConsumeGlowHolderTemplate;
  engine::Ref<engine::RectTransform> DividerContainer;
  engine::Ref<engine::Text> InsufficientEnergyText;
  float ActiveScale = 1.2f;
  float InactiveScale = 1.0f;
  TweenHash ScaleUpHash;
  TweenHash ScaleDownHash;
  float InsufficientLabelDuration = 2.0f;
  engine::Ref<engine::Image> CantJumpIcon;
  TweenHash CantJumpShowHash;
  engine::Color CantJumpStartColor{1.0f, 0.3f, 0.3f, 0.0f};
  engine::Color BarFillCantJumpColor{0.5f, 0.2f, 0.2f, 1.0f};
  engine::Color GlowCantJumpColor{1.0f, 0.3f, 0.3f, 1.0f};

  // The bar as the in-game interface creates it, laid out by data/ui/energy_bar.json.
  static engine::Template MakeTemplate();
  // The bar made from that template under the interface root, named
  // "EnergyUI" and hidden until the HUD shows it.
  static EnergyUI* Create(engine::RectTransform* parent);

  // Shows the bar (unless the developer switch hides the interface).
  void Show();
  void Hide();
  // Shows the label with the translated text for InsufficientLabelDuration seconds.
  // Shows the error label with the translation of `text` (a text key) for a
  // while; ErrorText is the key last shown.
  void SetErrorLabelVisible(std::string_view text);
  const std::string& ErrorText() const { return _errorText; }
  int GetLastRenderedMaxEnergy() const { return _lastRenderedMaxEnergy; }
  int GetNumDividers() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void setupUI();
  void refreshSize();
  void showGlow(float position, float energyAmount, const char* animationName);
  void listen(bool add);

  void onCharacterAdded(Character* character);
  void onInsufficientEnergyAttempt(float amount);
  void onTriedDroppedBow();
  void onTriedHammerWithNoArm();
  void onConsciousnessTransferStarted();
  void onTriedKickWithLegDamage();
  void onTriedKickingWithShield();
  void onPhotoModeWaitingForKill();
  void onMaxEnergyChanged() { setupUI(); }
  void onSizeEvent() { refreshSize(); }

  float _timeToHideInsufficientEnergyLabel = 0.0f;
  float _lastAmount = 0.0f;
  engine::Color _barFillOriginalColor;
  engine::Color _glowOriginalColor;
  int _lastRenderedMaxEnergy = 0;
  float _lastShowGlow = 0.0f;
  bool _listening = false;
  std::string _errorText;
  // The translation of _errorText shown last, kept while the translations stay
  // those it came from (a refused shot each frame shows the same label).
  std::string _errorLabelText;
  const LocalizationManager* _errorTranslator = nullptr;
  std::uint64_t _errorTranslations = 0;
  bool _errorTranslated = false;
};
