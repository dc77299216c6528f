/*
 * Builds the two-column key help from a fixed table and decides, each time the help is shown,
 * which part of it is visible. Create lays out the full table once and keeps references to the
 * objects of the last rows; SetVisibility later switches just those objects, so nothing is rebuilt
 * when the photo manager's switch changes. Both rely on the table keeping its optional rows at the
 * end.
 */
#include "ui/photo/PhotoModeControlsDisplay.h"

#include <array>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/photo/PhotoManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// In the order a player meets them; the transparent shots' keys come last.
constexpr std::array<PhotoModeControlsDisplay::KeyRow, 11> kRows{{
    {"W A S D", "Fly around"},
    {"Space / Left Ctrl", "Fly up / down"},
    {"Left Shift", "Fly faster"},
    {"Q / E", "Tilt the camera"},
    {"Mouse", "Look around"},
    {"Mouse wheel", "Zoom"},
    {"Left mouse button", "Hold for slow motion"},
    {"C", "Show or hide these keys"},
    {"`", "Leave photo mode"},
    {"X", "Hide the object under the pointer"},
    {"T", "Take a transparent screenshot"},
}};
// Counted from the end of kRows: a key added for the transparent shots must go last and raise this
// number, or the wrong rows get hidden.
constexpr std::size_t kTransparentShotRows = 2;
constexpr float kRowHeight = 30.0f;

}  // namespace

// The span points into the static table, so it stays valid after the call. With 11 rows, false
// gives the first 9 and true gives them all.
std::span<const PhotoModeControlsDisplay::KeyRow> PhotoModeControlsDisplay::KeyRows(bool withTransparentShots) {
  return std::span<const KeyRow>(kRows).first(withTransparentShots ? kRows.size()
                                                                   : kRows.size() - kTransparentShotRows);
}

PhotoModeControlsDisplay* PhotoModeControlsDisplay::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("PhotoModeControlsDisplay", parent);
  engine::RectTransform* panel = UIFactory::Rect("Panel", root);
  UIFactory::Label("TitleLabel", panel, LocalizationManager::GetTranslatedString("Photo mode"));
  engine::RectTransform* rows = UIFactory::Rect("Rows", panel);
  const std::span<const KeyRow> keys = KeyRows(true);
  std::vector<engine::Ref<engine::GameObject>> transparentShotRows;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Rows step down from 150: row 0 sits at 150, row 5 at 0 and row 10 at -150, so 11 rows are
    // centred on zero. Another row shifts that balance.
    const float y = 150.0f - static_cast<float>(i) * kRowHeight;
    engine::Text* key = UIFactory::Label("Key" + std::to_string(i), rows, keys[i].Key);
    key->SetSupportRichText(false);
    key->SetAlignment(engine::TextAnchor::MiddleRight);
    key->rectTransform()->SetAnchoredPosition({-90.0f, y});
    key->rectTransform()->SetSizeDelta({170.0f, kRowHeight});
    engine::Text* action =
        UIFactory::Label("Action" + std::to_string(i), rows, LocalizationManager::GetTranslatedString(keys[i].Action));
    action->SetAlignment(engine::TextAnchor::MiddleLeft);
    action->rectTransform()->SetAnchoredPosition({110.0f, y});
    action->rectTransform()->SetSizeDelta({200.0f, kRowHeight});
    // With 11 rows this holds for indices 9 and 10, which puts four objects in the list, a key and
    // an action for each.
    if (i >= keys.size() - kTransparentShotRows) {
      transparentShotRows.emplace_back(key->gameObject());
      transparentShotRows.emplace_back(action->gameObject());
    }
  }
  UIFactory::ApplyLayout(*root, "photo_mode_controls");
  return UIFactory::Make<PhotoModeControlsDisplay>(
      root, [&](PhotoModeControlsDisplay& help) { help._transparentShotRows = std::move(transparentShotRows); });
}

// The switch is read only on showing, so a change made while the help is open appears at the next
// call with true. Without a photo manager the optional rows stay hidden.
void PhotoModeControlsDisplay::SetVisibility(bool visible) {
  gameObject()->SetActive(visible);
  if (!visible) return;
  const PhotoManager* photo = PhotoManager::Instance();
  const bool withShots = photo != nullptr && photo->UseTransparentScreenshotter;
  for (const engine::Ref<engine::GameObject>& row : _transparentShotRows)
    if (engine::GameObject* object = row.get()) object->SetActive(withShots);
}
