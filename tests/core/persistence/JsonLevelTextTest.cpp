// The text rules that level, catalogue and editor-settings files turn on
// (JsonSettings::LevelText): shortest single-precision floats, keys matched
// exactly then ignoring case, "$type" a tag only as the first key.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/JsonCustomSettings.h"
#include "core/persistence/JsonMapping.h"

namespace {

struct Placed {
  float Size = 0.1f;
  float Whole = 3.0f;
  std::vector<float> Weights{0.2f, 1e-7f, 123456.79f, -2.5f, 1e20f};
  double Precise = 0.1;  // a double keeps its own form
  engine::Vector3 Position{0.1f, 0.2f, 0.3f};
  engine::Color Tint{0.7f, 1.0f, 0.0f, 0.33f};
};

struct Piece {
  virtual ~Piece() = default;
  std::string Name = "piece";
};

struct Wedge : Piece {
  int Steps = 2;
};

struct Layout {
  std::shared_ptr<Piece> Item;
  std::map<std::string, int> Counts;
  engine::Vector3 Position{};
};

}  // namespace

VORNAK_JSON_RECORD(Placed, Size, Whole, Weights, Precise, Position, Tint)
VORNAK_JSON_RECORD(Piece, Name)
VORNAK_JSON_DERIVED_RECORD(Wedge, Piece, Steps)
VORNAK_JSON_RECORD(Layout, Item, Counts, Position)

namespace {

class JsonLevelTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RuntimeJsonSettings::ApplyCustomConverters();
    JsonMapping::Register<Wedge>();
  }
};

TEST_F(JsonLevelTextTest, FloatsAreWrittenInTheirShortestSingleForm) {
  const JsonSettings level = JsonSettings::LevelText();
  const std::string text = JsonMapping::Serialize(Placed{}, level);
  EXPECT_EQ(text, R"({"$type":"Placed, Vornak","Size":0.1,"Whole":3.0,)"
                  R"("Weights":{"$type":"List<Single>, Vornak","$values":[0.2,1e-07,123456.79,-2.5,1e+20]},)"
                  R"("Precise":0.1,"Position":{"x":0.1,"y":0.2,"z":0.3},"Tint":{"r":0.7,"g":1.0,"b":0.0,"a":0.33}})");
  EXPECT_EQ(JsonMapping::SerializeViaTree(Placed{}, level), text);  // both writers agree
  EXPECT_EQ(JsonMapping::Serialize(Placed{}, JsonSettings::LevelText(true)),
            JsonMapping::SerializeViaTree(Placed{}, JsonSettings::LevelText(true)));

  // Written, read and written again: the same bytes and the same floats.
  const Placed back = JsonMapping::Deserialize<Placed>(text, level);
  EXPECT_EQ(JsonMapping::Serialize(back, level), text);
  EXPECT_EQ(back.Weights, Placed{}.Weights);
  EXPECT_EQ(back.Position.z, 0.3f);

  // Saves keep the widened form they have always had.
  EXPECT_NE(JsonMapping::Serialize(Placed{}, JsonSettings::Typed()).find("\"Size\":0.10000000149011612"),
            std::string::npos);
}

TEST_F(JsonLevelTextTest, KeysMatchExactlyFirstThenIgnoringCase) {
  const JsonSettings level = JsonSettings::LevelText();
  const Layout lower = JsonMapping::Deserialize<Layout>(R"({"position":{"x":1,"y":2,"z":3},"COUNTS":{"a":1}})", level);
  EXPECT_EQ(lower.Position.y, 2.0f);
  EXPECT_EQ(lower.Counts.at("a"), 1);
  // The exact name wins wherever it stands.
  const Layout both =
      JsonMapping::Deserialize<Layout>(R"({"position":{"x":1,"y":1,"z":1},"Position":{"x":5,"y":5,"z":5}})", level);
  EXPECT_EQ(both.Position.x, 5.0f);
  // Without the rule a key of another case is not the member.
  const Layout plain = JsonMapping::Deserialize<Layout>(R"({"position":{"x":1,"y":2,"z":3}})", JsonSettings::Typed());
  EXPECT_EQ(plain.Position.y, 0.0f);
}

TEST_F(JsonLevelTextTest, TypeIsATagOnlyAsTheFirstKey) {
  const JsonSettings level = JsonSettings::LevelText();
  const Layout first =
      JsonMapping::Deserialize<Layout>(R"({"Item":{"$type":"Wedge, Vornak","Name":"w","Steps":4}})", level);
  ASSERT_NE(dynamic_cast<const Wedge*>(first.Item.get()), nullptr);
  EXPECT_EQ(dynamic_cast<const Wedge&>(*first.Item).Steps, 4);

  // Later in the object it is an ordinary key: a record ignores it, a
  // dictionary keeps it as an entry, an unknown tag there is no failure.
  const Layout later = JsonMapping::Deserialize<Layout>(
      R"({"Item":{"Name":"w","$type":"Wedge, Vornak","Steps":4},"Counts":{"a":1,"$type":2}})", level);
  ASSERT_NE(later.Item, nullptr);
  EXPECT_EQ(dynamic_cast<const Wedge*>(later.Item.get()), nullptr);
  EXPECT_EQ(later.Item->Name, "w");
  EXPECT_EQ(later.Counts.at("$type"), 2);
  EXPECT_NO_THROW(JsonMapping::Deserialize<Layout>(R"({"Item":{"Name":"w","$type":"Evil, Vornak"}})", level));

  // Without the rule a tag anywhere is honoured (and an unknown one refused).
  const Layout anywhere =
      JsonMapping::Deserialize<Layout>(R"({"Item":{"Name":"w","$type":"Wedge, Vornak"}})", JsonSettings::Typed());
  EXPECT_NE(dynamic_cast<const Wedge*>(anywhere.Item.get()), nullptr);
  EXPECT_THROW(
      JsonMapping::Deserialize<Layout>(R"({"Item":{"Name":"w","$type":"Evil, Vornak"}})", JsonSettings::Typed()),
      JsonReadError);
}

}  // namespace
