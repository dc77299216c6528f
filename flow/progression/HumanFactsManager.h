#pragma once
// The humans whose minds drive the player's robots: every run is played by a
// random identity (first and last name, gender, age, occupation, favourite
// colour) drawn from the names sheet, a tab-separated text of four
// independent columns (male first names, female first names, last names,
// occupations) under a header line. Also owns the table of favourite colours,
// the readable text colour of each and the level editor's colour drop-down.
// Colour indices other than a human's own follow one rule: 0 means no choice,
// i from 1 means colour i - 1.
//
// The class-wide forms work without a manager in the scene too: they use the
// shipped colour table and names sheet.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/HumanFactSet.h"
#include "core/util/MinMaxRange.h"
#include "engine/math/Color.h"
#include "engine/ui/Dropdown.h"

// One favourite colour: its localisation key (also its identity) and value.
struct HumanFavouriteColor {
  engine::Color ColorValue{1.0f, 1.0f, 1.0f, 1.0f};
  std::string ColorName;
};

// The colour to write a colour's name in, where its own hue is unreadable.
struct HumanFavouriteColorToTextColor {
  std::string ColorName;
  engine::Color TextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// The parsed names sheet, each list in sheet order.
struct HumanFactsCollection {
  std::vector<std::string> FirstNamesM;
  std::vector<std::string> FirstNamesF;
  std::vector<std::string> LastNames;
  std::vector<std::string> Occupations;
};

class HumanFactsManager : public Singleton<HumanFactsManager> {
 public:
  static constexpr const char* DefaultSpreadsheetPath = "humans/HumanNames";

  // Scene data.
  std::string SpreadsheetPathUnderAssets = DefaultSpreadsheetPath;
  MinMaxRange AgeRange{18.0f, 75.0f};
  std::vector<HumanFavouriteColor> FavouriteColors = DefaultFavouriteColors();
  std::vector<HumanFavouriteColorToTextColor> ColorsToTextColors = DefaultTextColors();

  static std::vector<HumanFavouriteColor> DefaultFavouriteColors();
  static std::vector<HumanFavouriteColorToTextColor> DefaultTextColors();

  // Reads the names sheet (a missing sheet is logged and leaves the lists empty).
  void Initialize();
  // The four lists of a sheet's text: the header skipped, blank lines
  // skipped, every cell trimmed and written with a capital first letter.
  static HumanFactsCollection ParseSpreadSheet(std::string_view text);
  const HumanFactsCollection& GetCollection() const { return _humanFactsCollection; }

  // The running game's identity (the stored object), or null.
  static std::shared_ptr<HumanFactSet> GetCurrentHumanFacts();
  // A new identity becomes the running game's ("HumanFactsGenerated").
  static void GenerateNewHumanFacts();
  // A random identity; draws whose list is empty leave that field empty.
  static std::shared_ptr<HumanFactSet> GetRandomFactSet();
  // The same; kept as a separate name for callers that only need some identity.
  static std::shared_ptr<HumanFactSet> GetRandomFactSetOrEmpty() { return GetRandomFactSet(); }

  // The colour at the index; outside the table the error "Unsupported color: "
  // is logged and the first colour given.
  static const HumanFavouriteColor& GetFavColor(int favouriteColorIndex);
  // The colour at the index, or null outside the table (nothing logged).
  static const HumanFavouriteColor* TryGetFavColor(int favouriteColorIndex);
  static int GetNumFavColors();
  static const HumanFavouriteColor& GetCurrentColor();
  static int GetRandomColorIndex();
  static const HumanFavouriteColor& GetRandomColor() { return GetFavColor(GetRandomColorIndex()); }
  // Below 1 the current human's colour, else colour index - 1 (the current
  // human's colour past the end of the table).
  static const HumanFavouriteColor& GetMultiplayerColorIndexToColor(int multiplayerColorIndex);
  static engine::Color GetTextColorForColor(const HumanFavouriteColor& color);
  // The current human takes the next colour (wrapping) and the player's robot
  // is repainted from the old colour to the new one.
  static void ChangeToRandomFavColor();
  // "Default" first, then one option per colour with a swatch; built once.
  const std::vector<engine::Dropdown::OptionData>& GetColorDropdownOptions();

 protected:
  void Awake() override;

 private:
  static const HumanFactsManager* tables();
  const HumanFactsCollection& collection() const;

  HumanFactsCollection _humanFactsCollection;
  bool _hasParsedSheet = false;
  std::vector<engine::Dropdown::OptionData> _levelEditorColorDropdown;
  bool _hasBuiltDropdown = false;
};
