#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/LogCapture.h"

using namespace engine;

namespace {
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
  EXPECT_EQ(t.GetPixel32(-5, -5), Color32(255, 0, 0, 255));
  EXPECT_EQ(t.GetPixel32(9, 9), Color32(0, 0, 255, 128));
  t.SetPixel32(3, 0, Color32(1, 2, 3, 4));  // outside: ignored
  EXPECT_EQ(t.GetPixels32().size(), 6u);
  EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1));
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
  Texture2D back(1, 1);
  std::string error;
  ASSERT_TRUE(back.LoadImage(png, "round trip", error)) << error;
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.height(), 2);
  EXPECT_EQ(back.GetPixels32(), source.GetPixels32());
}

// Writes a chunk's checksum over its type and data, which start at `type`.
void SealChunk(std::vector<std::uint8_t>& png, std::size_t type, std::size_t length) {
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + type, static_cast<uInt>(length + 4));
  for (int i = 0; i < 4; ++i) png[type + 4 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

TEST(Texture2DTest, BadImagesGiveAnErrorNamingTheSourceAndChangeNothing) {
  // A PNG header that claims 100000 x 1 pixels, with a true checksum, so only
  // its size refuses it.
  std::vector<std::uint8_t> huge = {
      0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,   1,   0x86, 0xa0, 0,    0,   0,
      1,    8,   6,   0,   0,    0,    0,    0,    0, 0, 0, 0,  0,   0,   'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  SealChunk(huge, 12, 13);
  // A whole image with one byte of its pixel data changed.
  std::vector<std::uint8_t> damaged = Checker()->EncodeToPNG();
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
    auto checker = Checker();
    Texture2D& t = *checker;
    std::string error;
    EXPECT_FALSE(t.LoadImage(bytes, name, error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
    if (std::string(name) == "huge.png") EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_EQ(t.width(), 3) << name;
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(255, 0, 0, 255)) << name;
  }
  LogCapture capture(true);
  EXPECT_EQ(Texture2D::Load("/no/such/file.png"), nullptr);
  EXPECT_TRUE(capture.Contains(LogType::Warning, "/no/such/file.png"));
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
