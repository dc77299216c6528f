#pragma once
// A drop-down list of options (text and an optional image). Clicking or
// submitting opens the list over everything else; choosing an item sets the
// value and closes it; cancel, or a click outside, closes it unchanged. The
// caption text and image show the chosen option.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
    OptionData() = default;
    OptionData(std::string t, std::shared_ptr<Sprite> i = nullptr) : text(std::move(t)), image(std::move(i)) {}
  };

  Event<int> onValueChanged;

  const std::vector<OptionData>& options() const { return _options; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  void ClearOptions();

  int value() const { return _value; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  void RefreshShownValue();

  Text* captionText() const { return _caption.get(); }
  void SetCaptionText(Text* text) {
    _caption = text;
    RefreshShownValue();
  }
  Image* captionImage() const { return _captionImage.get(); }
  void SetCaptionImage(Image* image) {
    _captionImage = image;
    RefreshShownValue();
  }
  float itemHeight() const { return _itemHeight; }
  void SetItemHeight(float height) { _itemHeight = height; }
  Color listColor() const { return _listColor; }
  void SetListColor(const Color& color) { _listColor = color; }

  void Show();
  void Hide();
  bool IsExpanded() const { return _list.get() != nullptr; }
  // The item toggles of the open list (empty when closed).
  const std::vector<Toggle*>& items() const { return _items; }
  // The open list's root object (null when closed).
  GameObject* list() const { return _list.get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnCancel(BaseEventData& eventData) override;

  // Called by the list's items.
  void OnSelectItem(int index);

 protected:
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  std::vector<OptionData> _options;
  int _value = 0;
  Ref<Text> _caption;
  Ref<Image> _captionImage;
  float _itemHeight = 24;
  Color _listColor = Color::white();
  Ref<GameObject> _list;
  Ref<GameObject> _blocker;
  std::vector<Toggle*> _items;
};

}  // namespace engine
