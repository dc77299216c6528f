/*
 * Reads a JSON description of UI elements and writes its values onto an existing tree of objects.
 * Parse turns each entry of "elements" into an Element that records only the keys present, and
 * Apply later finds each object by path and sets just those values. Values are checked while
 * parsing, where any error rejects the whole layout, so a half-read one is never returned. Apply
 * is more lenient: it warns about an element it cannot find and goes on with the rest.
 */
#include "engine/ui/UILayout.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Thrown by the readers below and caught in Parse, which puts the source name in front of the
// message.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Numbers beyond this are refused: no screen needs them, and they would not
// convert to the integer sizes some keys take.
constexpr double kLargest = 1e6;

// The type is tested first because get<double>() throws the library's own error on a value that is
// not a number, and the message naming the key would be lost. The limit itself is accepted:
// 1000000 passes, 1000001 does not.
bool InRange(const Json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kLargest; }

Vector2 ReadVector2(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !InRange(v[0]) || !InRange(v[1]))
    throw LayoutError(where + ": expected [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

float ReadNumber(const Json& v, const std::string& where) {
  // The limit matters for fontSize, minSize, maxSize and sortingOrder, which are later cast to
  // int; a float too large for an int would make that cast undefined.
  if (!InRange(v)) throw LayoutError(where + ": expected a number between -1000000 and 1000000");
  return v.get<float>();
}

bool ReadBool(const Json& v, const std::string& where) {
  if (!v.is_boolean()) throw LayoutError(where + ": expected true or false");
  return v.get<bool>();
}

std::string ReadString(const Json& v, const std::string& where) {
  if (!v.is_string()) throw LayoutError(where + ": expected text");
  return v.get<std::string>();
}

Color ReadColor(const Json& v, const std::string& where) {
  Color c;
  // The string test must come first, as get<std::string>() throws on other types.
  if (!v.is_string() || !RichText::ParseColor(v.get<std::string>(), c))
    throw LayoutError(where + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  return c;
}

TextAnchor ReadAnchor(const Json& v, const std::string& where) {
  // The position in this table is cast straight to TextAnchor, so the names must keep the order of
  // the enumerators. "MiddleCenter" is entry 4, for instance. Matching is exact, including case.
  static const char* kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  const std::string name = ReadString(v, where);
  for (int i = 0; i < 9; ++i)
    if (name == kNames[i]) return static_cast<TextAnchor>(i);
  throw LayoutError(where + ": unknown alignment \"" + name + "\"");
}

FontStyle ReadFontStyle(const Json& v, const std::string& where) {
  const std::string name = ReadString(v, where);
  if (name == "Normal") return FontStyle::Normal;
  if (name == "Bold") return FontStyle::Bold;
  if (name == "Italic") return FontStyle::Italic;
  if (name == "BoldAndItalic") return FontStyle::BoldAndItalic;
  throw LayoutError(where + ": unknown font style \"" + name + "\"");
}

RectOffset ReadPadding(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 4) throw LayoutError(where + ": expected [left, right, top, bottom]");
  RectOffset p;
  // Pointers in the order of the JSON array let one loop check and store all four sides. Fractions
  // are cut towards zero, so 3.9 becomes 3 and -3.9 becomes -3.
  int* fields[4] = {&p.left, &p.right, &p.top, &p.bottom};
  for (int i = 0; i < 4; ++i) {
    const Json& item = v[static_cast<std::size_t>(i)];
    if (!InRange(item)) throw LayoutError(where + ": expected [left, right, top, bottom]");
    *fields[i] = static_cast<int>(item.get<double>());
  }
  return p;
}

}  // namespace

// The values one entry of the file sets. An empty optional means that the key was absent and the
// object keeps what it has, which differs from an explicit 0, false or empty text. A new key needs
// a field here, a branch in Parse and a use in Apply.
struct UILayout::Element {
  std::string path;
  std::optional<Vector2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin, offsetMax, localScale;
  std::optional<bool> active, raycastTarget, bestFit, preserveAspect;
  std::optional<Color> color, outlineColor;
  std::optional<Vector2> outlineDistance;
  std::optional<std::string> text, font;
  std::optional<float> fontSize, lineSpacing, fillAmount, spacing, alpha, minSize, maxSize;
  std::optional<float> preferredWidth, preferredHeight, flexibleWidth, flexibleHeight, minWidth, minHeight;
  std::optional<TextAnchor> alignment, childAlignment;
  std::optional<FontStyle> fontStyle;
  std::optional<RectOffset> padding;
  std::optional<int> sortingOrder;
};

// Defined here, after Element, so that the full type is known where the elements are destroyed.
UILayout::~UILayout() = default;

std::size_t UILayout::elementCount() const { return _elements.size(); }

// Accepts short and full names: "menu", "ui/menu" and "ui/menu.json" all load "ui/menu.json". On
// failure it returns null and fills `error`; on success `error` is left untouched.
std::shared_ptr<UILayout> UILayout::Load(const std::string& name, std::string& error) {
  std::string path = name;
  if (!path.starts_with("ui/")) path = "ui/" + path;
  if (!path.ends_with(".json")) path += ".json";
  std::optional<std::string> text;
  // A failure while reading throws, while a missing file gives an empty optional. The two are
  // reported with different messages.
  try {
    text = Resources::TryLoadText(path);
  } catch (const std::exception& e) {
    error = Format("{}: {}", path, e.what());
    return nullptr;
  }
  if (!text) {
    error = Format("{}: layout file not found", path);
    return nullptr;
  }
  return Parse(*text, path, error);
}

std::shared_ptr<UILayout> UILayout::Parse(std::string_view json, const std::string& source, std::string& error) {
  Json root;
  // Syntax errors get their own handler so the message says the text is not JSON, as opposed to
  // valid JSON with unsuitable content.
  try {
    root = Json::parse(json);
  } catch (const std::exception& e) {
    error = Format("{}: not valid JSON ({})", source, e.what());
    return nullptr;
  }
  std::shared_ptr<UILayout> layout(new UILayout());
  layout->_source = source;
  try {
    // The order of the tests counts: contains() guards the [] access, which on a non-const object
    // would insert a missing key as null.
    if (!root.is_object() || !root.contains("elements") || !root["elements"].is_object())
      throw LayoutError("expected an object with \"elements\"");
    // The library's default object type keeps its keys sorted, so elements are stored in path
    // order rather than file order. A parent such as "panel" comes before "panel/title" and is
    // also applied before it.
    for (const auto& [path, body] : root["elements"].items()) {
      if (!body.is_object()) throw LayoutError("element \"" + path + "\": expected an object");
      auto e = std::make_unique<Element>();
      e->path = path;
      for (const auto& [key, value] : body.items()) {
        // Names the element and key for the readers' messages, for example: element "panel/title",
        // "fontSize": expected a number between -1000000 and 1000000.
        const std::string where = "element \"" + path + "\", \"" + key + "\"";
        // The chain ends by throwing on an unknown key, so a misspelt name such as "fontsize" is
        // reported and not silently ignored.
        if (key == "anchorMin")
          e->anchorMin = ReadVector2(value, where);
        else if (key == "anchorMax")
          e->anchorMax = ReadVector2(value, where);
        else if (key == "pivot")
          e->pivot = ReadVector2(value, where);
        else if (key == "anchoredPosition")
          e->anchoredPosition = ReadVector2(value, where);
        else if (key == "sizeDelta")
          e->sizeDelta = ReadVector2(value, where);
        else if (key == "offsetMin")
          e->offsetMin = ReadVector2(value, where);
        else if (key == "offsetMax")
          e->offsetMax = ReadVector2(value, where);
        else if (key == "localScale")
          e->localScale = ReadVector2(value, where);
        else if (key == "active")
          e->active = ReadBool(value, where);
        else if (key == "raycastTarget")
          e->raycastTarget = ReadBool(value, where);
        else if (key == "bestFit")
          e->bestFit = ReadBool(value, where);
        else if (key == "preserveAspect")
          e->preserveAspect = ReadBool(value, where);
        else if (key == "color")
          e->color = ReadColor(value, where);
        else if (key == "outlineColor")
          e->outlineColor = ReadColor(value, where);
        else if (key == "outlineDistance")
          e->outlineDistance = ReadVector2(value, where);
        else if (key == "text")
          e->text = ReadString(value, where);
        else if (key == "font")
          e->font = ReadString(value, where);
        else if (key == "fontSize")
          e->fontSize = ReadNumber(value, where);
        else if (key == "minSize")
          e->minSize = ReadNumber(value, where);
        else if (key == "maxSize")
          e->maxSize = ReadNumber(value, where);
        else if (key == "lineSpacing")
          e->lineSpacing = ReadNumber(value, where);
        else if (key == "fillAmount")
          e->fillAmount = ReadNumber(value, where);
        else if (key == "spacing")
          e->spacing = ReadNumber(value, where);
        else if (key == "alpha")
          e->alpha = ReadNumber(value, where);
        else if (key == "preferredWidth")
          e->preferredWidth = ReadNumber(value, where);
        else if (key == "preferredHeight")
          e->preferredHeight = ReadNumber(value, where);
        else if (key == "flexibleWidth")
          e->flexibleWidth = ReadNumber(value, where);
        else if (key == "flexibleHeight")
          e->flexibleHeight = ReadNumber(value, where);
        else if (key == "minWidth")
          e->minWidth = ReadNumber(value, where);
        else if (key == "minHeight")
          e->minHeight = ReadNumber(value, where);
        else if (key == "alignment")
          e->alignment = ReadAnchor(value, where);
        else if (key == "childAlignment")
          e->childAlignment = ReadAnchor(value, where);
        else if (key == "fontStyle")
          e->fontStyle = ReadFontStyle(value, where);
        else if (key == "padding")
          e->padding = ReadPadding(value, where);
        else if (key == "sortingOrder")
          e->sortingOrder = static_cast<int>(ReadNumber(value, where));
        else
          throw LayoutError(where + ": unknown key");
      }
      layout->_elements.push_back(std::move(e));
    }
  } catch (const std::exception& e) {
    // Also catches exceptions from the JSON library. The partly filled layout is freed when the
    // function returns.
    error = Format("{}: {}", source, e.what());
    return nullptr;
  }
  return layout;
}

// Returns how many elements were found, not how many values changed. The layout itself is not
// modified, so it can be applied to several roots or again to the same one.
int UILayout::Apply(RectTransform& root) const {
  int applied = 0;
  for (const auto& element : _elements) {
    const Element& e = *element;
    // An empty path or "." means the root itself; other paths are looked up from the root.
    Transform* node = e.path.empty() || e.path == "." ? root.transform() : root.transform()->Find(e.path);
    RectTransform* rect = node != nullptr ? node->gameObject()->GetComponent<RectTransform>() : nullptr;
    // Covers both a path that leads nowhere and an object without a RectTransform.
    if (rect == nullptr) {
      Debug::LogWarning("{}: no element \"{}\" under \"{}\"", _source, e.path, root.gameObject()->name());
      continue;
    }
    GameObject* object = rect->gameObject();
    // The setters run in this order whatever the order of the keys in the file. The offsets come
    // after sizeDelta and anchoredPosition, so they have the last word where both affect the same
    // values.
    if (e.anchorMin) rect->SetAnchorMin(*e.anchorMin);
    if (e.anchorMax) rect->SetAnchorMax(*e.anchorMax);
    if (e.pivot) rect->SetPivot(*e.pivot);
    if (e.sizeDelta) rect->SetSizeDelta(*e.sizeDelta);
    if (e.anchoredPosition) rect->SetAnchoredPosition(*e.anchoredPosition);
    if (e.offsetMin) rect->SetOffsetMin(*e.offsetMin);
    if (e.offsetMax) rect->SetOffsetMax(*e.offsetMax);
    // The file gives only x and y; z is set to 1.
    if (e.localScale) rect->transform()->SetLocalScale({e.localScale->x, e.localScale->y, 1});
    // A component is looked for only when the element sets one of its values.
    if (Graphic* graphic = e.color || e.raycastTarget ? object->GetComponent<Graphic>() : nullptr) {
      if (e.color) graphic->SetColor(*e.color);
      if (e.raycastTarget) graphic->SetRaycastTarget(*e.raycastTarget);
    }
    // These tests ask whether a key was present, not what it holds, so "bestFit": false still
    // counts and switches best fit off.
    const bool setsText = e.text || e.font || e.fontSize || e.fontStyle || e.alignment || e.lineSpacing || e.bestFit ||
                          e.minSize || e.maxSize;
    // If the object has no such component, the values are skipped without a warning and the
    // element still counts as applied. The component blocks below work the same way.
    if (Text* text = setsText ? object->GetComponent<Text>() : nullptr) {
      // Text's setters return early when the value is unchanged, so applying the same layout again
      // does not force a new text layout.
      if (e.text) text->SetText(*e.text);
      if (e.font) text->SetFont(*e.font);
      // Fractions are cut off, so 14.9 becomes 14, and the setter raises anything below 1 to 1.
      // The same goes for minSize and maxSize.
      if (e.fontSize) text->SetFontSize(static_cast<int>(*e.fontSize));
      if (e.fontStyle) text->SetFontStyle(*e.fontStyle);
      if (e.alignment) text->SetAlignment(*e.alignment);
      if (e.lineSpacing) text->SetLineSpacing(*e.lineSpacing);
      if (e.bestFit) text->SetResizeTextForBestFit(*e.bestFit);
      if (e.minSize) text->SetResizeTextMinSize(static_cast<int>(*e.minSize));
      if (e.maxSize) text->SetResizeTextMaxSize(static_cast<int>(*e.maxSize));
    }
    if (Outline* outline = e.outlineColor || e.outlineDistance ? object->GetComponent<Outline>() : nullptr) {
      if (e.outlineColor) outline->SetEffectColor(*e.outlineColor);
      if (e.outlineDistance) outline->SetEffectDistance(*e.outlineDistance);
    }
    if (Image* image = e.fillAmount || e.preserveAspect ? object->GetComponent<Image>() : nullptr) {
      if (e.fillAmount) image->SetFillAmount(*e.fillAmount);
      if (e.preserveAspect) image->SetPreserveAspect(*e.preserveAspect);
    }
    // Spacing is looked up on a narrower type than padding and childAlignment below, so the two
    // lookups stay separate.
    if (auto* group = e.spacing ? object->GetComponent<HorizontalOrVerticalLayoutGroup>() : nullptr) {
      if (e.spacing) group->SetSpacing(*e.spacing);
    }
    if (auto* group = e.padding || e.childAlignment ? object->GetComponent<LayoutGroup>() : nullptr) {
      if (e.padding) group->SetPadding(*e.padding);
      if (e.childAlignment) group->SetChildAlignment(*e.childAlignment);
    }
    const bool setsElement =
        e.preferredWidth || e.preferredHeight || e.flexibleWidth || e.flexibleHeight || e.minWidth || e.minHeight;
    // One lookup serves all six sizes, and each is written only if its own key was given.
    if (auto* le = setsElement ? object->GetComponent<LayoutElement>() : nullptr) {
      if (e.preferredWidth) le->SetPreferredWidth(*e.preferredWidth);
      if (e.preferredHeight) le->SetPreferredHeight(*e.preferredHeight);
      if (e.flexibleWidth) le->SetFlexibleWidth(*e.flexibleWidth);
      if (e.flexibleHeight) le->SetFlexibleHeight(*e.flexibleHeight);
      if (e.minWidth) le->SetMinWidth(*e.minWidth);
      if (e.minHeight) le->SetMinHeight(*e.minHeight);
    }
    if (auto* group = e.alpha ? object->GetComponent<CanvasGroup>() : nullptr) {
      if (e.alpha) group->SetAlpha(*e.alpha);
    }
    if (auto* canvas = e.sortingOrder ? object->GetComponent<Canvas>() : nullptr) {
      // Already cut to a whole number in Parse, unlike the font sizes, which stay floats until
      // they are applied.
      if (e.sortingOrder) canvas->SetSortingOrder(*e.sortingOrder);
    }
    // Comes last so that an object being switched on has its new values before its components are
    // enabled.
    if (e.active) object->SetActive(*e.active);
    // Reached only by elements whose object was found, so a result below elementCount() means that
    // some were skipped with a warning.
    ++applied;
  }
  return applied;
}

}  // namespace engine
