/*
 * Turns a label's string into positioned glyph quads. Parse yields plain text and styled spans,
 * Tokenize cuts and measures them, LayoutLines packs the tokens into lines, and OnPopulateMesh
 * shapes each visible word into the mesh. Tokens and preferred sizes are cached against
 * _contentVersion, which the setters raise, and against the render scale. Fonts are picked in
 * device pixels (size times canvas scale) and their measures divided by that scale again, so
 * widths and heights are in canvas units. _lines holds only the result of the latest LayoutLines
 * call, whichever caller made it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr float kItalicSlant = 0.2f;

// Fonts by file, pixel size and weight; the default face comes from the renderer.
Font* FontFor(const std::string& path, int pixelSize, bool bold) {
  // The maps in this function are never emptied, so the raw pointers handed out stay valid between
  // calls. Each new pixel size adds an entry.
  if (path.empty()) {
    static std::map<std::pair<int, bool>, std::shared_ptr<Font>> defaults;
    auto it = defaults.find({pixelSize, bold});
    if (it == defaults.end())
      it = defaults.emplace(std::make_pair(pixelSize, bold), Font::Default(pixelSize, bold)).first;
    return it->second.get();
  }
  static std::map<std::tuple<std::string, int>, std::shared_ptr<Font>> files;
  const auto key = std::make_tuple(path, pixelSize);
  auto it = files.find(key);
  if (it == files.end()) {
    std::string error;
    std::shared_ptr<Font> font = Font::Load(path, pixelSize, error);
    // A failed load is stored as a null font too, so the warning comes once per path and size.
    // Callers then use the fixed metrics.
    if (!font) Debug::LogWarning("UI text: {}", error);
    it = files.emplace(key, std::move(font)).first;
  }
  return it->second.get();
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): "é" is 0xC3 0xA9, of
// which only 0xC3 counts.
int CodepointCount(std::string_view s) {
  int n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _parsed = false;
  ++_contentVersion;
  SetLayoutDirty();
}

void Text::SetFont(std::string path) {
  if (path == _font) return;
  _font = std::move(path);
  // _parsed stays as it is: the spans do not depend on the font file, only the measured widths do,
  // and the new version makes those stale.
  ++_contentVersion;
  SetLayoutDirty();
}

float Text::renderScale() const {
  const Canvas* c = canvas();
  const float scale = c != nullptr ? c->scaleFactor() : 1.0f;
  // Measures are divided by this value, so a zero or negative canvas scale is replaced by 1.
  return scale > 0 ? scale : 1.0f;
}

void Text::Update() {
  Graphic::Update();
  // A change of canvas scale passes through no setter of this class, so it is noticed here by
  // comparing with the scale of the last mesh.
  if (renderScale() != _builtScale) SetVerticesDirty();
}

void Text::Parse() {
  if (_parsed) return;
  if (_richText)
    RichText::Parse(_text, _plain, _spans);
  else
    RichText::Plain(_text, _plain, _spans);
  const bool bold = _fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldAndItalic;
  const bool italic = _fontStyle == FontStyle::Italic || _fontStyle == FontStyle::BoldAndItalic;
  // The component's style is merged into the spans, so markup can add bold or italic but not take
  // it away. This is why Set() clears _parsed on a style change.
  for (RichTextSpan& s : _spans) {
    s.bold = s.bold || bold;
    s.italic = s.italic || italic;
  }
  _parsed = true;
}

float Text::SpanSize(const RichTextSpan& span, float size) const {
  // A span's own size is relative to _fontSize, so it shrinks and grows with best fit: size 28 in
  // a 14 label laid out at 10 becomes 28 * 10 / 14 = 20.
  return span.size > 0 ? static_cast<float>(span.size) * size / static_cast<float>(_fontSize) : size;
}

Font* Text::SpanFont(const RichTextSpan& span, float size) const {
  // Fonts come in whole pixel sizes: 15 at scale 1.5 is 22.5 and rounds to 23. The minimum of 1
  // keeps tiny text from asking for size 0.
  const int pixels = std::max(1, static_cast<int>(std::lround(SpanSize(span, size) * renderScale())));
  return FontFor(_font, pixels, span.bold);
}

float Text::Measure(const RichTextSpan& span, std::string_view piece, float size) const {
  if (piece.empty()) return 0;
  if (Font* font = SpanFont(span, size)) return font->MeasureWidth(piece) / renderScale();
  // Without a font each character counts as half its size: five characters at 14 measure 35.
  return 0.5f * SpanSize(span, size) * static_cast<float>(CodepointCount(piece));
}

// A null span stands for unstyled text, which gives lines without any tokens a height. Without a
// font, size 14 yields an ascent of 12.6 and a line height of 16.8.
void Text::Metrics(const RichTextSpan* span, float size, float& ascent, float& lineHeight) const {
  const RichTextSpan plain;
  const RichTextSpan& s = span != nullptr ? *span : plain;
  if (Font* font = SpanFont(s, size)) {
    ascent = font->ascender() / renderScale();
    lineHeight = font->lineHeight() / renderScale();
  } else {
    const float z = SpanSize(s, size);
    ascent = 0.9f * z;
    lineHeight = 1.2f * z;
  }
}

void Text::Tokenize(float size) {
  const float scale = renderScale();
  // Size and scale belong to the key because token widths depend on both. _tokenVersion starts at
  // 0 and _contentVersion at 1, so the first call does the work.
  if (_tokenVersion == _contentVersion && _tokenSize == size && _tokenScale == scale) return;
  _tokenVersion = _contentVersion;
  _tokenSize = size;
  _tokenScale = scale;
  Parse();
  // Tokens: words, runs of spaces and line breaks, split at span borders too.
  _tokens.clear();
  for (std::uint32_t s = 0; s < _spans.size(); ++s) {
    const RichTextSpan& span = _spans[s];
    std::uint32_t i = span.begin;
    while (i < span.end) {
      const char c = _plain[i];
      Token t;
      t.span = s;
      t.begin = i;
      if (c == '\n') {
        t.kind = Token::Newline;
        t.end = i + 1;
      } else if (c == ' ') {
        t.kind = Token::Space;
        t.end = i;
        while (t.end < span.end && _plain[t.end] == ' ') ++t.end;
      } else {
        t.kind = Token::Word;
        t.end = i;
        while (t.end < span.end && _plain[t.end] != ' ' && _plain[t.end] != '\n') ++t.end;
        // Two words that touch can only come from a span border inside a word: in "ab<b>cd</b>"
        // the token "cd" is joined to "ab", and LayoutLines must not break between them.
        t.joined = !_tokens.empty() && _tokens.back().kind == Token::Word && _tokens.back().end == t.begin;
      }
      if (t.kind != Token::Newline)
        t.width = Measure(span, std::string_view(_plain).substr(t.begin, t.end - t.begin), size);
      _tokens.push_back(t);
      i = t.end;
    }
  }
}

void Text::LayoutLines(float size, float maxWidth, bool wrap, float& height, float& widest) {
  Tokenize(size);
  _lines.clear();
  Line line;
  // Width of the spaces since the last word. It joins the line only when another word follows, so
  // trailing spaces do not affect alignment or the widest line.
  float pendingSpace = 0;
  bool hasWord = false;
  // Closes the current line before token `end`, takes the tallest ascent and height among its
  // tokens, and resets the state for the next line.
  auto finish = [&](std::uint32_t end) {
    line.last = end;
    float ascent = 0, lineHeight = 0;
    bool any = false;
    for (std::uint32_t k = line.first; k < line.last; ++k) {
      if (_tokens[k].kind == Token::Newline) continue;
      float a = 0, h = 0;
      Metrics(&_spans[_tokens[k].span], size, a, h);
      ascent = std::max(ascent, a);
      lineHeight = std::max(lineHeight, h);
      any = true;
    }
    if (!any) Metrics(nullptr, size, ascent, lineHeight);
    line.ascent = ascent;
    line.height = lineHeight * _lineSpacing;
    _lines.push_back(line);
    line = Line{};
    line.first = end;
    pendingSpace = 0;
    hasWord = false;
  };
  for (std::uint32_t k = 0; k < _tokens.size(); ++k) {
    const Token& t = _tokens[k];
    if (t.kind == Token::Newline) {
      // The newline token belongs to neither line. "a\n" therefore gives two lines, the second
      // empty, and an empty text still gives one.
      finish(k);
      line.first = k + 1;
      continue;
    }
    if (t.kind == Token::Space) {
      pendingSpace += t.width;
      continue;
    }
    // A word and the pieces joined to it break together.
    float unit = t.width;
    if (!t.joined) {
      for (std::uint32_t j = k + 1; j < _tokens.size() && _tokens[j].joined; ++j) unit += _tokens[j].width;
      // hasWord keeps a word wider than maxWidth from leaving an empty line before it; it
      // overflows instead. With maxWidth 100, a line of 60, a space of 5 and a word of 40 make
      // 105, so the word moves down. The 0.001 absorbs float rounding when the rect is exactly as
      // wide as the text.
      if (wrap && hasWord && line.width + pendingSpace + unit > maxWidth + 0.001f) {
        // Spaces before the break are dropped.
        std::uint32_t end = k;
        while (end > line.first && _tokens[end - 1].kind == Token::Space) --end;
        finish(end);
        line.first = k;
      }
    }
    line.width += pendingSpace + t.width;
    pendingSpace = 0;
    hasWord = true;
  }
  finish(static_cast<std::uint32_t>(_tokens.size()));
  height = 0;
  widest = 0;
  for (const Line& l : _lines) {
    height += l.height;
    widest = std::max(widest, l.width);
  }
}

void Text::CalculateLayoutInputHorizontal() {
  const float scale = renderScale();
  if (_preferredVersion[0] == _contentVersion && _preferredScale[0] == scale) return;
  float height = 0, widest = 0;
  // Preferred width is that of the unwrapped text, so maxWidth is ignored and only newlines split
  // it.
  LayoutLines(static_cast<float>(_fontSize), 0, false, height, widest);
  _preferred[0] = widest;
  _preferredVersion[0] = _contentVersion;
  _preferredScale[0] = scale;
}

void Text::CalculateLayoutInputVertical() {
  const float scale = renderScale();
  const float width = rectTransform()->rect().width();
  // With wrapping the height depends on the width, so the rect's width must be settled before this
  // runs, and it is part of the cache key.
  if (_preferredVersion[1] == _contentVersion && _preferredScale[1] == scale && _preferredForWidth == width) return;
  float height = 0, widest = 0;
  LayoutLines(static_cast<float>(_fontSize), width, _horizontal == HorizontalWrapMode::Wrap, height, widest);
  _preferred[1] = height;
  _preferredVersion[1] = _contentVersion;
  _preferredScale[1] = scale;
  _preferredForWidth = width;
}

float Text::MeasurePrefix(std::size_t bytes) {
  Parse();
  float width = 0;
  for (const RichTextSpan& span : _spans) {
    if (span.begin >= bytes) break;
    const std::uint32_t end = std::min<std::uint32_t>(span.end, static_cast<std::uint32_t>(bytes));
    // Uses the size chosen by the last mesh build, so the result matches the drawn text under best
    // fit.
    width +=
        Measure(span, std::string_view(_plain).substr(span.begin, end - span.begin), static_cast<float>(_usedSize));
  }
  return width;
}

void Text::OnPopulateMesh(UIMesh& mesh) {
  _builtScale = renderScale();
  const Rect r = rectTransform()->rect();
  const bool wrap = _horizontal == HorizontalWrapMode::Wrap;
  float height = 0, widest = 0;
  int size = _fontSize;
  if (_bestFit) {
    // The largest size whose lines fit the rect.
    int lo = std::min(_minSize, _maxSize), hi = std::max(_minSize, _maxSize);
    size = lo;
    // Binary search, relying on larger sizes not fitting once a smaller one fails. From 10 to 40
    // it tries 25, then 33 if that fits or 17 if not. When nothing fits, the smallest size stays.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      LayoutLines(static_cast<float>(mid), r.width(), wrap, height, widest);
      const bool fits = height <= r.height() + 0.001f && (wrap ? true : widest <= r.width() + 0.001f);
      bool wordsFit = true;
      // When wrapping, a line can only be too wide because of a single unbreakable word, and that
      // rejects the size as well.
      if (wrap)
        for (const Line& l : _lines) wordsFit = wordsFit && l.width <= r.width() + 0.001f;
      if (fits && wordsFit) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  _usedSize = size;
  // Needed even after best fit, since the last size tried may not be the one chosen.
  LayoutLines(static_cast<float>(size), r.width(), wrap, height, widest);
  // Lines that do not fit below are dropped when truncating.
  std::size_t shown = _lines.size();
  if (_vertical == VerticalWrapMode::Truncate) {
    float used = 0;
    shown = 0;
    for (const Line& l : _lines) {
      if (used + l.height > r.height() + 0.001f) break;
      used += l.height;
      ++shown;
    }
    // Alignment below must use the height of the visible lines only. Three lines of 16.8 in a rect
    // of 40 show two, with a height of 33.6.
    height = used;
  }
  _shownLines = static_cast<int>(shown);
  const float column = AnchorColumn(_alignment);
  const float row = AnchorRow(_alignment);
  // Row 0 puts the block at the top edge and 0.5 centres it. If overflowing text is taller than
  // the rect, the free height is negative and centred text spills equally at both ends.
  float top = r.yMax() - (r.height() - height) * row;
  thread_local std::vector<ShapedGlyph> glyphs;
  const float scale = renderScale();
  for (std::size_t li = 0; li < shown; ++li) {
    const Line& line = _lines[li];
    const float baseline = top - line.ascent;
    float pen = r.xMin() + (r.width() - line.width) * column;
    // Leading spaces of a wrapped line are kept; trailing ones were dropped.
    for (std::uint32_t k = line.first; k < line.last; ++k) {
      const Token& t = _tokens[k];
      if (t.kind == Token::Newline) continue;
      if (t.kind == Token::Space || _plain[t.begin] == ' ') {
        pen += t.width;
        continue;
      }
      const RichTextSpan& span = _spans[t.span];
      Font* font = SpanFont(span, static_cast<float>(size));
      if (font != nullptr) {
        float advance = 0;
        font->Shape(std::string_view(_plain).substr(t.begin, t.end - t.begin), glyphs, advance);
        const Color c = span.hasColor ? span.color : color();
        for (const ShapedGlyph& g : glyphs) {
          if (g.width <= 0 || g.height <= 0) continue;
          const float x0 = pen + g.x / scale;
          // Glyph offsets are in pixels with y growing downwards from the baseline, while the
          // rect's y grows upwards, hence the subtraction.
          const float y1 = baseline - g.y / scale;
          const float y0 = y1 - g.height / scale;
          mesh.AddGlyph({x0, y0}, {x0 + g.width / scale, y1}, g.u0, g.v0, g.u1, g.v1, c, font,
                        span.italic ? kItalicSlant : 0.0f);
        }
      }
      // Advances by the width from Tokenize, not the shaped advance, so words land where the line
      // width and alignment assumed. This also holds when there is no font to draw with.
      pen += t.width;
    }
    top -= line.height;
  }
}

}  // namespace engine
