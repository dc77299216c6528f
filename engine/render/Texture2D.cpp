/*
 * Keeps an image as RGBA pixels in memory, bottom row first, and moves it between PNG or JPEG
 * data, the drawn frame and the GPU. Files store the top row first, so rows are flipped on the way
 * in and out. The pixel setters and ReadPixels change only the copy in memory; LoadImage and
 * Reinitialize also raise _version, which Bind compares with the version last uploaded. LoadImage
 * inspects the raw bytes before stb decodes them.
 */
#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Callers run this before touching any member, so a throw leaves an existing texture as it was.
void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize)
    throw std::invalid_argument(Format("texture size {}x{} is outside 1..{}", width, height, Texture2D::kMaxSize));
}

// stb's write callback, with `context` being the output vector. It appends, so the data may come
// in several pieces.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Rows top first, as image files keep them.
std::vector<std::uint8_t> FlipRows(int width, int height, const std::uint8_t* rgba) {
  // Four bytes a pixel, with no padding between rows. For height 3, output rows 0, 1 and 2 come
  // from input rows 2, 1 and 0.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba + static_cast<std::size_t>(height - 1 - y) * row, row,
                &flipped[static_cast<std::size_t>(y) * row]);
  return flipped;
}

}  // namespace

std::vector<std::uint8_t> EncodePNG(int width, int height, const std::uint8_t* rgba) {
  std::vector<std::uint8_t> png;
  // Tested before FlipRows, where a negative size cast to size_t would ask for an enormous buffer.
  if (width <= 0 || height <= 0) return png;
  const std::vector<std::uint8_t> rows = FlipRows(width, height, rgba);
  stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rows.data(), width * 4);
  return png;
}

bool WritePNG(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error) {
  const std::vector<std::uint8_t> rows = FlipRows(width, height, rgba);
  if (width <= 0 || height <= 0 || !stbi_write_png(path.c_str(), width, height, 4, rows.data(), width * 4)) {
    error = Format("cannot write the image \"{}\"", path);
    return false;
  }
  return true;
}

Texture2D::Texture2D(int width, int height) {
  CheckSize(width, height);
  _width = width;
  _height = height;
  _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
}

Texture2D::~Texture2D() {
  // The device may be gone before the texture, so its serial is checked before the pointer is
  // followed.
  if (_device && RenderDevice::IsLive(_deviceSerial)) _device->ReleaseTexture(_gpu);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // Reads outside the image return the nearest edge pixel, while SetPixel32 ignores writes outside
  // it.
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  // ReadPixels relies on this to cut off what falls outside the destination.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = color;
}

void Texture2D::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, static_cast<Color32>(color)); }

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(_pixels.size());
  for (const Color32& c : _pixels) out.push_back(static_cast<Color>(c));
  return out;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  // The count must match exactly, and is tested before the first pixel is overwritten.
  if (pixels.size() != _pixels.size())
    throw std::invalid_argument(
        Format("texture \"{}\": {} pixels for a {}x{} image", _name, pixels.size(), _width, _height));
  std::copy(pixels.begin(), pixels.end(), _pixels.begin());
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
  if (pixels.size() != _pixels.size())
    throw std::invalid_argument(
        Format("texture \"{}\": {} pixels for a {}x{} image", _name, pixels.size(), _width, _height));
  for (std::size_t i = 0; i < pixels.size(); ++i) _pixels[i] = static_cast<Color32>(pixels[i]);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives 1.5, an even blend
  // of columns 1 and 2.
  const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(_width) - 0.5f;
  const float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(_height) - 0.5f;
  // Floor, not a plain cast, because u = 0 gives -0.5 and must yield column -1. GetPixel is thus
  // asked for positions one step outside the image at either end.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  const Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::Lerp(a, b, ty);
}

void Texture2D::Reinitialize(int width, int height) {
  CheckSize(width, height);
  _width = width;
  _height = height;
  _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
  // Makes the next Bind upload the new size.
  ++_version;
}

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof(kPngSignature) &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

// The start marker plus the 0xff that opens the next one, where JpegSegmentsAreSound begins.
bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
  // Widened before shifting so that a high first byte does not reach an int's sign bit. Bytes 00
  // 00 01 02 give 258.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// A PNG is whole when it starts with its header chunk, every chunk up to its
// end chunk lies inside the bytes and each one's checksum matches. The decoder
// checks none of this, so a damaged file is refused here, as other PNG readers
// refuse it.
bool PngChunksAreWhole(std::span<const std::uint8_t> bytes, std::string& why) {
  std::size_t at = sizeof(kPngSignature);
  bool first = true;
  while (true) {
    // Length, type and checksum take 4 bytes each, so a chunk has at least 12. `at` never passes
    // the end, so the subtraction cannot wrap.
    if (bytes.size() - at < 12) {
      why = "it ends before its last chunk";
      return false;
    }
    const std::uint32_t length = ReadBigEndian32(bytes.data() + at);
    // Compared by subtraction so that a huge length cannot overflow: with 20 bytes left, at most 8
    // can be data.
    if (length > 0x7fffffffu || bytes.size() - at - 12 < length) {
      why = "a chunk runs past its end";
      return false;
    }
    const std::uint8_t* type = bytes.data() + at + 4;
    if (first && std::memcmp(type, "IHDR", 4) != 0) {
      why = "it does not start with its header";
      return false;
    }
    first = false;
    // The checksum covers type and data but not the length field, hence length + 4 bytes starting
    // at the type. The stored value follows directly after them.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
    if (crc != ReadBigEndian32(type + 4 + length)) {
      why = "a chunk's checksum does not match";
      return false;
    }
    // Reached only after the end chunk's own checksum has matched; bytes behind it are ignored.
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    // A first chunk with 13 data bytes moves `at` from 8 to 33.
    at += 12 + length;
  }
}

// A scan header names, per component, its DC and AC Huffman tables. A
// baseline scan decodes with both; a progressive one with the DC table when it
// starts at the DC coefficient and with the AC table otherwise.
bool ScanUsesDefinedTables(std::span<const std::uint8_t> scan, bool frame, bool progressive,
                           const bool (&defined)[2][4], std::string& why) {
  if (!frame) {
    why = "a scan comes before its frame header";
    return false;
  }
  const std::size_t components = scan.empty() ? 0 : scan[0];
  // One count byte, two bytes per component and three closing bytes: three components need at
  // least 10.
  if (components == 0 || scan.size() < 1 + 2 * components + 3) {
    why = "a scan header is malformed";
    return false;
  }
  // The byte after the component list is the first coefficient of the scan; with three components
  // it is scan[7].
  const bool startsAtDc = scan[1 + 2 * components] == 0;
  for (std::size_t i = 0; i < components; ++i) {
    // The high half of the byte names the DC table and the low half the AC table.
    const int dc = scan[2 + 2 * i] >> 4, ac = scan[2 + 2 * i] & 15;
    const bool usesDc = !progressive || startsAtDc, usesAc = !progressive || !startsAtDc;
    // The range tests come first because `defined` has only four entries per class, while half a
    // byte can name 16.
    if (dc > 3 || ac > 3 || (usesDc && !defined[0][dc]) || (usesAc && !defined[1][ac])) {
      why = "a scan uses a Huffman table it does not define";
      return false;
    }
  }
  return true;
}

// A JPEG is sound when its segments, up to the end of image, lie inside the
// bytes, a frame header comes before the first scan, every Huffman table holds
// at most 256 codes and every scan uses only tables defined before it. The
// decoder trusts all of this: it writes past its tables when their counts add
// up to more, and decodes with whatever memory an undefined table holds.
bool JpegSegmentsAreSound(std::span<const std::uint8_t> bytes, std::string& why) {
  const std::size_t n = bytes.size();
  // Steps over the start marker, which IsJpeg has already matched.
  std::size_t at = 2;
  bool frame = false, progressive = false;
  bool defined[2][4] = {};  // Huffman tables by class (DC, AC) and number
  while (true) {
    if (at >= n || bytes[at] != 0xff) {
      why = "a segment does not start with a marker";
      return false;
    }
    while (at < n && bytes[at] == 0xff) ++at;
    // Repeated 0xff bytes before a marker are padding. Running out of bytes here, or in the length
    // test below, leads to the message after the loop.
    if (at >= n) break;
    const std::uint8_t marker = bytes[at++];
    // The walk ends here with success only if a frame header was seen; later bytes are not looked
    // at.
    if (marker == 0xd9) {
      if (!frame) why = "it has no frame header";
      return frame;
    }
    // These markers stand alone, so the next one follows at once.
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
    if (marker == 0xd8 || marker == 0x00) {
      why = "a marker is out of place";
      return false;
    }
    if (n - at < 2) break;
    // The length counts its own two bytes, which makes 2 the minimum: 00 43 means 67, of which 65
    // are content.
    const std::size_t length = (std::size_t{bytes[at]} << 8) | bytes[at + 1];
    if (length < 2 || n - at < length) {
      why = "a segment runs past its end";
      return false;
    }
    if (marker == 0xc4) {
      const std::uint8_t* table = bytes.data() + at + 2;
      const std::size_t size = length - 2;
      // One segment may hold several tables. Each has a class and number byte, 16 counts and one
      // byte per code, so a table of 12 codes takes 29 bytes.
      for (std::size_t p = 0; p < size;) {
        if (size - p < 17 || (table[p] >> 4) > 1 || (table[p] & 15) > 3) {
          why = "a Huffman table is malformed";
          return false;
        }
        defined[table[p] >> 4][table[p] & 15] = true;
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += table[p + i];
        p += 17;
        // Sixteen counts of up to 255 can add up to 4080, so the sum needs its own limit. The
        // second test keeps the code bytes inside the segment.
        if (codes > 256 || size - p < codes) {
          why = "a Huffman table holds too many codes";
          return false;
        }
        p += codes;
      }
    }
    // The three excluded values lie in the same range but do not start a frame.
    if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
      frame = true;
      progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
    }
    // Checked where the scan appears, so a table defined further on does not count for it.
    if (marker == 0xda && !ScanUsesDefinedTables(bytes.subspan(at + 2, length - 2), frame, progressive, defined, why))
      return false;
    at += length;
    // Coded data has no length field, so its end must be searched for. The search stops on the
    // next marker's 0xff, which the top of the loop expects.
    if (marker == 0xda) {
      // The coded data runs to the next marker that is neither a stuffed byte
      // nor a restart.
      while (at + 1 < n &&
             !(bytes[at] == 0xff && bytes[at + 1] != 0x00 && (bytes[at + 1] < 0xd0 || bytes[at + 1] > 0xd7)))
        ++at;
    }
  }
  why = "it ends before its end marker";
  return false;
}

}  // namespace

// Size, pixels and version change only after decoding has succeeded, so a failed load leaves the
// old image in place.
bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, const std::string& source, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // stb takes the byte count as an int, so anything larger is refused before the casts below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = Format("image \"{}\": empty or too large", source);
    return false;
  }
  // Only PNG and JPEG are images here: our own files are PNG, and every
  // downloaded preview is one of the two. The decoder's other formats (PNM,
  // PSD, TGA, HDR, PIC, GIF, BMP) are refused before it sees them: its PNM
  // reader reads past the end of a short 16-bit image. The two it reads are
  // checked for soundness first, since it trusts what their headers claim.
  if (!IsPng(bytes) && !IsJpeg(bytes)) {
    error = Format("image \"{}\": not a PNG or JPEG image", source);
    return false;
  }
  if (std::string why; IsPng(bytes) && !PngChunksAreWhole(bytes, why)) {
    error = Format("image \"{}\": a damaged PNG ({})", source, why);
    return false;
  }
  if (std::string why; IsJpeg(bytes) && !JpegSegmentsAreSound(bytes, why)) {
    error = Format("image \"{}\": a damaged JPEG ({})", source, why);
    return false;
  }
  // Check the header before decoding so an oversized image costs no memory.
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
    error = Format("image \"{}\": not a readable image ({})", source, stbi_failure_reason());
    return false;
  }
  if (w < 1 || h < 1 || w > kMaxSize || h > kMaxSize) {
    error = Format("image \"{}\": {}x{} is larger than {}x{}", source, w, h, kMaxSize, kMaxSize);
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds; images without alpha come out opaque.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    error = Format("image \"{}\": cannot be decoded ({})", source, stbi_failure_reason());
    return false;
  }
  _width = w;
  _height = h;
  _pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // stb delivers the top row first, so row y is read from h - 1 - y: for height 3, row 0 comes
      // from row 2.
      const stbi_uc* p =
          data + (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          Color32(p[0], p[1], p[2], p[3]);
    }
  stbi_image_free(data);
  ++_version;
  return true;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Debug::LogWarning(Format("image \"{}\": cannot be opened", path));
    return nullptr;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The constructor refuses an empty size, so 1x1 serves until LoadImage sets the real one.
  auto texture = std::make_shared<Texture2D>(1, 1);
  std::string error;
  if (!texture->LoadImage(bytes, path, error)) {
    Debug::LogWarning(error);
    return nullptr;
  }
  texture->SetName(path);
  return texture;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  // The cast needs Color32 to be exactly four bytes in the order r, g, b, a; SavePNG and Bind
  // depend on the same layout.
  return EncodePNG(_width, _height, reinterpret_cast<const std::uint8_t*>(_pixels.data()));
}

bool Texture2D::SavePNG(const std::string& path, std::string& error) const {
  return WritePNG(path, _width, _height, reinterpret_cast<const std::uint8_t*>(_pixels.data()), error);
}

void Texture2D::ReadPixels(RenderTexture* source, int sourceX, int sourceY, int width, int height, int destX,
                           int destY) {
  RenderDevice& device = Graphics::device();
  const GpuTarget* target = source ? source->Target() : nullptr;
  int fullW = 0, fullH = 0;
  if (target) {
    fullW = target->width;
    fullH = target->height;
  } else {
    device.DrawableSize(fullW, fullH);
  }
  // The whole target is read back even for a small region, so the buffer is kept per thread for
  // reuse.
  thread_local std::vector<std::uint8_t> rgba;
  // A failed read leaves the pixels as they were.
  if (!device.ReadPixels(target, fullW, fullH, rgba)) return;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int sx = sourceX + x, sy = sourceY + y;
      // Positions outside the source are skipped, and their destination pixels keep their old
      // colour.
      if (sx < 0 || sy < 0 || sx >= fullW || sy >= fullH) continue;
      const std::uint8_t* p =
          &rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(fullW) + static_cast<std::size_t>(sx)) * 4];
      SetPixel32(destX + x, destY + y, Color32(p[0], p[1], p[2], p[3]));
    }
}

const GpuTexture* Texture2D::Bind(RenderDevice& device) {
  // The serial is compared as well as the address, since a new device may be created where an old
  // one stood.
  if (_device != &device || _deviceSerial != device.serial()) {
    if (_device && RenderDevice::IsLive(_deviceSerial)) _device->ReleaseTexture(_gpu);
    // The old handle means nothing to the new device. Resetting the uploaded version to 0 forces
    // an upload as long as _version is not 0.
    _gpu = GpuTexture{};
    _device = &device;
    _deviceSerial = device.serial();
    _uploadedVersion = 0;
  }
  // Filter and wrap are passed along with the pixels, so changing either one uploads the image
  // again.
  if (_uploadedVersion != _version || _uploadedFilter != _filter || _uploadedWrap != _wrap) {
    // Trilinear is sent as Bilinear, because only Point is told apart here.
    device.UploadTexture(_gpu, _width, _height, reinterpret_cast<const std::uint8_t*>(_pixels.data()),
                         _filter == FilterMode::Point ? TextureFilter::Point : TextureFilter::Bilinear,
                         _wrap == TextureWrapMode::Repeat ? TextureWrap::Repeat : TextureWrap::Clamp);
    _uploadedVersion = _version;
    _uploadedFilter = _filter;
    _uploadedWrap = _wrap;
  }
  // Points at a member, so it is valid only while this texture lives, and a later Bind may change
  // what it holds.
  return &_gpu;
}

}  // namespace engine
