#pragma once
// Draws the identities of the humans whose minds pilot the player's robots.
// What is here so far: a random identity from a short built-in list; the
// designer-set tables come with the game-flow code.

#include <array>
#include <memory>

#include "core/persistence/records/HumanFactSet.h"
#include "engine/math/Random.h"

class HumanFactsManager {
 public:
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
};
