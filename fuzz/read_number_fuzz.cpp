// Any bytes as a box's text; their first eight bytes also as a double whose
// 17-digit text must read back exactly.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/fuzz_report.h"
#include "tests/property/reading_invariants.h"

using namespace korvane::invariants;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libFuzzer hands the input over as bytes.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (Failure failure = CheckReading(text)) Found(*failure);
  if (size >= sizeof(double)) {
    double value = 0.0;
    std::memcpy(&value, data, sizeof value);
    if (Failure failure = CheckRoundTrip(value)) Found(*failure);
  }
  return 0;
}
