/*
 * Keeps two kinds of index apart: the index into CharacterModels, which is saved, and the position
 * in a dropdown, which shifts when entries are filtered out. GetCharacterModelDropdownOptions
 * stores the first inside each option, and GetDropdownIndex and getListIndexFromDropDownIndex
 * translate between the two by rebuilding the same filtered list. Choices are read from and
 * written to SettingsManager; without one, the setters do nothing and the getters fall back to
 * defaults. An index outside the list, or of a body not valid at present, resolves to entry 0.
 */
#include "robots/MultiplayerCharacterCustomizationManager.h"

#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "flow/progression/HumanFactsManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "platform/GameplayAchievementManager.h"
#include "robots/CharacterModel.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

// An ID with no achievement manager to ask counts as locked, so a body is not offered before its
// achievement can be checked.
bool CharacterModelCustomizationEntry::IsLockedByAchievement() const {
  if (UnlockedByAchievementID.empty()) return false;
  const GameplayAchievementManager* achievements = GameplayAchievementManager::Instance();
  return achievements == nullptr || !achievements->HasUnlockedAchievement(UnlockedByAchievementID);
}

// Compares the localisation key, not the displayed text, so the test works in any language. A
// missing branch manager counts as chapter 5 being hidden.
bool CharacterModelCustomizationEntry::IsValidOption() const {
  const ExperimentalBranchManager* branch = ExperimentalBranchManager::Instance();
  if (branch != nullptr && branch->ShowChapter5) return true;
  return Name != "Emperor";
}

MultiplayerCharacterCustomizationManager::Options
MultiplayerCharacterCustomizationManager::GetCharacterModelDropdownOptions(bool ignoreLockedByAchievement) const {
  Options options;
  // Each option carries i, not its position: with entries 0 to 3 and entry 1 locked, positions 0,
  // 1, 2 carry 0, 2, 3. ignoreLockedByAchievement lifts only the achievement filter; invalid
  // options are skipped either way.
  for (std::size_t i = 0; i < CharacterModels.size(); ++i) {
    const CharacterModelCustomizationEntry& entry = CharacterModels[i];
    if (!ignoreLockedByAchievement && entry.IsLockedByAchievement()) continue;
    // Only bodies the robot can be built from: a pick that is not a valid
    // option would silently become the fallback body.
    if (!entry.IsValidOption()) continue;
    auto option = std::make_shared<DropdownIntOptionData>(LocalizationManager::GetTranslatedString(entry.Name),
                                                          static_cast<int>(i));
    option->image = entry.ImageSprite;
    options.push_back(std::move(option));
  }
  return options;
}

// Null comes back only for an empty list. Otherwise the pointer leads into CharacterModels, so it
// goes stale when that vector reallocates.
const engine::Template* MultiplayerCharacterCustomizationManager::GetCharacterModel(int characterModelIndex) const {
  if (CharacterModels.empty()) return nullptr;
  if (characterModelIndex >= 0 && characterModelIndex < static_cast<int>(CharacterModels.size())) {
    const CharacterModelCustomizationEntry& entry = CharacterModels[static_cast<std::size_t>(characterModelIndex)];
    if (entry.IsValidOption()) return &entry.CharacterModelTemplate;
  }
  return &CharacterModels.front().CharacterModelTemplate;
}

const engine::Template* MultiplayerCharacterCustomizationManager::GetCharacterModel(
    const std::string& playFabID) const {
  const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(playFabID);
  return GetCharacterModel(record != nullptr ? record->CharacterModelIndex() : 0);
}

// Turns a saved list index into a position: with entry 1 locked, a saved 2 is found at position 1.
// A saved model that is now locked or invalid matches nothing and shows as the first option.
int MultiplayerCharacterCustomizationManager::GetDropdownIndex() const {
  const SettingsManager* settings = SettingsManager::Instance();
  const int saved = settings != nullptr ? settings->GetMultiplayerCharacterModelIndex() : 0;
  const Options options = GetCharacterModelDropdownOptions(false);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const auto* option = dynamic_cast<const DropdownIntOptionData*>(options[i].get());
    if (option != nullptr && option->IntValue == saved) return static_cast<int>(i);
  }
  return 0;
}

// The reverse step, from position to list index. It has to use the same filter as
// GetDropdownIndex, or the same position would mean another body. A position out of range gives
// list index 0, which SetCharacterModelIndexFromDropdownIndex then saves.
int MultiplayerCharacterCustomizationManager::getListIndexFromDropDownIndex(int dropdownIndex) const {
  const Options options = GetCharacterModelDropdownOptions(false);
  if (dropdownIndex < 0 || dropdownIndex >= static_cast<int>(options.size())) return 0;
  const auto* option =
      dynamic_cast<const DropdownIntOptionData*>(options[static_cast<std::size_t>(dropdownIndex)].get());
  return option != nullptr ? option->IntValue : 0;
}

void MultiplayerCharacterCustomizationManager::SetCharacterModelIndexFromDropdownIndex(int dropdownIndex) {
  if (SettingsManager* settings = SettingsManager::Instance())
    settings->SetMultiplayerCharacterModelIndex(getListIndexFromDropDownIndex(dropdownIndex));
}

MultiplayerCharacterCustomizationManager::Options MultiplayerCharacterCustomizationManager::GetColorDropdownOptions(
    bool firstOptionIsRandom) const {
  Options options;
  // This entry takes position 0, so favourite colour i stands at position i + 1.
  options.push_back(std::make_shared<DropdownOptionData>(
      LocalizationManager::GetTranslatedString(firstOptionIsRandom ? "Random" : "defaultColor"), FavColorRandomSprite));
  for (int i = 0; i < HumanFactsManager::GetNumFavColors(); ++i) {
    const HumanFavouriteColor* color = HumanFactsManager::TryGetFavColor(i);
    // A 2 by 2 picture of the colour.
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y) texture->SetPixel(x, y, color->ColorValue);
    texture->Apply();
    options.push_back(std::make_shared<DropdownOptionData>(LocalizationManager::GetTranslatedString(color->ColorName),
                                                           engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2))));
  }
  return options;
}

void MultiplayerCharacterCustomizationManager::SetMultiplayerFavColorIndex(int index) {
  if (SettingsManager* settings = SettingsManager::Instance()) settings->SetMultiplayerFavColorIndex(index);
}

int MultiplayerCharacterCustomizationManager::GetMultiplayerFavColorIndex() const {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr ? settings->GetMultiplayerFavColorIndex() : 0;
}

engine::Color MultiplayerCharacterCustomizationManager::GetMultiplayerFavColor() const {
  const int index = GetMultiplayerFavColorIndex();
  // A saved index beyond the colour list (an older or edited settings file)
  // gives the default colour rather than reading past the list.
  return HumanFactsManager::GetMultiplayerColorIndexToColor(index).ColorValue;
}

void MultiplayerCharacterCustomizationManager::SetMultiplayerCrossNetworkPlayEnabled(bool enabled) {
  if (SettingsManager* settings = SettingsManager::Instance()) settings->SetMultiplayerCrossNetworkPlayEnabled(enabled);
}

// Without a settings manager the answer is Uninitialized rather than a guess at the player's
// choice.
CrossNetworkEnabledState MultiplayerCharacterCustomizationManager::GetMultiplayerCrossNetworkPlayEnabled() const {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr ? settings->GetCachedMultiplayerCrossNetworkPlayEnabled()
                             : CrossNetworkEnabledState::Uninitialized;
}

const CharacterModelCustomizationEntry*
MultiplayerCharacterCustomizationManager::GetCharacterModelUnlockedByAchievement(const std::string& achievementID) {
  // The optional tells "not built yet" from "built but empty", so a list without achievement
  // bodies is scanned just once. Later changes to CharacterModels are not picked up.
  if (!_achievementIDToCharacterModel) {
    _achievementIDToCharacterModel.emplace();
    // If two entries share an achievement, the later one replaces the earlier.
    for (std::size_t i = 0; i < CharacterModels.size(); ++i)
      if (!CharacterModels[i].UnlockedByAchievementID.empty())
        (*_achievementIDToCharacterModel)[CharacterModels[i].UnlockedByAchievementID] = i;
  }
  // The size check keeps a stored index from reaching past a list that has shrunk since the map
  // was built.
  const auto found = _achievementIDToCharacterModel->find(achievementID);
  return found != _achievementIDToCharacterModel->end() && found->second < CharacterModels.size()
             ? &CharacterModels[found->second]
             : nullptr;
}

void MultiplayerCharacterCustomizationManager::ApplyMultiplayerColorToModel(CharacterModel* model) const {
  if (model != nullptr) model->OverridePatternColor(GetMultiplayerFavColor(), true);
}
