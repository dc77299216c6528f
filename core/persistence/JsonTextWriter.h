#pragma once
// Writes JSON text straight into a string, laid out exactly as the JSON
// library's own dump() (compact) and dump(2) (indented) lay out a tree: same
// separators, same escapes, same shortest round-trip numbers. Saving uses it
// to skip building a tree; a caller that meets something it cannot express
// here marks the writer unsupported and goes through the tree instead.
//
// Bytes go into a buffer the thread keeps between writers (the outermost
// writer of a thread borrows it), so a large text is not grown and copied
// piece by piece on every save.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class JsonTextWriter {
 public:
  explicit JsonTextWriter(bool indented);
  ~JsonTextWriter();
  JsonTextWriter(const JsonTextWriter&) = delete;
  JsonTextWriter& operator=(const JsonTextWriter&) = delete;

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the open object.
  void Key(std::string_view name);

  void Null();
  void Bool(bool value);
  void Int(std::int64_t value);
  void UInt(std::uint64_t value);
  // Not finite values are written as null, as the library does.
  void Float(double value);
  // A single-precision value in its shortest form that reads back as the same
  // float, laid out as Float lays out a double (0.1f as 0.1, 3 as 3.0).
  void Single(float value);
  // The double that Single prints.
  static double ShortestSingle(float value);
  void String(std::string_view value);

  void MarkUnsupported() { _unsupported = true; }
  bool Unsupported() const { return _unsupported; }

  // The text written so far; the writer is empty afterwards.
  std::string Take();

 private:
  void beforeValue();
  void newLine();
  void quoted(std::string_view text);
  // Where the next bytes go, with room for at least that many.
  char* room(std::size_t bytes) {
    if (_out.size() - _size < bytes) grow(bytes);
    return _out.data() + _size;
  }
  void grow(std::size_t bytes);
  void put(char c) {
    *room(1) = c;
    ++_size;
  }
  void put(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(room(text.size()), text.data(), text.size());
    _size += text.size();
  }

  std::string _out;  // sized past what is written: bytes [0, _size) are the text
  std::size_t _size = 0;
  bool _borrowed = false;      // _out is the thread's kept buffer
  std::vector<bool> _inArray;  // one per open container
  const bool _indented;
  bool _first = true;  // the open container has no element yet
  bool _unsupported = false;
};
