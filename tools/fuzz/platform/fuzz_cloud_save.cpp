// Reads arbitrary bytes as the cloud slot's payload, as a load from the games
// service does, and writes back and reads again what was read. Nothing may
// crash, read out of bounds, allocate without bound or hit undefined
// behaviour; bytes that are not a payload are refused with a
// BinaryObjectStreamError or a JsonReadError, and a payload once read must
// read back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "platform/BinaryObjectStream.h"
#include "platform/GooglePlayCloudSave.h"
#include "tools/fuzz/JsonFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartJsonFuzzing();
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::optional<GooglePlayCloudSave> payload;
  try {
    payload = GooglePlayCloudSave::FromByteArray(&bytes);
  } catch (const BinaryObjectStreamError&) {
    return 0;
  } catch (const JsonReadError&) {
    return 0;
  }
  const std::optional<std::vector<std::uint8_t>> written = GooglePlayCloudSave::ToByteArray(&*payload);
  (void)GooglePlayCloudSave::FromByteArray(&*written);
  return 0;
}
