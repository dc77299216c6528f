#pragma once
// The notice shown at start-up when saved data could not be read from its
// file or its backup: it names the records; closing it lets the game save
// over them (the old text stays as the backup). Nothing is reset here.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class SaveDataResetDialog : public engine::Behaviour {
 public:
  // Its designed text is the lead-in; the names are appended.
  engine::Ref<engine::Text> SaveFileLabel;

  static SaveDataResetDialog* Create(engine::RectTransform* parent);

  void Show(const std::vector<std::string>& loadedDataCorrupt);
  void Hide() { gameObject()->SetActive(false); }
  // Hides the dialog and tells the data repository the player has seen it.
  void OnCloseButtonClicked();
};

// The notice that the desktop store's service did not start.
class SteamInitFailedDialog : public engine::Behaviour {
 public:
  static SteamInitFailedDialog* Create(engine::RectTransform* parent);

  void Show() { gameObject()->SetActive(true); }
  // Hides it and gives the title screen's first button the selection.
  void Hide();
};
