/*
 * Compares two routes from value to JSON text: the direct one, JsonMapping::Serialize, against the
 * reference, JsonMapping::SerializeViaTree. Sample records and enums are declared first, then
 * described to the mapper through traits, and ExpectSameAsTree runs both routes over four
 * combinations of typed and indented output. Agreement can't reveal an error that both routes
 * share, so several tests also pin literal text. Others drive JsonTextWriter by hand or check how
 * writers behave when nested or used one after another.
 */
#include "core/persistence/JsonTextWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/persistence/JsonCustomSettings.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/SaveDataContainer.h"
#include "core/persistence/ValueConverters.h"
#include "core/persistence/records/HumanFactSet.h"

namespace {

enum class TextMode { Calm = 0, Wild = 3, Broken = -2 };
// Has no name table below, so it covers enums without registered names. The one-byte underlying
// type matters too: streamed as a character, Arm would come out as byte 2 and not as a number.
enum class TextSlot : std::uint8_t { Head = 1, Arm = 2 };
enum class TextAlias { First = 0, Second = 1 };  // both written as "Same"

struct TextLeaf {
  float Weight = 0.1f;
  std::string Label = "leaf";
};

// The virtual destructor makes the type polymorphic, so a pointer to TextBase can reveal at run
// time that it holds a TextDerived.
struct TextBase {
  virtual ~TextBase() = default;
  int Id = 1;
};

struct TextDerived : TextBase {
  std::vector<std::string> Tags{"a", "b"};
};

struct TextAll {
  bool Flag = true;
  int Small = -7;
  // The minimum has no positive counterpart in 64 bits: a digit loop that first negates the value
  // would overflow.
  std::int64_t Big = std::numeric_limits<std::int64_t>::min();
  std::uint64_t Huge = std::numeric_limits<std::uint64_t>::max();
  // Above 2147483647, so a detour through a signed 32-bit int would print a negative number.
  unsigned Count = 4000000000u;
  float Tenth = 0.1f;
  float Tiny = 1e-7f;
  float NegZero = -0.0f;
  float Large = 3.4028235e38f;
  // JSON has no number for NaN or infinity, so both routes have to agree on what stands in for
  // them.
  float NotANumber = std::numeric_limits<float>::quiet_NaN();
  float Infinite = std::numeric_limits<float>::infinity();
  double Precise = 0.1;
  double Whole = 2.0;
  std::string Text = "plain";
  TextMode Mode = TextMode::Broken;
  TextSlot Slot = TextSlot::Arm;
  std::vector<int> Empty;
  // Elements of vector<bool> are read through proxies, not bool references, so code that handles
  // elements generically meets a different type here.
  std::vector<bool> Bits{true, false};
  std::vector<std::vector<int>> Nested{{1, 2}, {}, {3}};
  std::array<int, 3> Fixed{1, 2, 3};
  // The value 9 matches no enumerator, which makes the third key one that the name table can't
  // supply.
  std::map<TextMode, int> ByMode{{TextMode::Calm, 1}, {TextMode::Wild, 2}, {static_cast<TextMode>(9), 3}};
  std::map<std::string, TextLeaf> ByName{{"one", {}}, {"two", {2.5f, "x"}}};
  // JSON keys are strings, so the integer keys have to be turned into text; the map hands them
  // over in numeric order, -1 before 10.
  std::map<int, float> ByNumber{{-1, 0.5f}, {10, 1e20f}};
  std::unordered_map<std::string, int> Loose{{"k", 1}};
  std::map<std::string, int> NoEntries;
  std::optional<int> Missing;
  std::optional<TextLeaf> Present = TextLeaf{};
  std::shared_ptr<TextLeaf> NoLeaf;
  std::shared_ptr<TextLeaf> Leaf = std::make_shared<TextLeaf>();
  std::shared_ptr<TextBase> Poly = std::make_shared<TextDerived>();
  std::unique_ptr<TextBase> Plain = std::make_unique<TextBase>();
  // One list holds a derived object, a null and a plain base object, so the element's own type has
  // to be considered per element and not once for the list.
  std::vector<std::shared_ptr<TextBase>> Mixed{std::make_shared<TextDerived>(), nullptr, std::make_shared<TextBase>()};
  engine::Vector3 Where{0.1f, -0.0f, 1e-7f};
  engine::Vector2 Flat{1.5f, -2.25f};
  engine::Color Tint{1.0f, 0.5f, 0.2f, 0.0f};
  TextLeaf Inner;
};

// Names that a tree folds into one entry.
struct TextRepeated {
  int A = 1;
  int B = 2;
};

struct TextTypeMember {
  std::string Kind = "mine";
};

}  // namespace

// The unnamed namespace is closed around this part because the trait templates are specialised at
// global scope; its types stay visible here, and it is reopened for the tests.
VORNAK_JSON_ENUM_NAMES(TextMode, Calm, Wild, Broken)
template <>
struct JsonEnumNames<TextAlias> {
  static constexpr std::array<std::pair<TextAlias, std::string_view>, 2> names{
      {{TextAlias::First, "Same"}, {TextAlias::Second, "Same"}}};
};
VORNAK_JSON_RECORD(TextLeaf, Weight, Label)
VORNAK_JSON_RECORD(TextBase, Id)
VORNAK_JSON_DERIVED_RECORD(TextDerived, TextBase, Tags)
VORNAK_JSON_RECORD(TextAll, Flag, Small, Big, Huge, Count, Tenth, Tiny, NegZero, Large, NotANumber, Infinite, Precise,
                   Whole, Text, Mode, Slot, Empty, Bits, Nested, Fixed, ByMode, ByName, ByNumber, Loose, NoEntries,
                   Missing, Present, NoLeaf, Leaf, Poly, Plain, Mixed, Where, Flat, Tint, Inner)

template <>
struct JsonRecordTraits<TextRepeated> {
  static constexpr std::string_view name = "TextRepeated";
  template <class V>
  static void members(V& v) {
    v.field("A", &TextRepeated::A);
    v.field("B", &TextRepeated::B);
    // Reports the key A a second time, now with B's value: the writer is offered A=1, B=2, A=2. A
    // tree keeps one entry per key, so text streamed member by member would differ by a duplicate
    // key.
    v.field("A", &TextRepeated::B);
  }
};

template <>
struct JsonRecordTraits<TextTypeMember> {
  static constexpr std::string_view name = "TextTypeMember";
  template <class V>
  static void members(V& v) {
    // The key differs from the C++ member name, so the traits are spelled out instead of using the
    // record macro, which is given member names only.
    v.field("$type", &TextTypeMember::Kind);
  }
};

namespace {

struct Form {
  const char* name;
  JsonSettings settings;
};

// Custom converters are applied before any settings are built, so all four forms are created after
// that step, even when a test runs on its own.
std::vector<Form> AllForms() {
  RuntimeJsonSettings::ApplyCustomConverters();
  return {{"typed compact", JsonSettings::Typed(false)},
          {"typed indented", JsonSettings::Typed(true)},
          {"untyped compact", JsonSettings::Untyped(false)},
          {"untyped indented", JsonSettings::Untyped(true)}};
}

// Makes four comparisons per value. The failure message carries both the value's description and
// the form's name, since the two texts alone don't tell which settings were in use.
template <class T>
void ExpectSameAsTree(const T& value, const std::string& what) {
  for (const Form& form : AllForms()) {
    EXPECT_EQ(JsonMapping::Serialize(value, form.settings), JsonMapping::SerializeViaTree(value, form.settings))
        << what << " (" << form.name << ")";
  }
}

TEST(JsonTextWriterTest, RecordsOfEveryKindPrintAsTheirTree) {
  ExpectSameAsTree(TextAll{}, "every member kind");
  ExpectSameAsTree(TextLeaf{}, "small record");
  ExpectSameAsTree(std::vector<TextLeaf>{}, "empty list");
  ExpectSameAsTree(std::vector<TextLeaf>(3), "list of records");
  ExpectSameAsTree(std::map<TextSlot, std::vector<float>>{{TextSlot::Head, {0.3f, -1e-30f}}}, "unnamed enum keys");
  ExpectSameAsTree(std::shared_ptr<TextBase>(), "null pointer");
  ExpectSameAsTree(std::optional<std::string>("x"), "top-level scalar");
}

TEST(JsonTextWriterTest, NumbersPrintInTheShortestRoundTripForm) {
  const std::vector<float> floats{0.1f,  1e-7f,       -0.0f,  0.0f,   1.0f,        100.0f,
                                  1e21f, 123456.789f, -3.75f, 1e-45f, 16777216.0f, std::numeric_limits<float>::max()};
  // std::to_string prints six decimals, so the labels of 1e-7f, 0.0f and 1e-45f all read "float
  // 0.000000"; the compared texts in the failure output tell them apart.
  for (const float f : floats) ExpectSameAsTree(std::vector<float>{f}, "float " + std::to_string(f));
  // 9007199254740993 is 2^53 + 1, which a double can't hold; it is stored as 9007199254740992.
  const std::vector<double> doubles{0.1, 1e-300, 5e-324, 1e300, -2.5, 9007199254740993.0};
  for (const double d : doubles) ExpectSameAsTree(std::vector<double>{d}, "double " + std::to_string(d));
  // Floats print with the shortest digits that identify the value after widening to double, hence
  // 0.10000000149011612 and not 0.1. Negative zero keeps its sign and its fraction.
  EXPECT_EQ(JsonMapping::Serialize(std::vector<float>{0.1f, -0.0f, 1e-7f}, JsonSettings::Untyped()),
            "[0.10000000149011612,-0.0,1.0000000116860974e-07]");
}

TEST(JsonTextWriterTest, StringsEscapeAsTheLibraryDoes) {
  // The text with a NUL is given its length, 4 + 1 + 7 = 12 bytes; built from the pointer alone it
  // would end after "nul ". The accented, currency and emoji characters take two, three and four
  // UTF-8 bytes.
  std::vector<std::string> texts{"",
                                 "quote \" and backslash \\",
                                 "\b\f\n\r\t",
                                 std::string("nul \0 inside", 12),
                                 "\x01\x1f\x7f",
                                 "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa4\x96",
                                 "/slash/"};
  for (const std::string& t : texts) {
    // The same text serves as key and as value, so escaping is checked in both positions.
    ExpectSameAsTree(std::map<std::string, std::string>{{t, t}}, "string '" + t + "'");
  }
  EXPECT_EQ(JsonMapping::Serialize(std::string("a\x01\"\n"), JsonSettings::Untyped()), "\"a\\u0001\\\"\\n\"");

  // A byte that needs care at every place of a long text (texts are scanned
  // several bytes at a time).
  for (const std::string special : {"\"", "\\", "\n", "\x1f", "\x7f", "\xc3\xa9"}) {
    // The special text moves from the first byte to behind 17 others, which crosses the 8 and 16
    // byte boundaries. At 17 the text is 17 a's, the special and 3 b's, so ordinary bytes still
    // follow it.
    for (std::size_t at = 0; at <= 17; ++at) {
      const std::string t = std::string(at, 'a') + special + std::string(20 - at, 'b');
      ExpectSameAsTree(std::map<std::string, std::string>{{t, t}}, "special at " + std::to_string(at));
    }
  }
}

TEST(JsonTextWriterTest, MalformedUtf8FailsAsTheTreeDoes) {
  // 0xC3 opens a two-byte UTF-8 sequence, and the string ends before its second byte.
  const std::string bad = "broken \xc3";
  EXPECT_THROW(JsonMapping::SerializeViaTree(bad, JsonSettings::Untyped()), nlohmann::json::type_error);
  EXPECT_THROW(JsonMapping::Serialize(bad, JsonSettings::Untyped()), nlohmann::json::type_error);
}

// In each of these values one key can occur twice or be named $type, so writing entries straight
// through could give text that differs from the tree's. The last case puts the merging record
// below the top level.
TEST(JsonTextWriterTest, ShapesATreeMergesStillMatchIt) {
  ExpectSameAsTree(TextRepeated{}, "repeated member name");
  ExpectSameAsTree(TextTypeMember{}, "member named $type");
  ExpectSameAsTree(std::map<std::string, int>{{"$type", 1}, {"z", 2}}, "dictionary key $type");
  ExpectSameAsTree(std::map<TextAlias, int>{{TextAlias::First, 1}, {TextAlias::Second, 2}}, "enum names shared");
  ExpectSameAsTree(std::vector<TextRepeated>(2), "merged record inside a list");
}

TEST(JsonTextWriterTest, AFullSaveContainerPrintsAsItsTree) {
  SaveDataContainer container;
  GameData run;
  run.CurentLevelID = "Level \"7\"";
  run.LevelIDsBeatenThisPlaythrough = {"Level1", "Level2"};
  run.PlayerUpgrades[UpgradeType::SwordUnlock] = 2;
  run.PlayerArmorParts.push_back(static_cast<MechBodyPartType>(3));
  MechBodyPartDamage damage;
  damage.BodyPartID = {"Arm", 2};
  damage.IsDamaged = true;
  damage.HiddenVoxels.push_back({1, 2, 3});
  run.PlayerBodyPartDamages.push_back(damage);
  container.SetGameData("StoryModeData", run);
  std::vector<HighScoreData> rows(2);
  // Only the first row is given a fact set; the second keeps its defaults, so the list mixes both
  // kinds of row.
  rows[0].HumanFacts = std::make_shared<HumanFactSet>();
  rows[0].HumanFacts->FirstName = "R\u00e9my";
  container.SetHighScoreData("EndlessHighScores", rows);
  ExpectSameAsTree(container, "save container");
  ExpectSameAsTree(run, "game data");
}

// A converter of another kind for vectors: its layout comes from the tree.
class ArrayVector3Converter final : public JsonValueConverter {
 public:
  bool CanConvert(std::type_index type) const override { return type == typeid(engine::Vector3); }
  // The cast relies on CanConvert, which accepts exactly engine::Vector3; a pointer to anything
  // else would be read as the wrong type.
  void Write(OrderedJson& out, const void* value) const override {
    const auto& v = *static_cast<const engine::Vector3*>(value);
    out = OrderedJson::array({v.x, v.y, v.z});
  }
  void Read(const OrderedJson&, void*) const override {}
};

TEST(JsonTextWriterTest, ForeignConvertersAreHonoured) {
  const ArrayVector3Converter converter;
  JsonSettings s = JsonSettings::Untyped();
  // The list takes the converter's address. The converter is declared before the settings, so it
  // is destroyed after them.
  s.converters = {&converter};
  const TextAll value;
  EXPECT_EQ(JsonMapping::Serialize(value, s), JsonMapping::SerializeViaTree(value, s));
  // Equality alone would also hold if both routes ignored the converter; finding the array form of
  // Where shows that it was used.
  EXPECT_NE(JsonMapping::Serialize(value, s).find("\"Where\":[0.10000000149011612,-0.0,"), std::string::npos);
}

TEST(JsonTextWriterTest, IndentedLayoutNestsTwoSpacesAndKeepsEmptyContainersShut) {
  // The caller names only structure and values. Commas, line breaks and indentation come from the
  // writer, which must hold back the break after an opening bracket until a first element arrives,
  // or the empty object and array would not print as {} and [].
  JsonTextWriter w(true);
  w.BeginObject();
  w.Key("a");
  w.BeginArray();
  w.Int(1);
  w.BeginObject();
  w.EndObject();
  w.EndArray();
  w.Key("b");
  w.BeginArray();
  w.EndArray();
  w.EndObject();
  EXPECT_EQ(w.Take(), "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": []\n}");
}

TEST(JsonTextWriterTest, ShortestFloatsOverTheWholeRangeMatchTheTreeWrittenOnceOrAgain) {
  // Bit patterns from every exponent (subnormals, the largest, both signs),
  // many sharing a remembered text's slot; written twice, the second time
  // with each text already known.
  std::vector<float> floats{0.1f,
                            -0.0f,
                            0.0f,
                            1e-7f,
                            16777216.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
  std::uint32_t bits = 12345u;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, and the fixed start value gives the same sequence on
    // every run. The multiplier is one above a multiple of four and the increment is odd, so no
    // pattern repeats within the 20000 steps.
    bits = bits * 1664525u + 1013904223u;
    float f = 0.0f;
    // Copying the bytes reinterprets the pattern without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) floats.push_back(f);
  }
  for (const JsonSettings& s : {JsonSettings::LevelText(), JsonSettings::LevelText(true)}) {
    const std::string tree = JsonMapping::SerializeViaTree(floats, s);
    EXPECT_EQ(JsonMapping::Serialize(floats, s), tree);
    EXPECT_EQ(JsonMapping::Serialize(floats, s), tree) << "written again";
  }
}

TEST(JsonTextWriterTest, AWriterInsideAWriterAndASmallTextAfterALargeOneComeOutWhole) {
  {
    JsonTextWriter outer(false);
    outer.BeginArray();
    outer.String("before");
    // Runs a complete serialisation while the outer array is still open. If both wrote into one
    // buffer, "before" would be lost or the inner text would land in the outer one.
    const std::string inner = JsonMapping::Serialize(std::vector<int>{1, 2}, JsonSettings::Untyped());
    outer.String(inner);
    outer.EndArray();
    EXPECT_EQ(outer.Take(), R"(["before","[1,2]"])");
    EXPECT_EQ(inner, "[1,2]");
  }

  const std::string large = JsonMapping::Serialize(std::vector<std::string>(20000, "words"), JsonSettings::Untyped());
  // Each element takes 7 characters with its quotes: 140000, plus 19999 commas and 2 brackets,
  // gives 160001.
  EXPECT_EQ(large.size(), 20000u * 8 + 1);
  const std::string small = JsonMapping::Serialize(std::vector<int>{7}, JsonSettings::Untyped());
  EXPECT_EQ(small, "[7]");
  // A result that had taken over the buffer of the large text would have a capacity of at least
  // 160001 here, whatever its length.
  EXPECT_LT(small.capacity(), 1024u) << "the thread's large buffer stays with the thread";
}

}  // namespace
