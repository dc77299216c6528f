#pragma once
// Moves a UI element by an offset per language (a longer German label, a
// taller Japanese one), back to its designed place in every other language.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

struct PositionOffsetForLanguage {
  std::string LanguageCode;
  engine::Vector2 PositionOffset;
};

class LocalizedUIPositionOffset : public engine::Behaviour {
 public:
  std::vector<PositionOffsetForLanguage> LanguageOffsets;

  void refreshPosition();
  // The entry of the current language, or none.
  const PositionOffsetForLanguage* GetPositionOffsetForCurrentLanguage() const;

 protected:
  void OnEnable() override { refreshPosition(); }
  void Start() override;
  void OnDestroy() override;

 private:
  std::optional<engine::Vector2> _startPosition;
  bool _hasAddedEventListeners = false;
};
