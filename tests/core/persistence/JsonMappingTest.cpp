/*
 * Pins down how records turn into JSON text and back, by comparing exact text, exact values and
 * the messages of JsonReadError. Small record types are first described to the mapping, then each
 * test sends them or raw text through JsonMapping. Two reading paths recur: one goes through a
 * JsonDocument and the other builds an OrderedJson tree with Parse, and many tests demand the same
 * value or the same error from both. Where a test names the expected result itself, it fixes
 * behaviour that agreement between the two paths would not prove.
 */
#include "core/persistence/JsonMapping.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/persistence/JsonCustomSettings.h"

namespace {

// The values are not consecutive, so a written 5 shows that Hard's value was used and not its
// position in the list of names.
enum class Difficulty { Easy = 0, Hard = 5 };

struct Settings {
  int Volume = 7;
};

// Holds one member of each kind the mapping has to handle: number, string, list, map with enum
// keys, enum, pointer, vector, colour and a property. Most defaults differ from zero, so a member
// the text left out can be told from one that was cleared.
struct Record {
  int CurentLevelID = 3;  // the misspelling is part of the stored format
  std::string Name = "fresh";
  std::vector<int> Scores;
  std::map<Difficulty, int> Wins;
  Difficulty Mode = Difficulty::Easy;
  std::shared_ptr<Settings> Options;
  engine::Vector3 Spawn{1.0f, 2.0f, 3.0f};
  engine::Color Tint{1.0f, 1.0f, 1.0f, 1.0f};

  int GetLives() const { return lives; }
  // Counts its calls, so a test can tell a load that goes through the property from one that
  // writes the value directly.
  void SetLives(int value) {
    lives = value;
    ++setterCalls;
  }
  // Not listed in the traits below, so it is absent from the text and a record that was just read
  // starts from 0.
  int setterCalls = 0;

 private:
  // Private, so the mapping reaches it only through the getter and setter pair.
  int lives = 1;
};

// The virtual destructor makes the type polymorphic, which the dynamic_cast checks on pointers to
// Shape need. Size is a float, so this type also serves the tests of single-precision range.
struct Shape {
  virtual ~Shape() = default;
  float Size = 1.0f;
};

// The wide counterpart of Shape: a double and a 64-bit integer. Value starts at 1.0, so reading
// 0.0 from a tiny number proves the member was really written.
struct Measure {
  double Value = 1.0;
  long long Count = 0;
};

struct Box : Shape {
  int Corners = 8;
};

// Has a base pointer both as a direct member and inside a list, the two places where a tag may
// choose a derived type.
struct Holder {
  std::shared_ptr<Shape> Item;
  std::vector<std::shared_ptr<Shape>> Items;
};

// Does not derive from Shape, so its tag can name a registered type and still be wrong for a
// Holder's Item.
struct Unrelated {
  int X = 0;
};

}  // namespace

VORNAK_JSON_RECORD(Settings, Volume)
VORNAK_JSON_ENUM_NAMES(Difficulty, Easy, Hard)
VORNAK_JSON_RECORD(Shape, Size)
VORNAK_JSON_RECORD(Measure, Value, Count)
VORNAK_JSON_DERIVED_RECORD(Box, Shape, Corners)
VORNAK_JSON_RECORD(Holder, Item, Items)
VORNAK_JSON_RECORD(Unrelated, X)

template <>
struct JsonRecordTraits<Record> {
  // The traits are written out because Lives goes through a getter and setter. The name is the
  // first part of the type tag, so a typed Record starts with "Record, Vornak".
  static constexpr std::string_view name = "Record";
  template <class V>
  static void members(V& v) {
    // The order of these calls is the order of the members in the text, and the strings are the
    // stored keys. Moving a line or correcting a key changes the format and breaks the exact
    // comparison in the first test.
    v.field("CurentLevelID", &Record::CurentLevelID);
    v.field("Name", &Record::Name);
    v.field("Scores", &Record::Scores);
    v.field("Wins", &Record::Wins);
    v.field("Mode", &Record::Mode);
    v.field("Options", &Record::Options);
    v.field("Spawn", &Record::Spawn);
    v.field("Tint", &Record::Tint);
    // Writing takes the value from GetLives and loading hands it to SetLives.
    v.property("Lives", &Record::GetLives, &Record::SetLives);
  }
};

class JsonMappingTest : public ::testing::Test {
 protected:
  // Runs before each test, not once for the program, so applying the converters has to bear being
  // repeated.
  void SetUp() override { RuntimeJsonSettings::ApplyCustomConverters(); }
};

TEST_F(JsonMappingTest, UntypedWritesMembersInOrderWithEnumsAsNumbersAndEnumKeysAsNames) {
  Record r;
  r.Scores = {1, 2};
  // Hard is used here as a key and below as a value: the key comes out as "Hard", the value as 5.
  r.Wins[Difficulty::Hard] = 4;
  r.Mode = Difficulty::Hard;
  const std::string text = JsonMapping::Serialize(r, JsonSettings::Untyped());
  // Comparing the whole text also fixes that whole floats keep their ".0" and that an empty
  // pointer is written as null.
  EXPECT_EQ(text,
            "{\"CurentLevelID\":3,\"Name\":\"fresh\",\"Scores\":[1,2],\"Wins\":{\"Hard\":4},\"Mode\":5,"
            "\"Options\":null,\"Spawn\":{\"x\":1.0,\"y\":2.0,\"z\":3.0},"
            "\"Tint\":{\"r\":1.0,\"g\":1.0,\"b\":1.0,\"a\":1.0},\"Lives\":1}");
  const Record back = JsonMapping::Deserialize<Record>(text, JsonSettings::Untyped());
  EXPECT_EQ(back.Wins.at(Difficulty::Hard), 4);
  EXPECT_EQ(back.Mode, Difficulty::Hard);
  EXPECT_EQ(back.setterCalls, 1);  // the property setter ran on load
}

TEST_F(JsonMappingTest, TypedRoundTripTagsObjectsAndLists) {
  Record r;
  r.Scores = {9};
  r.Options = std::make_shared<Settings>();
  r.Options->Volume = 2;
  // Neither 0.1f nor 1e-7f has an exact short decimal form, so they come back equal only if enough
  // digits are written and the reading rounds correctly. -7.25f is exact in binary and serves as
  // the plain case.
  r.Spawn = {0.1f, -7.25f, 1e-7f};
  const std::string text = JsonMapping::Serialize(r, JsonSettings::Typed());
  const OrderedJson tree = OrderedJson::parse(text);
  // OrderedJson keeps the order of the text, so begin() is the first key written; a tree that
  // sorted its keys could not show this.
  EXPECT_EQ(tree.begin().key(), "$type");
  EXPECT_EQ(tree["$type"], "Record, Vornak");
  // With tags a list becomes an object, and its elements move under "$values" beside the list's
  // own tag.
  EXPECT_EQ(tree["Scores"]["$values"], OrderedJson::array({9}));
  EXPECT_EQ(tree["Options"]["$type"], "Settings, Vornak");

  const Record back = JsonMapping::Deserialize<Record>(text, JsonSettings::Typed());
  EXPECT_EQ(back.Scores, std::vector<int>{9});
  ASSERT_NE(back.Options, nullptr);
  EXPECT_EQ(back.Options->Volume, 2);
  EXPECT_EQ(back.Spawn.x, 0.1f);  // exact, not approximately
  EXPECT_EQ(back.Spawn.y, -7.25f);
  EXPECT_EQ(back.Spawn.z, 1e-7f);
  // An untyped read accepts the tagged form too.
  EXPECT_EQ(JsonMapping::Deserialize<Record>(text, JsonSettings::Untyped()).Scores, std::vector<int>{9});
}

TEST_F(JsonMappingTest, MissingMembersKeepConstructorValuesAndUnknownOnesAreIgnored) {
  // The unknown member holds a list, so the reader has to skip a whole nested value and not just a
  // single token.
  const Record back =
      JsonMapping::Deserialize<Record>("{\"Name\":\"x\",\"NoSuchMember\":[1,2,3]}", JsonSettings::Untyped());
  EXPECT_EQ(back.Name, "x");
  EXPECT_EQ(back.CurentLevelID, 3);
  EXPECT_EQ(back.GetLives(), 1);
  // Zero calls show that a missing property leaves the setter alone; it is not called with a
  // default value.
  EXPECT_EQ(back.setterCalls, 0);
}

// A number of hundreds of digits (a fuzzer's find) broke the reader's
// full-precision conversion; such a text is read at normal precision.
TEST_F(JsonMappingTest, ANumberOfHundredsOfDigitsIsReadNotCrashedOn) {
  // The first text is 5e-441, far below the smallest double, and must read as zero. The second is
  // 1e400, above the largest double, and must be refused.
  const std::string tiny = "0." + std::string(440, '0') + "5";
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_TRUE(JsonMapping::ContainsOverlongDigitRun(tiny));
  // The longest run here has 18 digits, in 0.123456789012345678, and does not count as overlong.
  // Ordinary files must stay on this side of the check.
  EXPECT_FALSE(JsonMapping::ContainsOverlongDigitRun(
      "{\"Size\":0.123456789012345678,\"b\":[1e-30,2.5E+07,3.4028234663852886e+38]}"));
  EXPECT_TRUE(JsonMapping::ContainsOverlongDigitRun("[6600000000678099e-0000073707301668406]"));
  EXPECT_TRUE(JsonMapping::ContainsOverlongDigitRun("[7460333600000000000.00000000000678099e-0000360]"));
  // The long run of digits is in the exponent: it asks for ten to the power of minus
  // 73707301668406, so the nearest value is zero.
  EXPECT_FLOAT_EQ(
      JsonMapping::Deserialize<Shape>("{\"Size\":6600000000678099e-0000073707301668406}", JsonSettings::Untyped()).Size,
      0.0f);
  EXPECT_FLOAT_EQ(JsonMapping::Deserialize<Shape>("{\"Size\":" + tiny + "}", JsonSettings::Untyped()).Size, 0.0f);
  EXPECT_THROW(JsonMapping::Deserialize<Shape>("{\"Size\":" + huge + "}", JsonSettings::Untyped()), JsonReadError)
      << "beyond a double: a clear error";
  EXPECT_FLOAT_EQ(JsonMapping::Deserialize<Shape>("{\"Size\":2.5}", JsonSettings::Untyped()).Size, 2.5f);
}

// Numbers at a double's edges: read to the nearest value, zero when too small
// to be told from it, a clear error when too large; integers stay exact.
TEST_F(JsonMappingTest, NumbersAtTheEdgesOfADoubleAreReadOrRefused) {
  // In 0.1e309 the exponent alone is beyond a double's range but the value, 1e308, is not, so
  // range has to be judged on the whole number. The thirty-digit integer fits no 64-bit type and
  // is read as the nearest double.
  const struct {
    const char* number;
    double value;
  } read[] = {
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"0.1e309", 1e308},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"2.2250738585072014e-308", 2.2250738585072014e-308},
      {"-1e-400", 0.0},
      {"0.30000000000000004", 0.30000000000000004},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& c : read) {
    const std::string text = std::string("{\"Value\":") + c.number + "}";
    // Minus zero equals zero in this comparison, so the row for -1e-400 checks the size of the
    // result and not its sign.
    EXPECT_EQ(JsonMapping::Deserialize<Measure>(text, JsonSettings::Untyped()).Value, c.value) << c.number;
  }
  // The largest double is about 1.798e308. 9.9e308 passes it with an exponent that is itself
  // allowed, so checking the exponent alone would let it through.
  for (const char* number : {"9.9e308", "1e309", "-2e308"}) {
    try {
      JsonMapping::Deserialize<Measure>(std::string("{\"Value\":") + number + "}", JsonSettings::Untyped());
      ADD_FAILURE() << number << " was read";
    } catch (const JsonReadError& error) {
      // Looking for the word "double" tells the range error from other read errors, which share
      // the same exception type.
      EXPECT_NE(std::string(error.what()).find("double"), std::string::npos) << error.what();
    }
    // The tree path has no member type to convert to, yet it must refuse the same numbers.
    EXPECT_THROW(JsonMapping::Parse(std::string("[") + number + "]"), JsonReadError) << number;
  }
  EXPECT_EQ(JsonMapping::Deserialize<Measure>(R"({"Count":-9223372036854775808})", JsonSettings::Untyped()).Count,
            std::numeric_limits<long long>::min());
  // This is 2 to the power of 53 plus 1, which a double cannot hold. A detour through double would
  // give 9007199254740992.
  EXPECT_EQ(JsonMapping::Deserialize<Measure>(R"({"Count":9007199254740993})", JsonSettings::Untyped()).Count,
            9007199254740993LL);
}

// A number beyond a single's range read into a float takes the range's end,
// from a document as from a tree (a level's -4e108 became infinite, was
// written as null and the level never read back), and writes and reads back.
TEST_F(JsonMappingTest, ANumberBeyondASinglesRangeReadsAsItsEndAndReadsBack) {
  // 3.4028235e38 lies just above the largest float, about 3.40282347e38 when rounded but
  // 3.4028234664e38 in full, so it takes the range's end, while -3.4028234e38 is inside and keeps
  // its own value. The unsigned 64-bit maximum arrives as an integer and not as a double, so that
  // conversion is covered as well.
  const struct {
    const char* number;
    float size;
  } cases[] = {
      {"-4.371139e108", std::numeric_limits<float>::lowest()}, {"1e300", std::numeric_limits<float>::max()},
      {"3.4028235e38", std::numeric_limits<float>::max()},     {"-3.4028234e38", -3.4028234e38f},
      {"18446744073709551615", 18446744073709551615.0f},       {"1e-60", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const std::string text = std::string("{\"Size\":") + c.number + "}";
    const Shape fromDocument = JsonMapping::Deserialize<Shape>(text, JsonSettings::Untyped());
    // Read fills an existing record, so this goes through the tree without Deserialize.
    Shape fromTree;
    jsonmap::Read(JsonMapping::Parse(text), fromTree, JsonSettings::Untyped());
    EXPECT_EQ(fromDocument.Size, c.size);
    EXPECT_EQ(fromTree.Size, c.size);
    const std::string written = JsonMapping::Serialize(fromDocument, JsonSettings::Untyped());
    EXPECT_EQ(JsonMapping::Deserialize<Shape>(written, JsonSettings::Untyped()).Size, c.size) << written;
  }
}

// Fields are looked up in the order they are written first; whatever the
// order, repeats (the last one counts), unknown and missing members, and
// names in another case (level texts), a record reads from a document as it
// reads from a tree.
TEST_F(JsonMappingTest, FieldsReadTheSameInAnyOrderFromADocumentAsFromATree) {
  // The first text follows the declared order, the second scrambles it, the third repeats names
  // after a row of unknown ones, and the fourth uses other case. Options and Tint are missing from
  // all four.
  const char* texts[] = {
      R"({"CurentLevelID":4,"Name":"a","Scores":[1],"Wins":{},"Mode":5,"Spawn":{"x":1,"y":2,"z":3},"Lives":2,"u1":0,"u2":0,"u3":0})",
      R"({"u1":0,"Lives":3,"Spawn":{"x":4,"y":5,"z":6},"Mode":0,"Wins":{},"Scores":[2,3],"Name":"b","CurentLevelID":7,"u2":1})",
      R"({"Name":"first","CurentLevelID":1,"u1":0,"u2":0,"u3":0,"u4":0,"u5":0,"u6":0,"Name":"last","CurentLevelID":9})",
      R"({"name":"lower","curentlevelid":6,"LIVES":4,"u1":0,"u2":0,"u3":0,"u4":0,"u5":0,"u6":0,"u7":0})",
  };
  for (const JsonSettings& settings : {JsonSettings::Untyped(), JsonSettings::LevelText()}) {
    JsonSettings untyped = settings;
    // Only the tag handling is switched off. The other rules of LevelText stay, so the second
    // round still matches names ignoring case.
    untyped.typed = false;
    for (const char* text : texts) {
      SCOPED_TRACE(text);
      const Record fromDocument = JsonMapping::Deserialize<Record>(text, untyped);
      Record fromTree;
      jsonmap::Read(JsonMapping::Parse(text), fromTree, untyped);
      EXPECT_EQ(fromDocument.CurentLevelID, fromTree.CurentLevelID);
      EXPECT_EQ(fromDocument.Name, fromTree.Name);
      EXPECT_EQ(fromDocument.Scores, fromTree.Scores);
      EXPECT_EQ(fromDocument.Mode, fromTree.Mode);
      EXPECT_EQ(fromDocument.Spawn.x, fromTree.Spawn.x);
      EXPECT_EQ(fromDocument.GetLives(), fromTree.GetLives());
    }
  }
  // The loop shows only that both paths agree. These checks name the right answer: the last repeat
  // counts, and a level text finds Name under "name".
  EXPECT_EQ(JsonMapping::Deserialize<Record>(texts[2], JsonSettings::Untyped()).Name, "last");
  JsonSettings level = JsonSettings::LevelText();
  level.typed = false;
  EXPECT_EQ(JsonMapping::Deserialize<Record>(texts[3], level).Name, "lower");
}

// Every number a document holds is the nearest double to its text (as the
// standard library reads it), integers are whole and of the same kind, for
// the shortest texts of floats and doubles as our writers give them, full
// 17-digit texts, exponents at both ends, and texts one digit past 19.
TEST_F(JsonMappingTest, EveryNumberReadsAsTheStandardLibraryReadsIt) {
  // The fixed seed gives the same sequence of bits on each run, so a failing number can be met
  // again.
  std::mt19937_64 random(11);
  // Many of these stand in pairs on both sides of a limit: 9223372036854775807 and the next
  // integer at the signed 64-bit limit, 18446744073709551615 and the next at the unsigned one.
  std::vector<std::string> numbers = {"0",
                                      "-0",
                                      "0.0",
                                      "-0.0",
                                      "1e22",
                                      "1e23",
                                      "-1e-22",
                                      "9007199254740992.5",
                                      "9007199254740993.0",
                                      "123456789012345678.9",
                                      "1234567890123456789.5",
                                      "0.1234567890123456789",
                                      "0.00000000000000000000000001",
                                      "5e-324",
                                      "9223372036854775807",
                                      "9223372036854775808",
                                      "-9223372036854775808",
                                      "-9223372036854775809",
                                      "18446744073709551615",
                                      "18446744073709551616",
                                      "1E+2",
                                      "1e-0",
                                      "3.4028234663852886e+38",
                                      "1.17549435e-38"};
  char text[64];
  for (int i = 0; i < 20000; ++i) {
    // Random bits taken as a double spread over every exponent, which values drawn evenly from a
    // range would not do.
    const std::uint64_t bits = random();
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    // NaN differs from itself, and infinity minus infinity is NaN and so not 0.0; only finite
    // values pass both tests.
    if (d != d || d - d != 0.0) continue;  // no NaN nor infinity in JSON
    float f = 0.0f;
    const auto fbits = static_cast<std::uint32_t>(bits);
    std::memcpy(&f, &fbits, sizeof f);
    numbers.emplace_back(text, std::to_chars(text, text + sizeof text, d).ptr);
    // Seventeen significant digits are enough to identify any double, and they are often more than
    // the shortest form needs, so the reader meets both lengths.
    numbers.emplace_back(text, std::to_chars(text, text + sizeof text, d, std::chars_format::general, 17).ptr);
    if (f == f && f - f == 0.0f) numbers.emplace_back(text, std::to_chars(text, text + sizeof text, f).ptr);
    // Random bits seldom give numbers of everyday size, so these are drawn separately.
    const double placed = std::uniform_real_distribution<double>(-1000.0, 1000.0)(random);
    numbers.emplace_back(text, std::to_chars(text, text + sizeof text, static_cast<float>(placed)).ptr);
    numbers.emplace_back(std::to_string(static_cast<std::int64_t>(bits)));
  }
  std::string array = "[";
  for (const std::string& number : numbers) array += number + ",";
  // Each number was followed by a comma; the last one is overwritten to close the array.
  array.back() = ']';
  JsonDocument document;
  JsonMapping::ParseInto(array, document);
  // Fatal if it fails, because the loop below pairs text and value by position.
  ASSERT_EQ(document.Root().size(), numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::string& number = numbers[i];
    // Goes to the rapidjson value itself, since the kind of number matters here and not only its
    // value.
    const rapidjson::Value& read = document.document()[static_cast<rapidjson::SizeType>(i)];
    const char* end = number.data() + number.size();
    const bool integral = number.find_first_of(".eE") == std::string::npos;
    // Whole when the standard library reads all of it without going out of range.
    const auto whollyRead = [end](std::from_chars_result result) {
      // Both conditions are needed: from_chars reports success on a prefix too, and reports a
      // range error even when it has consumed every digit.
      return result.ec == std::errc() && result.ptr == end;
    };
    std::int64_t signedWhole = 0;
    std::uint64_t whole = 0;
    // "-0" has no point or exponent and so belongs here: it must be the integer 0 and not the
    // double -0.0.
    if (integral && number[0] == '-' && whollyRead(std::from_chars(number.data(), end, signedWhole))) {
      ASSERT_TRUE(read.IsInt64() && !read.IsDouble()) << number;
      EXPECT_EQ(read.GetInt64(), signedWhole) << number;
    } else if (integral && number[0] != '-' && whollyRead(std::from_chars(number.data(), end, whole))) {
      ASSERT_TRUE(read.IsUint64() && !read.IsDouble()) << number;
      EXPECT_EQ(read.GetUint64(), whole) << number;
    } else {
      // Integers too large for 64 bits end up here with the fractions: 18446744073709551616 must
      // be a double.
      double nearest = 0.0;
      std::from_chars(number.data(), end, nearest);
      ASSERT_TRUE(read.IsDouble()) << number;
      const double value = read.GetDouble();
      // Comparing bytes separates -0.0 from 0.0, which == would treat as equal.
      EXPECT_EQ(std::memcmp(&value, &nearest, sizeof value), 0) << number << " read as " << value;
    }
  }
}

// A document parsed into again holds only the new text's values, whatever
// the last one held; a kept document is one per thread, and a read inside a
// read gets its own.
TEST_F(JsonMappingTest, ADocumentParsedIntoAgainHoldsOnlyTheNewText) {
  std::string large = "[";
  for (int i = 0; i < 20000; ++i) large += "{\"n\":" + std::to_string(i) + ",\"s\":\"t" + std::to_string(i) + "\"},";
  large.back() = ']';
  JsonDocument document;
  // Going from large to small exposes values left over from the last parse, and the second large
  // text tries the buffers again after the small one.
  for (const std::string& text : {large, std::string(R"({"a":[1.5,"x"]})"), large, std::string("null")}) {
    JsonMapping::ParseInto(text, document);
    EXPECT_EQ(JsonMapping::Parse(text).dump(), document.Root().ToTree().dump());
  }
  EXPECT_LT(document.KeptBytes(), 8u * large.size()) << "the buffers grow to the largest text, not by each parse";
  // A parse that fails part way must leave the document fit for the next one, which follows at
  // once.
  EXPECT_THROW(JsonMapping::ParseInto("[1,", document), JsonReadError);
  JsonMapping::ParseInto("[2]", document);
  EXPECT_EQ(document.Root()[0].get<int>(), 2);

  // Held while a second one is taken below, as happens when one read starts another.
  const KeptJsonDocument outer;
  const JsonDocument* first = &*outer;
  {
    const KeptJsonDocument inner;
    EXPECT_NE(&*inner, first);
    JsonMapping::ParseInto("[3]", *inner);
    // Parsed after the inner document was filled, so shared storage would show as a 4 where the
    // inner one should hold 3.
    JsonMapping::ParseInto("[4]", *outer);
    EXPECT_EQ(inner->Root()[0].get<int>(), 3);
  }
  // Checked after the inner document has gone out of scope: giving it up must not disturb the
  // outer one.
  EXPECT_EQ(outer->Root()[0].get<int>(), 4);
}

// Whitespace of every length and kind, between tokens and up to the end of
// the text, reads into a document as the tree parser reads it, and an error
// after it (or a text of whitespace alone) is told at the same place.
TEST_F(JsonMappingTest, WhitespaceRunsOfEveryLengthReadIntoADocumentAsIntoATree) {
  const std::string kinds = " \n\t\r";
  JsonDocument document;
  // Turns the outcome into text, so that two parsers can be compared by message, position
  // included.
  const auto errorOf = [](const auto& parse) {
    try {
      parse();
    } catch (const JsonReadError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  for (std::size_t n = 0; n <= 40; ++n) {
    std::string ws;
    // Steps through the four kinds from a start that moves with n. For n = 5 the indices are 1, 0,
    // 3, 2, 1: newline, space, carriage return, tab, newline. Newlines inside the run also test
    // the line count in error messages.
    for (std::size_t i = 0; i < n; ++i) ws += kinds[(i * 7 + n) % kinds.size()];
    const std::string text = ws + "{" + ws + "\"a\"" + ws + ":" + ws + "[1," + ws + "\"x\"" + ws + "]" + ws + "}" + ws;
    JsonMapping::ParseInto(text, document);
    EXPECT_EQ(document.Root().ToTree().dump(), JsonMapping::Parse(text).dump()) << n;
    // The three bad texts are content after the end, whitespace alone (empty when n is 0), and the
    // document without its closing brace. The last cuts off n whitespace bytes and the brace, then
    // puts the whitespace back.
    for (const std::string& bad : {text + "x", ws, text.substr(0, text.size() - n - 1) + ws}) {
      const std::string inPlace = errorOf([&] { JsonMapping::ParseInto(bad, document); });
      EXPECT_NE(inPlace, "no error") << n;
      EXPECT_EQ(inPlace, errorOf([&] { JsonMapping::Parse(bad); })) << n;
    }
  }
}

// Strings with escapes at every place before, inside and after a run of
// sixteen bytes, cut off or broken strings, and numbers on both sides of
// every form the reader takes whole or refuses read into a document (in
// place) as into a tree: the same values, or the same error at the same place.
TEST_F(JsonMappingTest, StringsAndNumbersReadIntoADocumentAsIntoATree) {
  std::vector<std::string> texts;
  // Moving the escape from position 0 to 40 takes it through two full blocks of sixteen bytes and
  // into a third, so it falls on each offset in a block.
  for (std::size_t n = 0; n <= 40; ++n) {
    const std::string run(n, 'a');
    texts.push_back("[\"" + run + "\\n" + std::string(40 - n, 'b') + "\",\"" + run + "\"]");
    texts.push_back("{\"" + run + "\\\"k\\u00e9" + run + "\":\"\\t" + run + "\\\\" + run + "\\/\"}");
    texts.push_back("[\"" + run);                  // cut off at the end of the text
    texts.push_back("[\"" + run + "\x01\"]");      // a control byte
    texts.push_back("[\"" + run + "\\x\"]");       // an unknown escape
    texts.push_back("[\"" + run + "\\ud800x\"]");  // half a surrogate pair
  }
  for (const char* number : {"0",
                             "-0",
                             "01",
                             "-01",
                             "00.5",
                             "1.",
                             "1.e5",
                             ".5",
                             "-",
                             "-a",
                             "+1",
                             "1.5.2",
                             "0x1",
                             "1e",
                             "1e+",
                             "1E5",
                             "1e-3",
                             "1.5e400",
                             "1e309",
                             "2e-400",
                             "-0.0",
                             "0.125",
                             "-12.75",
                             "123456789012345678",
                             "-123456789012345678",
                             "1234567890123456789",
                             "-1234567890123456789",
                             "123456789012345678.123456789012345678",
                             "0.00000000000000000000000000001",
                             "18446744073709551616",
                             "99999999999999999999999"}) {
    // The three shapes change what follows the number: a bracket, a comma or a brace, and finally
    // nothing, where the reader must stop at the end of the text.
    texts.push_back(std::string("[") + number + "]");
    texts.push_back(std::string("{\"n\":") + number + ",\"m\":" + number + "}");
    texts.push_back(number);
  }
  // The "error: " prefix keeps a message from being mistaken for a dumped value when the two
  // results are compared.
  const auto outcome = [](const auto& parse) {
    try {
      return parse();
    } catch (const JsonReadError& error) {
      return std::string("error: ") + error.what();
    }
  };
  JsonDocument document;
  for (const std::string& text : texts) {
    const std::string inPlace = outcome([&] {
      JsonMapping::ParseInto(text, document);
      return document.Root().ToTree().dump();
    });
    EXPECT_EQ(inPlace, outcome([&] { return JsonMapping::Parse(text).dump(); })) << text;
  }
}

TEST_F(JsonMappingTest, TypedReadResolvesDerivedTypesOnlyThroughTheRegistry) {
  // Has to come before the typed read, which finds the type for "Box, Vornak" in the registry.
  JsonMapping::Register<Box>();
  Holder h;
  h.Item = std::make_shared<Box>();
  static_cast<Box&>(*h.Item).Corners = 6;
  // A plain Shape beside the Box shows that the tag decides the type and that registering Box does
  // not change what a Shape reads as.
  h.Items.push_back(std::make_shared<Shape>());
  const std::string text = JsonMapping::Serialize(h, JsonSettings::Typed());
  const Holder back = JsonMapping::Deserialize<Holder>(text, JsonSettings::Typed());
  const auto* box = dynamic_cast<const Box*>(back.Item.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Corners, 6);
  ASSERT_EQ(back.Items.size(), 1u);
  EXPECT_EQ(dynamic_cast<const Box*>(back.Items[0].get()), nullptr);

  // The root tagged Box names a type that is registered but is not a Holder. The last row has an
  // empty list, so it is the list's tag that is refused and not an element.
  const struct {
    const char* text;
    const char* why;
  } bad[] = {
      {R"({"$type":"Holder, Vornak","Item":{"$type":"Evil, Vornak"}})", "unknown tag"},
      {R"({"$type":"Holder, Vornak","Item":{"$type":"Unrelated, Vornak","X":1}})", "tag of another type"},
      {R"({"$type":"Holder, Vornak","Item":{"$type":42}})", "non-string tag"},
      {R"({"$type":"Box, Vornak"})", "root of the wrong type"},
      {R"({"$type":"Holder, Vornak","Items":{"$type":"List<Int32>, Vornak","$values":[]}})", "wrong list tag"},
  };
  // Registered before the loop, so the Unrelated tag is a known one and has to be refused because
  // its type does not fit a Shape pointer.
  JsonMapping::Register<Unrelated>();
  for (const auto& c : bad) {
    EXPECT_THROW(JsonMapping::Deserialize<Holder>(c.text, JsonSettings::Typed()), JsonReadError) << c.why;
  }
}

TEST_F(JsonMappingTest, MalformedTextAndWrongKindsAreReadErrors) {
  // Some of these are valid JSON of the wrong kind: a list for a record, or an enum name that is
  // not in the table. Null is refused for Spawn, though it is accepted for Options, which is a
  // pointer.
  const char* bad[] = {"{",
                       "[1,2]",
                       R"({"Name": 5})",
                       R"({"Scores": "x"})",
                       R"({"Mode": "Medium"})",
                       R"({"Wins": {"Medium": 1}})",
                       R"({"Spawn": null})"};
  for (const char* text : bad) {
    EXPECT_THROW(JsonMapping::Deserialize<Record>(text, JsonSettings::Untyped()), JsonReadError) << text;
  }
}

// The reader builds the tree the tree library's own parser builds, number
// kinds included, so what is written back is byte for byte the same.
TEST_F(JsonMappingTest, TheReaderBuildsTheSameTreeAsTheTreeParser) {
  const char* texts[] = {
      R"({"b": 1, "a": [0, -0, 1.5, -2.25e-3, 1e21, 18446744073709551615, 18446744073709551616, -9223372036854775808]})",
      R"({"x": 0.1, "y": 3.0, "z": 100000000000000000000000.0, "w": 5e-324, "v": 2.2250738585072014e-308})",
      R"({"k": 1, "k": 2, "j": {"k": [true, false, null]}})",
      R"({"s": "tab\t \u00e9 \ud83d\ude00 \" \\ \/ \u0000 end", "é": "ü"})", R"([[], {}, [[[]]], {"": ""}])",
      // Containers side by side and inside each other at every depth, each filled after its inner ones close.
      R"({"a": [{"x": 1, "x": [2]}, {"y": [2, {"z": 3}, [4, [5]]]}, []], "b": {"c": {}, "d": {"e": [6]}}, "f": [[1], [2, 3]], "g": 7})",
      "  \n{\"spaced\" :\t[ 1 , 2 ]\r\n}  ", "17", "\"text\"", "null"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const OrderedJson ours = JsonMapping::Parse(text);
    const OrderedJson theirs = OrderedJson::parse(text);
    EXPECT_EQ(ours.dump(), theirs.dump());
    EXPECT_EQ(ours.dump(2), theirs.dump(2));
    // Equal dumps do not prove equal kinds, since 17 is written the same whether it is stored as
    // signed or unsigned.
    EXPECT_EQ(ours.type(), theirs.type());
    if (ours.is_object()) {
      for (const auto& [key, value] : theirs.items()) EXPECT_EQ(ours[key].type(), value.type()) << key;
    }
  }
  // A large object with a repeated key keeps the first place and the last value.
  std::string wide = "{";
  // k3 stands fourth with the value 3 and comes again at the end with 99, so the result has 99 in
  // fourth place.
  for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  wide += "\"k3\": 99}";
  EXPECT_EQ(JsonMapping::Parse(wide).dump(), OrderedJson::parse(wide).dump());
}

TEST_F(JsonMappingTest, MalformedDocumentsAreRefusedWithTheirPosition) {
  const std::string deep256 = std::string(256, '[') + std::string(256, ']');
  EXPECT_NO_THROW(JsonMapping::Parse(deep256));
  std::string deepObjects;
  // The 257 objects are not closed, so the depth limit must be reported on the way down, before
  // the reader finds that the text ends early.
  for (int i = 0; i < 257; ++i) deepObjects += "{\"a\":";
  // In the first text the N of NaN is the eleventh character, hence column 11. The text with a
  // zero byte is built with its length of 5; without it the string would stop at "{}" and be a
  // valid document.
  const struct {
    std::string text;
    const char* message;
  } refused[] = {
      {"{\"Value\": NaN}", "line 1, column 11"},
      {"{\n  \"Value\": [1, 2", "line 2"},
      {std::string(300, '[') + std::string(300, ']'), "nested deeper than 256 levels"},
      {deepObjects, "nested deeper than 256 levels"},
      {std::string("{}\0{}", 5), "content after the document"},
      {"{\"a\": \"\xff\"}", "line 1"},
      {"", "line 1, column 1"},
      {"{} {}", "line 1"},
      {"[1,]", "line 1"},
  };
  for (const auto& r : refused) {
    // Shortened because the nested texts run to hundreds of characters.
    SCOPED_TRACE(r.text.substr(0, 30));
    try {
      JsonMapping::Parse(r.text);
      ADD_FAILURE() << "accepted";
    } catch (const JsonReadError& e) {
      EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(JsonMappingTest, VectorConverterLeniencyAndColourStrictness) {
  // Vectors take keys in either case and numbers given as strings, spaces around them included: "
  // 1.5e2 " is read as 150.
  const engine::Vector3 v =
      JsonMapping::Deserialize<engine::Vector3>(R"({"X": 1, "y": " 1.5e2 ", "Z": "-2"})", JsonSettings::Untyped());
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.y, 150.0f);
  EXPECT_EQ(v.z, -2.0f);
  const engine::Vector2 w = JsonMapping::Deserialize<engine::Vector2>(R"({"x": 4, "Y": 5})", JsonSettings::Typed());
  EXPECT_EQ(w.y, 5.0f);

  // The messages are compared in full, so any change of wording in the vector converter has to be
  // made here too.
  const struct {
    const char* text;
    const char* message;
  } failures[] = {
      {"null", "Cannot convert null to Vector3."},
      {R"({"x":1,"y":2})", "Missing 'z' component for Vector3."},
      {R"({"x":1,"y":true,"z":3})", "Invalid 'y' component type for Vector3."},
      {R"({"x":1,"y":"abc","z":3})", "Invalid 'y' component type for Vector3."},
  };
  for (const auto& f : failures) {
    try {
      JsonMapping::Deserialize<engine::Vector3>(f.text, JsonSettings::Untyped());
      ADD_FAILURE() << f.text;
    } catch (const JsonReadError& e) {
      EXPECT_STREQ(e.what(), f.message);
    }
  }
  // A colour's keys must match in case, so "R" does not stand for "r". The read below shows that a
  // number given as a string is still accepted.
  EXPECT_THROW(JsonMapping::Deserialize<engine::Color>(R"({"R":1,"g":1,"b":1,"a":1})", JsonSettings::Untyped()),
               JsonReadError);
  const engine::Color c =
      JsonMapping::Deserialize<engine::Color>(R"({"r":"0.5","g":1,"b":0,"a":1})", JsonSettings::Untyped());
  EXPECT_EQ(c.r, 0.5f);
}

TEST_F(JsonMappingTest, IndentedAndCompactFormatting) {
  Settings s;
  EXPECT_EQ(JsonMapping::Serialize(s, JsonSettings::Untyped()), "{\"Volume\":7}");
  // Only the presence of a line break is checked, so the width of the indent is left open.
  EXPECT_NE(JsonMapping::Serialize(s, JsonSettings::Untyped(true)).find('\n'), std::string::npos);
}
