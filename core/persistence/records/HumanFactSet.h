#pragma once
// The identity of the human whose mind pilots the player's robot.

#include <memory>
#include <string>

#include "core/persistence/JsonMapping.h"

class HumanFactSet {
 public:
  std::string FirstName;
  std::string LastName;
  std::string Occupation;
  bool GenderIsFemale = false;
  int Age = 0;
  int FavouriteColorIndex = 0;

  // First name, a blank and last name.
  std::string GetFullName() const { return FirstName + " " + LastName; }
  std::shared_ptr<HumanFactSet> Copy() const { return std::make_shared<HumanFactSet>(*this); }
};

VORNAK_JSON_RECORD(HumanFactSet, FirstName, LastName, Occupation, GenderIsFemale, Age, FavouriteColorIndex)
