/*
 * Parses the names sheet, draws random identities from it and resolves favourite colours by their
 * index in one table. The static functions read the scene's manager when there is one and
 * otherwise a ShippedTables object built on first use. The current identity is not kept here:
 * GenerateNewHumanFacts hands it to GameDataManager, and GetCurrentHumanFacts reads it back from
 * there. Colour lookups return references into the table in use, so they hold only while that
 * table is neither changed nor destroyed.
 */
#include "flow/progression/HumanFactsManager.h"

#include <cctype>

#include "core/persistence/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/ReplaceVoxelColor.h"

namespace {

std::string_view trim(std::string_view text) {
  // std::isspace is undefined for negative values, which a plain char above 127 can be, hence the
  // cast.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// "mARIA" -> "Maria".
std::string normalised(std::string_view cell) {
  std::string out(cell);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    out[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return out;
}

// Where the class-wide forms find the tables when no manager is in the scene.
struct ShippedTables {
  std::vector<HumanFavouriteColor> colors = HumanFactsManager::DefaultFavouriteColors();
  std::vector<HumanFavouriteColorToTextColor> textColors = HumanFactsManager::DefaultTextColors();
  MinMaxRange ageRange{18.0f, 75.0f};
  HumanFactsCollection names;
  bool hasNames = false;
};

// A function-local static is built on the first call, so the tables cost nothing until some caller
// has to do without a manager.
ShippedTables& shipped() {
  static ShippedTables tables;
  return tables;
}

const HumanFactsCollection& shippedNames() {
  ShippedTables& tables = shipped();
  if (!tables.hasNames) {
    // Set before the read, so a missing sheet is tried once and the names then stay empty. Unlike
    // Initialize, nothing is logged.
    tables.hasNames = true;
    if (const auto text = engine::Resources::TryLoadText(HumanFactsManager::DefaultSpreadsheetPath))
      tables.names = HumanFactsManager::ParseSpreadSheet(*text);
  }
  return tables.names;
}

const std::vector<HumanFavouriteColor>& colorTable() {
  const HumanFactsManager* manager = HumanFactsManager::Instance();
  return manager != nullptr ? manager->FavouriteColors : shipped().colors;
}

// Empty when the list is.
std::string pick(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  // The upper bound is exclusive: a list of three gives index 0, 1 or 2. The empty check above is
  // needed because there would be no valid index.
  return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Static so that GetFavColor can return a reference to it when the table is empty.
const HumanFavouriteColor& fallbackColor() {
  static const HumanFavouriteColor white{};
  return white;
}

}  // namespace

// The order matters, because a human stores a colour as its position here: index 0 is "ColorRed"
// and 7 is "ColorPink". Reordering or inserting rows changes the colour of identities that already
// hold an index.
std::vector<HumanFavouriteColor> HumanFactsManager::DefaultFavouriteColors() {
  return {
      {engine::Color(0.86f, 0.16f, 0.16f, 1.0f), "ColorRed"},
      {engine::Color(0.96f, 0.55f, 0.11f, 1.0f), "ColorOrange"},
      {engine::Color(0.95f, 0.85f, 0.18f, 1.0f), "ColorYellow"},
      {engine::Color(0.22f, 0.78f, 0.30f, 1.0f), "ColorGreen"},
      {engine::Color(0.16f, 0.72f, 0.86f, 1.0f), "ColorCyan"},
      {engine::Color(0.16f, 0.36f, 0.90f, 1.0f), "ColorBlue"},
      {engine::Color(0.62f, 0.28f, 0.88f, 1.0f), "ColorViolet"},
      {engine::Color(0.94f, 0.40f, 0.72f, 1.0f), "ColorPink"},
  };
}

std::vector<HumanFavouriteColorToTextColor> HumanFactsManager::DefaultTextColors() {
  // Dark blue and violet are hard to read on the card's dark panel.
  return {
      {"ColorBlue", engine::Color(0.45f, 0.62f, 1.0f, 1.0f)},
      {"ColorViolet", engine::Color(0.78f, 0.55f, 1.0f, 1.0f)},
  };
}

void HumanFactsManager::Awake() { Singleton<HumanFactsManager>::Awake(); }

void HumanFactsManager::Initialize() {
  // Set even if the sheet turns out to be missing. From here on collection() returns this
  // manager's own lists, empty or not, and no longer the shipped names.
  _hasParsedSheet = true;
  const std::optional<std::string> text = engine::Resources::TryLoadText(SpreadsheetPathUnderAssets);
  if (!text) {
    engine::Debug::LogError("The names sheet is missing: " + SpreadsheetPathUnderAssets);
    _humanFactsCollection = {};
    return;
  }
  _humanFactsCollection = ParseSpreadSheet(*text);
}

// Each column feeds its own list and the rows are not kept together, so a first name and a last
// name from one line have no tie. For a line "ANNA", tab, "eve", "Anna" goes to FirstNamesM and
// "Eve" to FirstNamesF, and the other two lists get nothing.
HumanFactsCollection HumanFactsManager::ParseSpreadSheet(std::string_view text) {
  HumanFactsCollection collection;
  std::vector<std::string>* columns[] = {&collection.FirstNamesM, &collection.FirstNamesF, &collection.LastNames,
                                         &collection.Occupations};
  bool header = true;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    // Without this npos test, end + 1 would wrap to 0 and the last line would be read forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The first piece is dropped whatever it holds, even when it is blank.
    if (header) {
      header = false;
      continue;
    }
    // A CR-LF line end leaves an empty piece between its two characters: skipped as blank.
    if (trim(line).empty()) continue;
    std::string_view rest = line;
    for (std::vector<std::string>* column : columns) {
      const std::size_t tab = rest.find('\t');
      const std::string_view cell = trim(rest.substr(0, tab));
      // An empty cell is skipped but its column still counts, so later cells keep their lists and
      // the lists can differ in length.
      if (!cell.empty()) column->push_back(normalised(cell));
      // No tab left means the line has run out of cells. Cells past the fourth are ignored because
      // the loop ends with the columns.
      if (tab == std::string_view::npos) break;
      rest = rest.substr(tab + 1);
    }
  }
  return collection;
}

// A manager whose Initialize has not run yet still yields names, taken from the shipped sheet.
const HumanFactsCollection& HumanFactsManager::collection() const {
  return _hasParsedSheet ? _humanFactsCollection : shippedNames();
}

std::shared_ptr<HumanFactSet> HumanFactsManager::GetCurrentHumanFacts() {
  GameDataManager* data = GameDataManager::Instance();
  return data != nullptr ? data->GetHumanFacts() : nullptr;
}

// Without a GameDataManager no identity is drawn.
void HumanFactsManager::GenerateNewHumanFacts() {
  if (GameDataManager* data = GameDataManager::Instance()) data->SetHumanFacts(GetRandomFactSet());
}

std::shared_ptr<HumanFactSet> HumanFactsManager::GetRandomFactSet() {
  const HumanFactsManager* manager = Instance();
  const HumanFactsCollection& names = manager != nullptr ? manager->collection() : shippedNames();
  const MinMaxRange& ages = manager != nullptr ? manager->AgeRange : shipped().ageRange;
  auto facts = std::make_shared<HumanFactSet>();
  // Drawn before the first name, since it decides which of the two first-name lists is used.
  facts->GenderIsFemale = engine::Random::Range(0, 2) == 0;
  facts->FirstName = pick(facts->GenderIsFemale ? names.FirstNamesF : names.FirstNamesM);
  facts->LastName = pick(names.LastNames);
  // The cast drops the fraction, so a draw of 18.9 gives age 18.
  facts->Age = static_cast<int>(ages.GetRandomValue());
  facts->FavouriteColorIndex = GetRandomColorIndex();
  facts->Occupation = pick(names.Occupations);
  return facts;
}

const HumanFavouriteColor* HumanFactsManager::TryGetFavColor(int favouriteColorIndex) {
  const auto& colors = colorTable();
  if (favouriteColorIndex < 0 || favouriteColorIndex >= static_cast<int>(colors.size())) return nullptr;
  return &colors[static_cast<std::size_t>(favouriteColorIndex)];
}

// An empty table has no first colour to fall back on, so the static white with an empty name is
// returned.
const HumanFavouriteColor& HumanFactsManager::GetFavColor(int favouriteColorIndex) {
  if (const HumanFavouriteColor* color = TryGetFavColor(favouriteColorIndex)) return *color;
  engine::Debug::LogError("Unsupported color: " + std::to_string(favouriteColorIndex));
  const auto& colors = colorTable();
  return colors.empty() ? fallbackColor() : colors.front();
}

int HumanFactsManager::GetNumFavColors() { return static_cast<int>(colorTable().size()); }

const HumanFavouriteColor& HumanFactsManager::GetCurrentColor() {
  const std::shared_ptr<HumanFactSet> facts = GetCurrentHumanFacts();
  return GetFavColor(facts != nullptr ? facts->FavouriteColorIndex : 0);
}

// Returns 0 for an empty table, which GetFavColor then answers with its fallback colour.
int HumanFactsManager::GetRandomColorIndex() {
  const int count = GetNumFavColors();
  return count > 0 ? engine::Random::Range(0, count) : 0;
}

// With the default table, 3 looks up index 2, "ColorYellow". A 9 looks up index 8, past the eight
// colours, and falls back to the current human's colour without logging.
const HumanFavouriteColor& HumanFactsManager::GetMultiplayerColorIndexToColor(int multiplayerColorIndex) {
  if (multiplayerColorIndex < 1) return GetCurrentColor();
  const HumanFavouriteColor* color = TryGetFavColor(multiplayerColorIndex - 1);
  return color != nullptr ? *color : GetCurrentColor();
}

// Matches by ColorName, not by value. A colour without an entry is written in its own hue.
engine::Color HumanFactsManager::GetTextColorForColor(const HumanFavouriteColor& color) {
  const HumanFactsManager* manager = Instance();
  const auto& textColors = manager != nullptr ? manager->ColorsToTextColors : shipped().textColors;
  for (const HumanFavouriteColorToTextColor& entry : textColors)
    if (entry.ColorName == color.ColorName) return entry.TextColor;
  return color.ColorValue;
}

// Despite the name, the step is fixed: with eight colours index 2 becomes 3 and 7 wraps to 0. The
// index changes even when there is no player robot to repaint.
void HumanFactsManager::ChangeToRandomFavColor() {
  const std::shared_ptr<HumanFactSet> facts = GetCurrentHumanFacts();
  const int count = GetNumFavColors();
  if (facts == nullptr || count == 0) return;
  // Copied before the index moves, because the repaint needs the old value to find the voxels to
  // replace.
  const engine::Color oldColor = GetFavColor(facts->FavouriteColorIndex).ColorValue;
  facts->FavouriteColorIndex = facts->FavouriteColorIndex + 1 >= count ? 0 : facts->FavouriteColorIndex + 1;
  const engine::Color newColor = GetFavColor(facts->FavouriteColorIndex).ColorValue;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  if (player == nullptr) return;
  ReplaceVoxelColorsInChildren::ReplaceColorsStatic(player->transform(), {{oldColor, newColor}});
}

// "Default" takes position 0 and colour i position i + 1, which fits the indices
// GetMultiplayerColorIndexToColor takes. Changes to FavouriteColors after the first call do not
// reach the list.
const std::vector<engine::Dropdown::OptionData>& HumanFactsManager::GetColorDropdownOptions() {
  if (_hasBuiltDropdown) return _levelEditorColorDropdown;
  _hasBuiltDropdown = true;
  _levelEditorColorDropdown.emplace_back("Default");
  for (const HumanFavouriteColor& color : FavouriteColors) {
    auto texture = std::make_shared<engine::Texture2D>(32, 32);
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 32; ++y) texture->SetPixel(x, y, color.ColorValue);
    texture->Apply();
    _levelEditorColorDropdown.emplace_back(
        color.ColorName, engine::Sprite::Create(texture, engine::Rect(0, 0, 32, 32), 100.0f));  // pivot at the centre
  }
  return _levelEditorColorDropdown;
}
