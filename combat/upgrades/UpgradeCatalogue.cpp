/*
 * Reads the upgrade catalogue from JSON and fills an UpgradeManager with it. LoadFromText takes
 * the simple settings first, then builds one object per entry through the class table and
 * applyField, and only afterwards links the requirements, since an entry may name one further
 * down. Entries that fail are reported and dropped while the others go on. The start upgrades and
 * drop groups come last, because the groups are checked against the finished list of descriptions.
 */
#include "combat/upgrades/UpgradeCatalogue.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "combat/abilities/AbilityTemplates.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeTypeAndLevelList.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

using Json = nlohmann::json;

namespace {

// A type of its own lets the loader catch bad values per setting, entry or group, while other
// exceptions pass through those handlers.
struct EntryError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// These readers convert nothing between kinds: a number in quotes or a 1 for true throws, and the
// message names the key. A whole number is accepted here, so 2 reads as 2.0.
float asFloat(const Json& v, const char* key) {
  if (!v.is_number()) throw EntryError(std::string("\"") + key + "\" must be a number");
  return v.get<float>();
}
int asInt(const Json& v, const char* key) {
  // The reverse does not hold: 2.0 is stored as a floating-point number and is refused where a
  // whole number is wanted.
  if (!v.is_number_integer()) throw EntryError(std::string("\"") + key + "\" must be a whole number");
  return v.get<int>();
}
bool asBool(const Json& v, const char* key) {
  if (!v.is_boolean()) throw EntryError(std::string("\"") + key + "\" must be true or false");
  return v.get<bool>();
}
std::string asString(const Json& v, const char* key) {
  if (!v.is_string()) throw EntryError(std::string("\"") + key + "\" must be a text");
  return v.get<std::string>();
}

// A type written as its member name or its number.
bool parseType(const Json& v, UpgradeType& type) {
  if (v.is_number_integer()) {
    // Read at 64 bits and checked before the cast, so a huge number is turned down instead of
    // being cut to one that happens to be known.
    const auto value = v.get<std::int64_t>();
    if (!IsKnownUpgradeType(value)) return false;
    type = static_cast<UpgradeType>(value);
    return true;
  }
  if (!v.is_string()) return false;
  const std::string name = v.get<std::string>();
  // Names must match exactly, upper and lower case included. On failure the caller's type is left
  // as it was.
  for (const auto& [value, text] : JsonEnumNames<UpgradeType>::names)
    if (text == name) {
      type = value;
      return true;
    }
  return false;
}

// "Type" or "Type:Level".
bool parseReference(const std::string& text, UpgradeTypeAndLevel& out) {
  const auto colon = text.find(':');
  // Without a colon the position is npos, and the name is then the whole text with level 1.
  const std::string name = text.substr(0, colon);
  // The name is wrapped as a JSON string, so a reference must use the type's name; a number that
  // would do for "UpgradeType" fails here.
  if (!parseType(Json(name), out.UpgradeType)) return false;
  out.Level = 1;
  if (colon == std::string::npos) return true;
  try {
    std::size_t used = 0;
    out.Level = std::stoi(text.substr(colon + 1), &used);
    // The whole rest must be a number. "Foo:12" has 6 characters with the colon at 3, so 2 are
    // left and 2 were used; "Foo:1x" uses only 1 of 2 and fails. "Foo:" makes stoi throw, which
    // also ends in false.
    return used == text.size() - colon - 1;
  } catch (const std::exception&) {
    return false;
  }
}

// The type is required, while an absent "Level" keeps the value UpgradeTypeAndLevel starts with.
UpgradeTypeAndLevel parseTypeAndLevel(const Json& v) {
  if (!v.is_object()) throw EntryError("an upgrade entry must be an object with \"UpgradeType\" and \"Level\"");
  UpgradeTypeAndLevel entry;
  if (!v.contains("UpgradeType") || !parseType(v["UpgradeType"], entry.UpgradeType))
    throw EntryError("unknown upgrade type " + (v.contains("UpgradeType") ? v["UpgradeType"].dump() : "(none)"));
  if (v.contains("Level")) entry.Level = asInt(v["Level"], "Level");
  return entry;
}

// All or nothing: one bad item throws and the whole list is given up, so callers do not see a
// partial one.
std::vector<UpgradeTypeAndLevel> parseTypeAndLevelList(const Json& v, const char* key) {
  if (!v.is_array()) throw EntryError(std::string("\"") + key + "\" must be a list");
  std::vector<UpgradeTypeAndLevel> entries;
  for (const Json& item : v) entries.push_back(parseTypeAndLevel(item));
  return entries;
}

// Makes the component of a class on a fresh object; null for an unknown class.
using Factory = std::function<UpgradeDescription*(engine::GameObject&)>;
// Gives each class a function of the same shape, which adds the component and returns it as the
// base class, so the table can hold them side by side.
template <class T>
Factory make() {
  return [](engine::GameObject& object) -> UpgradeDescription* { return object.AddComponent<T>(); };
}
// Built on the first call and shared after that. A new description class needs a row here before
// the file can name it in "Class", and a line in applyField for each field of its own.
// "UpgradeDescription" and "PlainUpgrade" both make a PlainUpgrade.
const std::map<std::string, Factory, std::less<>>& factories() {
  static const std::map<std::string, Factory, std::less<>> table{
      {"UpgradeDescription", make<PlainUpgrade>()},
      {"PlainUpgrade", make<PlainUpgrade>()},
      {"AbilityUpgrade", make<AbilityUpgrade>()},
      {"AimTimeUpgrade", make<AimTimeUpgrade>()},
      {"ArmorUpgrade", make<ArmorUpgrade>()},
      {"BlockProjectilesUpgrade", make<BlockProjectilesUpgrade>()},
      {"BlockSwordsUpgrade", make<BlockSwordsUpgrade>()},
      {"ClawsUpgrade", make<ClawsUpgrade>()},
      {"CloneUpgrade", make<CloneUpgrade>()},
      {"CoopCloneUpgrade", make<CoopCloneUpgrade>()},
      {"DashUpgrade", make<DashUpgrade>()},
      {"JumpDashUpgrade", make<JumpDashUpgrade>()},
      {"EMPUpgrade", make<EMPUpgrade>()},
      {"EnergyLaserUpgrade", make<EnergyLaserUpgrade>()},
      {"FireResistanceUpgrade", make<FireResistanceUpgrade>()},
      {"FireUpgrade", make<FireUpgrade>()},
      {"FlameBreathUpgrade", make<FlameBreathUpgrade>()},
      {"GiveArmorUpgrade", make<GiveArmorUpgrade>()},
      {"GrenadeUpgrade", make<GrenadeUpgrade>()},
      {"JetpackUpgrade", make<JetpackUpgrade>()},
      {"PowerKickUpgrade", make<PowerKickUpgrade>()},
      {"RaptorMountUpgrade", make<RaptorMountUpgrade>()},
      {"RepairUpgrade", make<RepairUpgrade>()},
      {"ShieldSizeUpgrade", make<ShieldSizeUpgrade>()},
      {"ShootDownArrowsUpgrade", make<ShootDownArrowsUpgrade>()},
      {"SingleValueUpgrade", make<SingleValueUpgrade>()},
      {"SingleValueFloatUpgrade", make<SingleValueFloatUpgrade>()},
      {"SizeUpgrade", make<SizeUpgrade>()},
      {"SummonAllyUpgrade", make<SummonAllyUpgrade>()},
      {"UnbalanceOpponentUpgrade", make<UnbalanceOpponentUpgrade>()},
  };
  return table;
}

// Writes one field; false when no class of the description has it.
template <class T, class F>
bool on(UpgradeDescription& d, F&& set) {
  // The cast also succeeds for classes derived from T. The setter runs only after it, so a key on
  // the wrong class leads to a warning in the caller even if its value is of the wrong kind as
  // well.
  T* typed = dynamic_cast<T*>(&d);
  if (typed == nullptr) return false;
  set(*typed);
  return true;
}

// Three outcomes: true when the field was written, false when the description has no such field,
// and an EntryError when the value is of the wrong kind. The shared fields use the comma form to
// assign and return true in one statement.
bool applyField(UpgradeDescription& d, const std::string& key, const Json& v) {
  const char* k = key.c_str();
  // Shared fields.
  if (key == "RequiredChallengeID") return d.RequiredChallengeID = asString(v, k), true;
  if (key == "RequiredMetagameProgress")
    return d.RequiredMetagameProgress = static_cast<MetagameProgress>(asInt(v, k)), true;
  if (key == "ProgressLockedMessage") return d.ProgressLockedMessage = asString(v, k), true;
  if (key == "UpgradeName") return d.UpgradeName = asString(v, k), true;
  if (key == "Description") return d.Description = asString(v, k), true;
  if (key == "IsUpgradeVisible") return d.IsUpgradeVisible = asBool(v, k), true;
  if (key == "HideInStoryMode") return d.HideInStoryMode = asBool(v, k), true;
  if (key == "IsAvailableInDuels") return d.IsAvailableInDuels = asBool(v, k), true;
  if (key == "IsAvailableInBattleRoyale") return d.IsAvailableInBattleRoyale = asBool(v, k), true;
  if (key == "IsAvailableInCoop") return d.IsAvailableInCoop = asBool(v, k), true;
  if (key == "IsAvailableOutsideArena") return d.IsAvailableOutsideArena = asBool(v, k), true;
  if (key == "CanBeTransferredInMultiplayer") return d.CanBeTransferredInMultiplayer = asBool(v, k), true;
  if (key == "SortOrder") return d.SortOrder = asFloat(v, k), true;
  if (key == "AngleOffset") return d.AngleOffset = asFloat(v, k), true;
  if (key == "RadiusOffset") return d.RadiusOffset = asFloat(v, k), true;
  if (key == "IsRepeatable") return d.IsRepeatable = asBool(v, k), true;
  if (key == "MaxRepetitions") return d.MaxRepetitions = asInt(v, k), true;
  if (key == "MaxRepetitionsTwitch") return d.MaxRepetitionsTwitch = asInt(v, k), true;
  if (key == "IsConsumable") return d.IsConsumable = asBool(v, k), true;
  if (key == "ConsumableSelectableForChallenge") return d.ConsumableSelectableForChallenge = asBool(v, k), true;
  if (key == "SkillPointCostDefault") return d.SkillPointCostDefault = asInt(v, k), true;
  if (key == "SkillPointCostMultiplayer") return d.SkillPointCostMultiplayer = asInt(v, k), true;
  if (key == "SkillPointCostBattleRoyale") return d.SkillPointCostBattleRoyale = asInt(v, k), true;
  if (key == "MarkIconCompletedUntilnextUIRefresh") return d.MarkIconCompletedUntilnextUIRefresh = asBool(v, k), true;
  // Class fields.
  if (key == "Value")
    return on<SingleValueUpgrade>(d, [&](auto& u) { u.Value = asInt(v, k); }) ||
           on<SingleValueFloatUpgrade>(d, [&](auto& u) { u.Value = asFloat(v, k); });
  if (key == "AbilityTemplate") return on<AbilityUpgrade>(d, [&](auto& u) { u.AbilityTemplate = asString(v, k); });
  // Each class listed has an EnergyCost of its own. The chain stops at the first one the
  // description turns out to be, and comes to false if it is none of them.
  if (key == "EnergyCost")
    return on<EnergyLaserUpgrade>(d, [&](auto& u) { u.EnergyCost = asFloat(v, k); }) ||
           on<GiveArmorUpgrade>(d, [&](auto& u) { u.EnergyCost = asFloat(v, k); }) ||
           on<SummonAllyUpgrade>(d, [&](auto& u) { u.EnergyCost = asFloat(v, k); }) ||
           on<DashUpgrade>(d, [&](auto& u) { u.EnergyCost = asFloat(v, k); }) ||
           on<GrenadeUpgrade>(d, [&](auto& u) { u.EnergyCost = asFloat(v, k); });
  // Works like "EnergyCost", over the three classes that drain energy as time passes.
  if (key == "EnergyDrainPerSecond")
    return on<FlameBreathUpgrade>(d, [&](auto& u) { u.EnergyDrainPerSecond = asFloat(v, k); }) ||
           on<AimTimeUpgrade>(d, [&](auto& u) { u.EnergyDrainPerSecond = asFloat(v, k); }) ||
           on<JetpackUpgrade>(d, [&](auto& u) { u.EnergyDrainPerSecond = asFloat(v, k); });
  if (key == "LaserXRotationSpeedMultiplier")
    return on<EnergyLaserUpgrade>(d, [&](auto& u) { u.LaserXRotationSpeedMultiplier = asFloat(v, k); });
  if (key == "MaxRotationSpeed") return on<EnergyLaserUpgrade>(d, [&](auto& u) { u.MaxRotationSpeed = asFloat(v, k); });
  if (key == "ParticlesPerSecond")
    return on<FlameBreathUpgrade>(d, [&](auto& u) { u.ParticlesPerSecond = asFloat(v, k); });
  if (key == "ConeAngleOffset") return on<FlameBreathUpgrade>(d, [&](auto& u) { u.ConeAngleOffset = asFloat(v, k); });
  if (key == "MinEnergy") return on<FlameBreathUpgrade>(d, [&](auto& u) { u.MinEnergy = asFloat(v, k); });
  if (key == "MaxEnemies") return on<SummonAllyUpgrade>(d, [&](auto& u) { u.MaxEnemies = asInt(v, k); });
  if (key == "NewTimeScale") return on<AimTimeUpgrade>(d, [&](auto& u) { u.NewTimeScale = asFloat(v, k); });
  if (key == "CoveredAngleFromCenter")
    return on<BlockProjectilesUpgrade>(d, [&](auto& u) { u.CoveredAngleFromCenter = asFloat(v, k); });
  if (key == "DeflectAtNearestTarget")
    return on<BlockProjectilesUpgrade>(d, [&](auto& u) { u.DeflectAtNearestTarget = asBool(v, k); });
  if (key == "BlockAreaScale") return on<BlockSwordsUpgrade>(d, [&](auto& u) { u.BlockAreaScale = asFloat(v, k); });
  if (key == "DashDistance") return on<DashUpgrade>(d, [&](auto& u) { u.DashDistance = asFloat(v, k); });
  if (key == "DashSpeed") return on<DashUpgrade>(d, [&](auto& u) { u.DashSpeed = asFloat(v, k); });
  if (key == "CooldownTime") return on<DashUpgrade>(d, [&](auto& u) { u.CooldownTime = asFloat(v, k); });
  if (key == "VerticalVelocity") return on<JumpDashUpgrade>(d, [&](auto& u) { u.VerticalVelocity = asFloat(v, k); });
  if (key == "StunDuration") return on<EMPUpgrade>(d, [&](auto& u) { u.StunDuration = asFloat(v, k); });
  if (key == "SpreadMultiplier")
    return on<FireResistanceUpgrade>(d, [&](auto& u) { u.SpreadMultiplier = asFloat(v, k); });
  if (key == "FlameBreathVoxelSpread")
    return on<FireResistanceUpgrade>(d, [&](auto& u) { u.FlameBreathVoxelSpread = asInt(v, k); });
  // Enumerations are given as whole numbers and cast as they are; unlike "UpgradeType", their
  // names are not accepted.
  if (key == "FireType") return on<FireUpgrade>(d, [&](auto& u) { u.FireType = static_cast<FireType>(asInt(v, k)); });
  if (key == "TravelVelocity") return on<JetpackUpgrade>(d, [&](auto& u) { u.TravelVelocity = asFloat(v, k); });
  if (key == "TravelVelocityMultiplayer")
    return on<JetpackUpgrade>(d, [&](auto& u) { u.TravelVelocityMultiplayer = asFloat(v, k); });
  if (key == "MinEnergyToActivate")
    return on<JetpackUpgrade>(d, [&](auto& u) { u.MinEnergyToActivate = asFloat(v, k); });
  if (key == "EnergyToDrain") return on<JetpackUpgrade>(d, [&](auto& u) { u.EnergyToDrain = asFloat(v, k); });
  if (key == "StayDownTimeMultiplier")
    return on<PowerKickUpgrade>(d, [&](auto& u) { u.StayDownTimeMultiplier = asFloat(v, k); });
  if (key == "PowerMultiplier") return on<PowerKickUpgrade>(d, [&](auto& u) { u.PowerMultiplier = asFloat(v, k); });
  if (key == "AutoAimForOtherEnemy")
    return on<PowerKickUpgrade>(d, [&](auto& u) { u.AutoAimForOtherEnemy = asBool(v, k); });
  if (key == "AutoAimMaxDistance")
    return on<PowerKickUpgrade>(d, [&](auto& u) { u.AutoAimMaxDistance = asFloat(v, k); });
  if (key == "MaxAutoAimAngleY") return on<PowerKickUpgrade>(d, [&](auto& u) { u.MaxAutoAimAngleY = asFloat(v, k); });
  // The one field that is a list. It needs exactly three numbers, so [1, 1.5, 1] is taken and [1,
  // 1.5] throws.
  if (key == "ShieldScale")
    return on<ShieldSizeUpgrade>(d, [&](auto& u) {
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw EntryError("\"ShieldScale\" must be [x, y, z]");
      u.ShieldScale = engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    });
  if (key == "PlayerScale") return on<SizeUpgrade>(d, [&](auto& u) { u.PlayerScale = asFloat(v, k); });
  if (key == "MoveSpeedOverride") return on<SizeUpgrade>(d, [&](auto& u) { u.MoveSpeedOverride = asFloat(v, k); });
  if (key == "JumpMultiplier") return on<SizeUpgrade>(d, [&](auto& u) { u.JumpMultiplier = asFloat(v, k); });
  // The number is one of BlockReaction's own: 3 gives KnockAsideHard, 4 gives SendFalling.
  // "StrikeReaction" uses the same enum.
  if (key == "BlockReaction")
    return on<UnbalanceOpponentUpgrade>(d, [&](auto& u) { u.BlockReaction = static_cast<BlockReaction>(asInt(v, k)); });
  if (key == "StrikeReaction")
    return on<UnbalanceOpponentUpgrade>(d,
                                        [&](auto& u) { u.StrikeReaction = static_cast<BlockReaction>(asInt(v, k)); });
  if (key == "RecoveryMultiplier")
    return on<UnbalanceOpponentUpgrade>(d, [&](auto& u) { u.RecoveryMultiplier = asFloat(v, k); });
  if (key == "WaitBeforeRestore")
    return on<UnbalanceOpponentUpgrade>(d, [&](auto& u) { u.WaitBeforeRestore = asFloat(v, k); });
  if (key == "ContinueStrike")
    return on<UnbalanceOpponentUpgrade>(d, [&](auto& u) { u.ContinueStrike = asBool(v, k); });
  // Not an error in itself: the caller logs a warning and keeps the entry.
  return false;
}

std::shared_ptr<engine::Sprite> loadIcon(const std::string& name) {
  // No name means no icon and no attempt to load one. Otherwise the name is a bare file name:
  // "Foo" is looked for at ui/icons/upgrades/Foo.png.
  if (name.empty()) return nullptr;
  return engine::Sprite::LoadFromResource("ui/icons/upgrades/" + name + ".png");
}

// References wait here as text until all entries are read. A dropped entry keeps its slot with a
// null description, so that the positions stored in byIdentity stay right.
struct PendingEntry {
  engine::Ref<UpgradeDescription> description;
  std::string label;
  std::string requirement, requirement2, radiusOffsetIf;
};

}  // namespace

// Does what LoadFromText leaves out: it registers the ability templates and reads the file. An
// unreadable file adds one error and returns false before the manager is touched.
bool UpgradeCatalogue::Load(UpgradeManager& manager, const std::string& path, std::vector<std::string>& errors) {
  // The ability upgrades name their abilities' templates.
  AbilityTemplates::RegisterAll();
  const std::optional<std::string> text = engine::Resources::TryLoadText(path);
  if (!text) {
    errors.push_back(path + ": cannot be read");
    engine::Debug::LogError("{}: cannot be read", path);
    return false;
  }
  return LoadFromText(manager, *text, path, errors);
}

// False means the text was no JSON object, and the manager is then unchanged. True still allows
// for dropped entries and refused settings, so a caller that wants a faultless catalogue must look
// at the errors too.
bool UpgradeCatalogue::LoadFromText(UpgradeManager& manager, std::string_view json, const std::string& source,
                                    std::vector<std::string>& errors) {
  // Each problem goes both to the caller's list and to the log, marked with the source.
  auto report = [&](const std::string& message) {
    errors.push_back(source + ": " + message);
    engine::Debug::LogError("{}: {}", source, message);
  };
  Json root;
  try {
    root = Json::parse(json);
  } catch (const std::exception& e) {
    report(std::string("not valid JSON (") + e.what() + ")");
    return false;
  }
  if (!root.is_object()) {
    report("expected an object");
    return false;
  }

  // Manager settings.
  auto setting = [&](const char* key, auto apply) {
    // An absent key keeps the manager's present value. So does a bad one, since the reader throws
    // before the assignment happens; the error is reported and the next setting is still read.
    if (!root.contains(key)) return;
    try {
      apply(root[key]);
    } catch (const EntryError& e) {
      report(e.what());
    }
  };
  setting("SkillPointsPerLevel", [&](const Json& v) { manager.SkillPointsPerLevel = asInt(v, "SkillPointsPerLevel"); });
  setting("CloseUIDelay", [&](const Json& v) { manager.CloseUIDelay = asFloat(v, "CloseUIDelay"); });
  setting("CloseUIDelayIfRandomSelection",
          [&](const Json& v) { manager.CloseUIDelayIfRandomSelection = asFloat(v, "CloseUIDelayIfRandomSelection"); });
  setting("CloseUIDelayIfRandomSelectionCoop", [&](const Json& v) {
    manager.CloseUIDelayIfRandomSelectionCoop = asFloat(v, "CloseUIDelayIfRandomSelectionCoop");
  });
  setting("Chapter3SkillPoints", [&](const Json& v) { manager.Chapter3SkillPoints = asInt(v, "Chapter3SkillPoints"); });

  // Entries, in file order.
  std::vector<PendingEntry> pending;
  // Maps type and level to a position in pending. Positions stay valid while the vector grows,
  // which pointers into it would not.
  std::map<std::pair<UpgradeType, int>, std::size_t> byIdentity;
  const Json empty = Json::array();
  // A file without "Upgrades" counts as one with an empty list: no error, and no descriptions at
  // the end.
  const Json& entries = root.contains("Upgrades") ? root["Upgrades"] : empty;
  if (!entries.is_array()) report("\"Upgrades\" must be a list");
  // A value of the wrong kind has been reported just above; testing it again here skips the loop
  // while the rest of the load goes on.
  for (std::size_t i = 0; entries.is_array() && i < entries.size(); ++i) {
    const Json& entry = entries[i];
    // The label starts with the position counted from 0, as the type may prove unreadable, and
    // gets type and level once they are known.
    std::string label = "entry " + std::to_string(i);
    if (!entry.is_object()) {
      report(label + ": must be an object");
      continue;
    }
    UpgradeType type = UpgradeType::None;
    if (!entry.contains("UpgradeType") || !parseType(entry["UpgradeType"], type)) {
      report(label + ": unknown upgrade type " +
             (entry.contains("UpgradeType") ? entry["UpgradeType"].dump() : "(none)"));
      continue;
    }
    // An entry without "Level" is level 1, the same default a reference without a colon has, so
    // the two find each other.
    int level = 1;
    try {
      if (entry.contains("Level")) level = asInt(entry["Level"], "Level");
    } catch (const EntryError& e) {
      report(label + ": " + e.what());
      continue;
    }
    label += " (" + std::string(UpgradeTypeName(type)) + " level " + std::to_string(level) + ")";
    const std::string className = entry.contains("Class") && entry["Class"].is_string()
                                      ? entry["Class"].get<std::string>()
                                      : std::string("PlainUpgrade");
    const auto factory = factories().find(className);
    if (factory == factories().end()) {
      report(label + ": unknown class \"" + className + "\"");
      continue;
    }
    // The first entry that loaded wins. The test comes before the object is created, so there is
    // nothing to undo. An entry that fails over a bad field is not recorded, which leaves its type
    // and level free for a later one.
    if (byIdentity.count({type, level}) != 0) {
      report(label + ": a second entry for this type and level");
      continue;
    }
    engine::GameObject* object =
        engine::GameObject::Create(std::string(UpgradeTypeName(type)) + "_" + std::to_string(level));
    // Puts the description under the manager's object; false keeps its local placement instead of
    // its place in the world.
    object->transform()->SetParent(manager.transform(), false);
    UpgradeDescription* d = factory->second(*object);
    // Set here and not through applyField, which is why the loop below skips these two keys along
    // with "Class".
    d->UpgradeType = type;
    d->Level = level;
    PendingEntry p{d, label, {}, {}, {}};
    try {
      // The first bad value throws and ends the entry, so an entry with two of them reports just
      // one at a time.
      for (const auto& [key, value] : entry.items()) {
        if (key == "Class" || key == "UpgradeType" || key == "Level") continue;
        // The three references are only noted down here, as their targets may not have been read
        // yet.
        if (key == "Requirement") {
          p.requirement = asString(value, "Requirement");
        } else if (key == "Requirement2") {
          p.requirement2 = asString(value, "Requirement2");
        } else if (key == "ApplyRadiusOffsetIfVisible") {
          p.radiusOffsetIf = asString(value, "ApplyRadiusOffsetIfVisible");
        } else if (key == "Icon") {
          d->Icon = loadIcon(asString(value, "Icon"));
          // An icon that was asked for and not found is worth a warning, but the entry stays with
          // a null icon.
          if (!d->Icon) engine::Debug::LogWarning("{}: {}: no icon \"{}\"", source, label, value.dump());
        } else if (!applyField(*d, key, value)) {
          engine::Debug::LogWarning("{}: {}: \"{}\" is not a field of {}", source, label, key, className);
        }
      }
      // Without an "Icon" key the type's name is tried, so all levels of a type share one picture.
      // If that finds nothing, the icon stays null without a warning.
      if (!entry.contains("Icon")) d->Icon = loadIcon(std::string(UpgradeTypeName(type)));
    } catch (const EntryError& e) {
      report(label + ": " + e.what());
      // The object already hangs under the manager, so it has to go at once, or a half-filled
      // description would remain there.
      engine::DestroyImmediate(object);
      continue;
    }
    // The size before the push is the position the entry is about to get: with two entries stored,
    // the third is recorded as 2.
    byIdentity[{type, level}] = pending.size();
    pending.push_back(std::move(p));
  }

  // Requirements name entries that loaded; an entry whose requirement does
  // not leaves too (and so may the entries that need it).
  auto resolve = [&](const std::string& text, engine::Ref<UpgradeDescription>& into) {
    // No reference given counts as resolved and leaves the field as it is.
    if (text.empty()) return true;
    UpgradeTypeAndLevel ref;
    if (!parseReference(text, ref)) return false;
    const auto found = byIdentity.find({ref.UpgradeType, ref.Level});
    // A dropped entry is still found in the map, but its description is null, so whatever refers
    // to it fails as well.
    if (found == byIdentity.end() || !pending[found->second].description) return false;
    into = pending[found->second].description;
    return true;
  };
  // Dropping one entry can break another that was already passed, so the passes repeat until one
  // drops nothing. Say A needs B, and B needs a C that does not exist: the first pass accepts A
  // and drops B, the second drops A, the third changes nothing. Each repeat follows at least one
  // drop, so the loop ends.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (PendingEntry& p : pending) {
      if (!p.description) continue;
      UpgradeDescription* d = p.description.get();
      const char* which = nullptr;
      // Tried in this order, and the first failure is the only one reported for the entry. Later
      // passes resolve the survivors again, which writes the same links.
      if (!resolve(p.requirement, d->Requirement))
        which = "Requirement";
      else if (!resolve(p.requirement2, d->Requirement2))
        which = "Requirement2";
      else if (!resolve(p.radiusOffsetIf, d->ApplyRadiusOffsetIfVisible))
        which = "ApplyRadiusOffsetIfVisible";
      if (which == nullptr) continue;
      const std::string& text = std::string(which) == "Requirement"    ? p.requirement
                                : std::string(which) == "Requirement2" ? p.requirement2
                                                                       : p.radiusOffsetIf;
      report(p.label + ": " + which + " \"" + text + "\" names no upgrade");
      // The object is reached through the description, so it is destroyed before the reference is
      // cleared.
      engine::DestroyImmediate(d->gameObject());
      p.description = nullptr;
      dropped = true;
    }
  }
  // The old list is replaced only now, with the survivors in file order.
  manager.UpgradeDescriptions.clear();
  for (const PendingEntry& p : pending)
    if (p.description) manager.UpgradeDescriptions.push_back(p.description);

  // Start upgrades and drop groups.
  setting("PlayerStartUpgrades",
          [&](const Json& v) { manager.PlayerStartUpgrades = parseTypeAndLevelList(v, "PlayerStartUpgrades"); });
  // Must run after the descriptions are stored, because each group's upgrades are looked up
  // through the manager. The start upgrades above get no such lookup; there only the type and the
  // form of the level are checked.
  setting("LastBotStandingUpgradeDrops", [&](const Json& v) {
    if (!v.is_array()) throw EntryError("\"LastBotStandingUpgradeDrops\" must be a list");
    // Cleared after the list check, so a value that is no list leaves the earlier groups in place.
    manager.LastBotStandingUpgradeDrops.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const Json& g = v[i];
      // An inner handler per group, so that one bad group is reported by its number and the others
      // are still added.
      try {
        if (!g.is_object()) throw EntryError("must be an object");
        UpgradeTypeAndLevelList group;
        if (g.contains("Description")) group.Description = asString(g["Description"], "Description");
        if (g.contains("Upgrades")) group.Upgrades = parseTypeAndLevelList(g["Upgrades"], "Upgrades");
        if (g.contains("MaxSpawnCount")) group.MaxSpawnCount = asInt(g["MaxSpawnCount"], "MaxSpawnCount");
        if (g.contains("IsPowerUpgrade")) group.IsPowerUpgrade = asBool(g["IsPowerUpgrade"], "IsPowerUpgrade");
        if (g.contains("IsFinalUpgrade")) group.IsFinalUpgrade = asBool(g["IsFinalUpgrade"], "IsFinalUpgrade");
        for (const UpgradeTypeAndLevel& e : group.Upgrades)
          if (manager.GetUpgrade(e.UpgradeType, e.Level) == nullptr)
            throw EntryError(std::string(UpgradeTypeName(e.UpgradeType)) + " level " + std::to_string(e.Level) +
                             " names no upgrade");
        // Reached only when the whole group has been read and its upgrades found, so no partly
        // read group gets in.
        manager.LastBotStandingUpgradeDrops.push_back(std::move(group));
      } catch (const EntryError& e) {
        report("drop group " + std::to_string(i) + ": " + e.what());
      }
    }
  });
  return true;
}
