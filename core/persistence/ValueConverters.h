#pragma once
// The three value converters installed program-wide: 3D and 2D vectors and
// colours as small JSON objects, read leniently where stored data needs it.

#include <typeindex>

#include "core/persistence/JsonMapping.h"

class JsonValueConverter {
 public:
  virtual ~JsonValueConverter() = default;
  virtual bool CanConvert(std::type_index type) const = 0;
  virtual void Write(OrderedJson& out, const void* value) const = 0;
  virtual void Read(const OrderedJson& in, void* value) const = 0;
};

// {"x","y","z"}; reads "x" then "X" for each component, numbers or numeric strings.
class Vector3Converter final : public JsonValueConverter {
 public:
  static const Vector3Converter& Instance();
  bool CanConvert(std::type_index type) const override;
  void Write(OrderedJson& out, const void* value) const override;
  void Read(const OrderedJson& in, void* value) const override;
  // The same reading straight from a parsed document, without a tree.
  void Read(const FastJson& in, void* value) const;
};

// {"x","y"}, read as the 3D converter.
class Vector2Converter final : public JsonValueConverter {
 public:
  static const Vector2Converter& Instance();
  bool CanConvert(std::type_index type) const override;
  void Write(OrderedJson& out, const void* value) const override;
  void Read(const OrderedJson& in, void* value) const override;
  void Read(const FastJson& in, void* value) const;
};

// {"r","g","b","a"} by exact name; every component must be present.
class ColorConverter final : public JsonValueConverter {
 public:
  static const ColorConverter& Instance();
  bool CanConvert(std::type_index type) const override;
  void Write(OrderedJson& out, const void* value) const override;
  void Read(const OrderedJson& in, void* value) const override;
  void Read(const FastJson& in, void* value) const;
};
