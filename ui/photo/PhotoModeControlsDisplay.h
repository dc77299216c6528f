#pragma once
// The key help shown in photo mode (C shows and hides it): one row a key,
// the key on the left and what it does on the right. The last two rows are
// the transparent shots' keys, shown only while photo mode has those shots on.

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class PhotoModeControlsDisplay : public engine::Behaviour {
 public:
  struct KeyRow {
    const char* Key;
    const char* Action;  // the text's key in the language sheets
  };

  static PhotoModeControlsDisplay* Create(engine::RectTransform* parent);
  static std::span<const KeyRow> KeyRows(bool withTransparentShots);

  // Shown, the transparent shots' rows follow the photo manager's switch.
  void SetVisibility(bool visible);

 private:
  std::vector<engine::Ref<engine::GameObject>> _transparentShotRows;
};
