#pragma once
// The robot bodies and favourite colours a player may pick for online play:
// the dropdown options of the settings menu and the adventure checkpoint, the
// saved choices, the body a backend player's robot is built from, and the
// colouring of a model with the chosen colour. A list index is the model
// index that is saved and replicated; entry 0 is the fallback body.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/SettingsData.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "levels/objects/InspectorOptions.h"

namespace engine {
class Sprite;
}
class CharacterModel;

// One selectable body.
struct CharacterModelCustomizationEntry {
  // Localisation key of the body's name (also compared with "Emperor").
  std::string Name;
  std::shared_ptr<engine::Sprite> ImageSprite;
  engine::Template CharacterModelTemplate;
  // Empty: always available.
  std::string UnlockedByAchievementID;

  bool IsLockedByAchievement() const;
  // The emperor's body only while the chapter-5 content is shown.
  bool IsValidOption() const;
};

class MultiplayerCharacterCustomizationManager : public Singleton<MultiplayerCharacterCustomizationManager> {
 public:
  using Options = std::vector<std::shared_ptr<DropdownOptionData>>;

  std::shared_ptr<engine::Sprite> FavColorRandomSprite;
  std::vector<CharacterModelCustomizationEntry> CharacterModels;

  // One option per entry in list order, each carrying its list index; locked
  // entries and, unless the chapter-5 content is shown, the hidden emperor's
  // body are left out unless `ignoreLockedByAchievement`.
  Options GetCharacterModelDropdownOptions(bool ignoreLockedByAchievement) const;
  // The entry's template; entry 0's for an index outside the list or an entry
  // that is not a valid option.
  const engine::Template* GetCharacterModel(int characterModelIndex) const;
  // The template of the backend player's replicated model index (0 without a record).
  const engine::Template* GetCharacterModel(const std::string& playFabID) const;
  // The position of the saved model among the offered options; 0 when not offered.
  int GetDropdownIndex() const;
  void SetCharacterModelIndexFromDropdownIndex(int dropdownIndex);
  // First "Random" (or "defaultColor"), then one option per favourite colour.
  Options GetColorDropdownOptions(bool firstOptionIsRandom) const;
  void SetMultiplayerFavColorIndex(int index);
  int GetMultiplayerFavColorIndex() const;
  // Index 0, and a saved index beyond the colour list: the current human's colour.
  engine::Color GetMultiplayerFavColor() const;
  void SetMultiplayerCrossNetworkPlayEnabled(bool enabled);
  CrossNetworkEnabledState GetMultiplayerCrossNetworkPlayEnabled() const;
  const CharacterModelCustomizationEntry* GetCharacterModelUnlockedByAchievement(const std::string& achievementID);
  void ApplyMultiplayerColorToModel(CharacterModel* model) const;

 private:
  int getListIndexFromDropDownIndex(int dropdownIndex) const;

  std::optional<std::map<std::string, std::size_t>> _achievementIDToCharacterModel;
};
