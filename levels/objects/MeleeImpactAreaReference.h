#pragma once
// Names a level hazard's hit area. Enabled references are listed class-wide so
// that a network message can find a hazard's area by its placed object's
// unique index; with DisableDamage the area's object is switched off on the
// first frame.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class MeleeImpactArea;

class MeleeImpactAreaReference : public engine::Behaviour {
 public:
  bool DisableDamage = false;
  // The hazard's hit area, set on the template.
  engine::Ref<MeleeImpactArea> ImpactArea;

  static const std::vector<MeleeImpactAreaReference*>& References() { return meleeImpactAreaReferences; }

 protected:
  void OnEnable() override { meleeImpactAreaReferences.push_back(this); }
  void OnDisable() override { std::erase(meleeImpactAreaReferences, this); }
  void Start() override;

 private:
  static inline std::vector<MeleeImpactAreaReference*> meleeImpactAreaReferences;
};
