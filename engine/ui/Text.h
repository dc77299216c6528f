#pragma once
// A text label: the font (a font file, or the default face), size, style,
// alignment in the rect, line spacing, wrapping or overflowing sideways,
// truncating or overflowing downwards, and best fit (the largest size between
// a minimum and a maximum that fits the rect). Rich text markup is read when
// supportRichText is on. Glyphs are shaped by the renderer's fonts and kept as
// a cached mesh until the text, its look or its rect changes. Without a font
// on the machine, text still measures (with fixed metrics) for layout.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Font;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& text() const { return _text; }
  void SetText(std::string text);
  // A TrueType/OpenType file; empty for the default face.
  const std::string& font() const { return _font; }
  void SetFont(std::string path);
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size) { Set(_fontSize, size < 1 ? 1 : size); }
  FontStyle fontStyle() const { return _fontStyle; }
  void SetFontStyle(FontStyle style) { Set(_fontStyle, style); }
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { Set(_alignment, alignment); }
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) { Set(_lineSpacing, spacing); }
  bool supportRichText() const { return _richText; }
  void SetSupportRichText(bool on) { Set(_richText, on); }
  HorizontalWrapMode horizontalOverflow() const { return _horizontal; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { Set(_horizontal, mode); }
  VerticalWrapMode verticalOverflow() const { return _vertical; }
  void SetVerticalOverflow(VerticalWrapMode mode) { Set(_vertical, mode); }
  bool resizeTextForBestFit() const { return _bestFit; }
  void SetResizeTextForBestFit(bool on) { Set(_bestFit, on); }
  int resizeTextMinSize() const { return _minSize; }
  void SetResizeTextMinSize(int size) { Set(_minSize, size < 1 ? 1 : size); }
  int resizeTextMaxSize() const { return _maxSize; }
  void SetResizeTextMaxSize(int size) { Set(_maxSize, size < 1 ? 1 : size); }

  // The size the last layout used (best fit picks it).
  int cachedFontSize() const { return _usedSize; }
  int lineCount() const { return _shownLines; }
  // The plain text and spans after markup was read.
  const std::string& plainText() const { return _plain; }
  const std::vector<RichTextSpan>& spans() const { return _spans; }
  // Width of the first `bytes` bytes of the plain text on one line, in canvas units.
  float MeasurePrefix(std::size_t bytes);

  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float preferredWidth() const override { return _preferred[0]; }
  float preferredHeight() const override { return _preferred[1]; }
  float flexibleWidth() const override { return -1; }
  float flexibleHeight() const override { return -1; }

 protected:
  void OnPopulateMesh(UIMesh& mesh) override;
  void Update() override;

 private:
  struct Token {
    std::uint32_t span = 0, begin = 0, end = 0;
    float width = 0;
    enum Kind : std::uint8_t { Word, Space, Newline } kind = Word;
    bool joined = false;  // continues the previous word (no space between)
  };
  struct Line {
    std::uint32_t first = 0, last = 0;  // token range [first, last)
    float width = 0, ascent = 0, height = 0;
  };
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    _parsed = false;  // markup and style flags feed the parse
    ++_contentVersion;
    SetLayoutDirty();
  }
  void Parse();
  float SpanSize(const RichTextSpan& span, float size) const;
  Font* SpanFont(const RichTextSpan& span, float size) const;
  float Measure(const RichTextSpan& span, std::string_view piece, float size) const;
  void Metrics(const RichTextSpan* span, float size, float& ascent, float& lineHeight) const;
  // Breaks the text into lines at `size`; returns the total height and widest line.
  void LayoutLines(float size, float maxWidth, bool wrap, float& height, float& widest);
  // Splits and measures the text at `size` unless that was already done.
  void Tokenize(float size);
  float renderScale() const;

  std::string _text;
  std::string _font;
  int _fontSize = 14;
  FontStyle _fontStyle = FontStyle::Normal;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  float _lineSpacing = 1;
  bool _richText = true;
  HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode _vertical = VerticalWrapMode::Truncate;
  bool _bestFit = false;
  int _minSize = 10, _maxSize = 40;

  bool _parsed = false;
  std::string _plain;
  std::vector<RichTextSpan> _spans;
  std::vector<Token> _tokens;
  std::vector<Line> _lines;
  int _usedSize = 14;
  int _shownLines = 0;
  float _builtScale = 1;
  float _preferred[2] = {0, 0};
  unsigned _contentVersion = 1;
  unsigned _tokenVersion = 0;
  float _tokenSize = -1, _tokenScale = -1;
  unsigned _preferredVersion[2] = {0, 0};
  float _preferredScale[2] = {-1, -1};
  float _preferredForWidth = -1;
};

}  // namespace engine
