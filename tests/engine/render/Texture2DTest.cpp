/*
 * Exercises an in-memory image: pixel access, PNG and JPEG decoding, PNG encoding, and loading and
 * saving by path. Most tests start from the small image built by Checker and compare what comes
 * back with it. Bad inputs are written out by hand or made by editing an encoded image, with
 * SealChunk and FindSegment locating or repairing the bytes concerned. LoadImage reports failure
 * through its return value and an error string, and a refused image must leave the texture as it
 * was, while Load works from a path, returns null on failure and logs a warning.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/LogCapture.h"

using namespace engine;

namespace {
// Sets two opposite corners, bottom left and top right, in different colours and alphas. With
// unequal sides as well, a flipped row order, swapped dimensions or a lost alpha shows up in a
// comparison.
std::unique_ptr<Texture2D> Checker() {
  auto t = std::make_unique<Texture2D>(3, 2);
  t->SetPixel32(0, 0, Color32(255, 0, 0, 255));
  t->SetPixel32(2, 1, Color32(0, 0, 255, 128));
  return t;
}
}  // namespace

TEST(Texture2DTest, PixelsAreAddressedFromTheBottomLeftAndClampWhenRead) {
  auto checker = Checker();
  Texture2D& t = *checker;
  EXPECT_EQ(t.GetPixel32(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(t.GetPixel32(2, 1), Color32(0, 0, 255, 128));
  // Coordinates outside the image read the nearest edge pixel: (-5, -5) becomes (0, 0) and (9, 9)
  // becomes (2, 1).
  EXPECT_EQ(t.GetPixel32(-5, -5), Color32(255, 0, 0, 255));
  EXPECT_EQ(t.GetPixel32(9, 9), Color32(0, 0, 255, 128));
  t.SetPixel32(3, 0, Color32(1, 2, 3, 4));  // outside: ignored
  EXPECT_EQ(t.GetPixels32().size(), 6u);
  EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1));
  // A 3 x 2 image takes exactly six pixels, so five must be refused.
  const std::vector<Color32> wrong(5);
  EXPECT_THROW(t.SetPixels32(wrong), std::invalid_argument);
  EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
  EXPECT_THROW(Texture2D(Texture2D::kMaxSize + 1, 4), std::invalid_argument);
}

TEST(Texture2DTest, PngRoundTripKeepsEveryPixel) {
  auto checker = Checker();
  const Texture2D& source = *checker;
  const std::vector<std::uint8_t> png = source.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  // Starts at another size, so the 3 x 2 checked below must come from the decoded image.
  Texture2D back(1, 1);
  std::string error;
  ASSERT_TRUE(back.LoadImage(png, "round trip", error)) << error;
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.height(), 2);
  EXPECT_EQ(back.GetPixels32(), source.GetPixels32());
}

// Writes a chunk's checksum over its type and data, which start at `type`.
void SealChunk(std::vector<std::uint8_t>& png, std::size_t type, std::size_t length) {
  // The + 4 takes in the four type letters, which the chunk's length field does not count. The
  // inner call with a null buffer returns zlib's starting value.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + type, static_cast<uInt>(length + 4));
  // PNG stores the checksum with its highest byte first, so the shifts run 24, 16, 8, 0. For the
  // header below, the bytes land at 12 + 4 + 13 = 29 to 32.
  for (int i = 0; i < 4; ++i) png[type + 4 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

TEST(Texture2DTest, BadImagesGiveAnErrorNamingTheSourceAndChangeNothing) {
  // A PNG header that claims 100000 x 1 pixels, with a true checksum, so only
  // its size refuses it.
  std::vector<std::uint8_t> huge = {
      0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,   1,   0x86, 0xa0, 0,    0,   0,
      1,    8,   6,   0,   0,    0,    0,    0,    0, 0, 0, 0,  0,   0,   'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  // The type letters start at 12, after the 8-byte signature and the 4-byte length. The width
  // bytes 0, 1, 0x86, 0xa0 make 65536 + 34464 = 100000.
  SealChunk(huge, 12, 13);
  // A whole image with one byte of its pixel data changed.
  std::vector<std::uint8_t> damaged = Checker()->EncodeToPNG();
  // Counts back from the end: 12 bytes of the IEND chunk, 4 of the previous chunk's checksum, then
  // 2 into its data. That checksum is not resealed, so it no longer matches.
  damaged[damaged.size() - 12 - 4 - 2] ^= 0x5a;
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty.png", {}},
      {"garbage.png", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"huge.png", huge},
      {"damaged.png", damaged},
      {"cut short.png", std::vector<std::uint8_t>(huge.begin(), huge.begin() + 40)},
      // A short 16-bit PGM: the decoder's own reader of it reads past the end.
      {"short.pgm", {'P', '5', '5', '5', '5', '5', '\r', '5', '6', '5', '1', '\r', '5', '6', '4', 'P'}},
      {"bitmap.bmp", {'B', 'M', 0x3a, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}},
  };
  for (const auto& [name, bytes] : cases) {
    // A fresh image for each case, so a change made by one bad input cannot hide in the next.
    auto checker = Checker();
    Texture2D& t = *checker;
    std::string error;
    EXPECT_FALSE(t.LoadImage(bytes, name, error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
    if (std::string(name) == "huge.png") EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_EQ(t.width(), 3) << name;
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(255, 0, 0, 255)) << name;
  }
  // The capture has to exist before Load runs, since the warning is looked up in it afterwards.
  LogCapture capture(true);
  EXPECT_EQ(Texture2D::Load("/no/such/file.png"), nullptr);
  EXPECT_TRUE(capture.Contains(LogType::Warning, "/no/such/file.png"));
}

namespace {
std::vector<std::uint8_t> CheckerJpeg() {
  std::vector<std::uint8_t> rgb(16 * 8 * 3);
  // The cast wraps the ramp at 256, for example 37 * 7 = 259 becomes 3. JPEG is lossy, so the test
  // compares the decoded size and not these values.
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> jpeg;
  // The encoder may hand over its output in several pieces, so the callback appends to the vector
  // passed as its context.
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &jpeg, 16, 8, 3, rgb.data(), 80);
  return jpeg;
}

// Where the first segment with this marker starts (its 0xff), or 0.
std::size_t FindSegment(const std::vector<std::uint8_t>& jpeg, std::uint8_t marker) {
  // Starts past the two-byte start-of-image marker, so a real hit is never at 0 and 0 can mean not
  // found.
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xff && jpeg[i + 1] == marker) return i;
  return 0;
}
}  // namespace

TEST(Texture2DTest, JpegsLoadAndDamagedOnesAreRefusedBeforeDecoding) {
  const std::vector<std::uint8_t> good = CheckerJpeg();
  Texture2D texture(1, 1);
  std::string error;
  ASSERT_TRUE(texture.LoadImage(good, "good.jpg", error)) << error;
  EXPECT_EQ(texture.width(), 16);
  EXPECT_EQ(texture.height(), 8);

  // A Huffman table whose sixteen counts add up to far more than 256 codes.
  std::vector<std::uint8_t> tooManyCodes = good;
  const std::size_t table = FindSegment(tooManyCodes, 0xc4);
  ASSERT_NE(table, 0u);
  // The counts start 5 bytes in, after the marker (2), the segment length (2) and the table's
  // class and number (1). Sixteen counts of 255 claim 4080 codes.
  for (std::size_t i = 0; i < 16; ++i) tooManyCodes[table + 5 + i] = 0xff;
  // A scan decoding with Huffman tables 3, which no segment defines.
  std::vector<std::uint8_t> undefinedTable = good;
  const std::size_t scan = FindSegment(undefinedTable, 0xda);
  ASSERT_NE(scan, 0u);
  // Offset 6 follows the marker (2), length (2), component count (1) and first component id (1).
  // Its high half picks the DC table and its low half the AC table, so 0x33 asks for number 3 of
  // both.
  undefinedTable[scan + 6] = 0x33;
  // Drops the two-byte end-of-image marker.
  std::vector<std::uint8_t> noEnd(good.begin(), good.end() - 2);
  // Keeps the table's marker, length, number byte and three of its sixteen counts, so the declared
  // length runs past the end of the data.
  std::vector<std::uint8_t> segmentPastEnd(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(table) + 8);
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"too many codes.jpg", tooManyCodes},   {"undefined table.jpg", undefinedTable},    {"no end.jpg", noEnd},
      {"cut in a table.jpg", segmentPastEnd}, {"no frame.jpg", {0xff, 0xd8, 0xff, 0xd9}},
  };
  for (const auto& [name, bytes] : cases) {
    Texture2D t(3, 2);
    // The string is shared between cases, so an old message must not satisfy the search below.
    error.clear();
    EXPECT_FALSE(t.LoadImage(bytes, name, error)) << name;
    EXPECT_NE(error.find("damaged JPEG"), std::string::npos) << error;
    EXPECT_EQ(t.width(), 3) << name;
  }
}

TEST(Texture2DTest, SavedPngLoadsBack) {
  const std::string path = (std::filesystem::temp_directory_path() / "vornak-texture-test.png").string();
  auto checker = Checker();
  const Texture2D& source = *checker;
  std::string error;
  ASSERT_TRUE(source.SavePNG(path, error)) << error;
  auto loaded = Texture2D::Load(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetPixels32(), source.GetPixels32());
  std::filesystem::remove(path);
  EXPECT_FALSE(source.SavePNG("/no/such/folder/x.png", error));
  EXPECT_NE(error.find("/no/such/folder/x.png"), std::string::npos);
}
