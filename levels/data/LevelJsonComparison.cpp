// Whether two level texts hold the same JSON: object keys in any order,
// arrays element by element, numbers by value; type tags are ordinary keys.
// Read with a fast reader, since it runs on every editor save.

#include <rapidjson/document.h>

#include <cstring>

#include "core/persistence/JsonMapping.h"
#include "levels/data/LevelEditorDataManager.h"

namespace {

bool sameValue(const rapidjson::Value& a, const rapidjson::Value& b) {
  if (a.IsNumber() && b.IsNumber()) {
    if (a.IsInt64() && b.IsInt64()) return a.GetInt64() == b.GetInt64();
    if (a.IsUint64() && b.IsUint64()) return a.GetUint64() == b.GetUint64();
    return a.GetDouble() == b.GetDouble();
  }
  if (a.GetType() != b.GetType()) return false;
  switch (a.GetType()) {
    case rapidjson::kNullType:
    case rapidjson::kTrueType:
    case rapidjson::kFalseType: return true;
    case rapidjson::kStringType:
      return a.GetStringLength() == b.GetStringLength() &&
             std::memcmp(a.GetString(), b.GetString(), a.GetStringLength()) == 0;
    case rapidjson::kArrayType: {
      if (a.Size() != b.Size()) return false;
      for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
        if (!sameValue(a[i], b[i])) return false;
      return true;
    }
    case rapidjson::kObjectType: {
      if (a.MemberCount() != b.MemberCount()) return false;
      for (auto member = a.MemberBegin(); member != a.MemberEnd(); ++member) {
        const auto other = b.FindMember(member->name);
        if (other == b.MemberEnd() || !sameValue(member->value, other->value)) return false;
      }
      return true;
    }
    case rapidjson::kNumberType: return false;
  }
  return false;
}

}  // namespace

bool LevelEditorDataManager::LevelJsonObjectsAreEqual(std::string_view first, std::string_view second) {
  // Read as the game reads a level: numbers to the nearest double, nesting
  // bounded; a text that does not read equals nothing.
  JsonDocument a;
  JsonDocument b;
  try {
    JsonMapping::ParseInto(first, a);
    JsonMapping::ParseInto(second, b);
  } catch (const JsonReadError&) {
    return false;
  }
  return sameValue(a.document(), b.document());
}
