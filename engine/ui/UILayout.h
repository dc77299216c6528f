#pragma once
// The look of a screen kept as data: a layout file under data/ui/ names
// elements by their path below the screen's root ("Panel/Title") and gives
// their rect values, colours, texts and widget settings. Screens build their
// objects in code and apply the layout, so the look changes without code.
// The format is described in data/ui/README.md. A malformed file, an unknown
// key or a value of the wrong kind is an error naming the file (and the
// element and key); nothing is applied from a file that fails to load.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RectTransform;

class UILayout {
 public:
  ~UILayout();
  // "pause_menu" reads data/ui/pause_menu.json. Null with `error` set on failure.
  static std::shared_ptr<UILayout> Load(const std::string& name, std::string& error);
  // From JSON text; `source` names it in errors.
  static std::shared_ptr<UILayout> Parse(std::string_view json, const std::string& source, std::string& error);

  const std::string& source() const { return _source; }
  std::size_t elementCount() const;
  // Applies every element found under `root`; an element whose path is not
  // there is skipped with a warning naming the file. Returns how many applied.
  int Apply(RectTransform& root) const;

 private:
  struct Element;
  UILayout() = default;
  std::string _source;
  std::vector<std::unique_ptr<Element>> _elements;
};

}  // namespace engine
