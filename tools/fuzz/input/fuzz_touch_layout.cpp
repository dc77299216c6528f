// Reads arbitrary bytes as a touch controls layout (the settings record, the
// cloud payload). Nothing may crash, read out of bounds, allocate without
// bound or hit undefined behaviour; a layout that is read passes the check.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/persistence/records/TouchControlsLayoutData.h"
#include "input/touch/TouchControlsLayoutUtility.h"
#include "tools/fuzz/JsonFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartJsonFuzzing();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::shared_ptr<TouchControlsLayoutData> layout = TouchControlsLayoutUtility::ReadLayout(text, "fuzz");
  if (layout && !TouchControlsLayoutUtility::IsUsable(layout.get())) __builtin_trap();
  return 0;
}
