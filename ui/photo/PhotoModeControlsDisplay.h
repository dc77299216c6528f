#pragma once
// The key help shown in photo mode (C shows and hides it): one row a key,
// the key on the left and what it does on the right. The last two rows are
// the transparent shots' keys, listed only where those shots are on.

#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
}

class PhotoModeControlsDisplay : public engine::Behaviour {
 public:
  struct KeyRow {
    const char* Key;
    const char* Action;  // the text's key in the language sheets
  };

  static PhotoModeControlsDisplay* Create(engine::RectTransform* parent, bool withTransparentShots = false);
  static std::span<const KeyRow> KeyRows(bool withTransparentShots);

  void SetVisibility(bool visible) { gameObject()->SetActive(visible); }
};
