#pragma once
// Draws the identities of the humans whose minds pilot the player's robots.
// What is here so far: a random identity from a short built-in list and the
// favourite colours a fact set's index names; the designer-set tables come
// with the game-flow code.

#include <array>
#include <memory>
#include <string>

#include "core/persistence/GameDataManager.h"
#include "core/persistence/records/HumanFactSet.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"

// One favourite colour of the humans' table: its value and the localisation
// key of its name.
struct HumanFavouriteColor {
  engine::Color ColorValue;
  std::string ColorName;
};

class HumanFactsManager {
 public:
  // The colour at the index; none for an index outside the table.
  static const HumanFavouriteColor* GetFavColor(int index) {
    const auto& colors = favouriteColors();
    if (index < 0 || index >= static_cast<int>(colors.size())) return nullptr;
    return &colors[static_cast<std::size_t>(index)];
  }
  static int GetNumFavColors() { return static_cast<int>(favouriteColors().size()); }
  // Uniform over the table's indices.
  static int GetRandomColorIndex() { return engine::Random::Range(0, GetNumFavColors()); }
  static const HumanFavouriteColor& GetRandomColor() { return *GetFavColor(GetRandomColorIndex()); }
  // The favourite colour of the human piloting the current game's robot (the
  // first colour without one, or for an index outside the table).
  static engine::Color GetCurrentColor() {
    GameDataManager* data = GameDataManager::Instance();
    const std::shared_ptr<HumanFactSet> facts = data != nullptr ? data->GetHumanFacts() : nullptr;
    const HumanFavouriteColor* color = facts != nullptr ? GetFavColor(facts->FavouriteColorIndex) : nullptr;
    return (color != nullptr ? *color : favouriteColors()[0]).ColorValue;
  }

  // A new human for a new run, stored in the current game data ("HumanFactsGenerated").
  static void GenerateNewHumanFacts() {
    if (GameDataManager* data = GameDataManager::Instance()) data->SetHumanFacts(GetRandomFactSet());
  }
  static std::shared_ptr<HumanFactSet> GetRandomFactSet() {
    static constexpr std::array<const char*, 4> firstNames{"Alex", "Sam", "Robin", "Kim"};
    static constexpr std::array<const char*, 4> lastNames{"Larsen", "Okafor", "Moreau", "Tanaka"};
    static constexpr std::array<const char*, 4> occupations{"Welder", "Teacher", "Pilot", "Baker"};
    auto facts = std::make_shared<HumanFactSet>();
    facts->FirstName = firstNames[static_cast<std::size_t>(engine::Random::Range(0, 4))];
    facts->LastName = lastNames[static_cast<std::size_t>(engine::Random::Range(0, 4))];
    facts->Occupation = occupations[static_cast<std::size_t>(engine::Random::Range(0, 4))];
    facts->GenderIsFemale = engine::Random::Range(0, 2) == 1;
    facts->Age = engine::Random::Range(18, 70);
    facts->FavouriteColorIndex = engine::Random::Range(0, 8);
    return facts;
  }

 private:
  static const std::array<HumanFavouriteColor, 8>& favouriteColors() {
    static const std::array<HumanFavouriteColor, 8> colors{{
        {engine::Color(0.86f, 0.16f, 0.16f, 1.0f), "ColorRed"},
        {engine::Color(0.96f, 0.55f, 0.11f, 1.0f), "ColorOrange"},
        {engine::Color(0.95f, 0.85f, 0.18f, 1.0f), "ColorYellow"},
        {engine::Color(0.22f, 0.78f, 0.30f, 1.0f), "ColorGreen"},
        {engine::Color(0.16f, 0.72f, 0.86f, 1.0f), "ColorCyan"},
        {engine::Color(0.16f, 0.36f, 0.90f, 1.0f), "ColorBlue"},
        {engine::Color(0.62f, 0.28f, 0.88f, 1.0f), "ColorViolet"},
        {engine::Color(0.94f, 0.40f, 0.72f, 1.0f), "ColorPink"},
    }};
    return colors;
  }
};
