#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace korvane {

// How the windings are built on the centre leg, lengths in mm. The winding
// sheet states each value it was worked out with.
//   former             the wall of the bobbin or former: under the first
//                      winding and at both ends of the window (0: wound on
//                      the bare leg)
//   margin             left free at each end of every winding
//   layerInsulation    after every layer of a winding but its last
//   windingInsulation  between two windings (three layers of 0.05 mm tape)
//   wrap               around the outside
//   split              the windings side by side in chambers of their own,
//                      with walls between them as thick as the former
struct Construction {
  double former = 1.0;
  double margin = 0;
  double layerInsulation = 0.05;
  double windingInsulation = 0.15;
  double wrap = 0.1;
  bool split = false;

  friend bool operator==(const Construction&, const Construction&) = default;
};

// Every length of a construction lies in this range, mm.
inline constexpr double kThinnestConstructionMm = 0;
inline constexpr double kThickestConstructionMm = 10;

// The lengths of a construction, for whoever names them one by one (the
// command line, the session, the settings file, the sheet window, the
// sheet's text), in this order: the key a reply or a file gives it, the
// command-line option, and the member.
struct ConstructionLength {
  std::string_view key;
  std::string_view option;
  double Construction::*member;
};
inline constexpr std::array<ConstructionLength, 5> kConstructionLengths{{
    {"former", "--former", &Construction::former},
    {"margin", "--margin", &Construction::margin},
    {"layerInsulation", "--layer-insulation", &Construction::layerInsulation},
    {"windingInsulation", "--winding-insulation", &Construction::windingInsulation},
    {"wrap", "--wrap", &Construction::wrap},
}};
// The one flag: its key and its option.
inline constexpr std::string_view kSplitKey = "split";
inline constexpr std::string_view kSplitOption = "--split";

// Whether a length may be a construction's: finite, from 0 to 10 mm.
constexpr bool IsConstructionLength(double mm) {
  return mm >= kThinnestConstructionMm && mm <= kThickestConstructionMm;
}

// The length of that key; none for a key no length has.
constexpr const ConstructionLength* FindConstructionLength(std::string_view key) {
  const auto* found =
      std::find_if(kConstructionLengths.begin(), kConstructionLengths.end(),
                   [key](const ConstructionLength& length) { return length.key == key; });
  return found == kConstructionLengths.end() ? nullptr : found;
}

}  // namespace korvane
