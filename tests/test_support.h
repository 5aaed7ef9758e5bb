#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "cli/headless_window.h"
#include "design/design_record.h"
#include "design/record_fields.h"
#include "window/commands.h"
#include "window/results_panel.h"

namespace korvane::testing {

// A newly opened window with its record; Calculate and New as the user runs them.
struct DesignSession {
  DesignRecord record;
  HeadlessWindow window;

  CalculatePass Calculate(const std::string& u1, const std::string& u2, const std::string& i2,
                          const std::string& f) {
    window.BeginCommand();
    window.SetBoxTexts({u1, u2, i2, f});
    return CalculateCommand(record, window);
  }

  void New() {
    window.BeginCommand();
    NewCommand(window);
  }

  std::string Caption(int label) const {
    const std::size_t row = ResultLabelRow(label);
    return row < ResultLabels.size() ? window.Caption(row) : std::string();
  }
};

// 230 V in, 12 V and 2 A out, 50 Hz. A constant of the tests, made before
// main (the fuzzers read it too, through the invariants).
// NOLINTNEXTLINE(cert-err58-cpp)
inline const BoxTexts kWorkedExample{"230", "12", "2", "50"};

// The captions a newly opened window shows after one Calculate with these texts.
inline std::map<int, std::string> FreshCaptions(const BoxTexts& texts) {
  DesignSession session;
  session.Calculate(texts[0], texts[1], texts[2], texts[3]);
  return session.window.Captions();
}

// Every quantity of the record as text, name, kind and bits, so that two
// records compare equal exactly when every quantity is the same to the bit
// (a NaN equals itself).
inline std::vector<std::string> RecordSnapshot(const DesignRecord& record) {
  const auto hex = [](std::uint64_t bits) {
    char buffer[17];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr);
  };
  std::vector<std::string> snapshot;
  VisitQuantities(record, [&](const char* name, const auto& member) {
    using Member = std::decay_t<decltype(member)>;
    std::string text = std::string(name) + '=';
    if constexpr (std::is_same_v<Member, Number>) {
      text += std::string(KindName(member.Kind())) + ' ' +
              hex(std::bit_cast<std::uint64_t>(member.Value()));
    } else if constexpr (std::is_same_v<Member, float>) {
      text += "single " + hex(std::bit_cast<std::uint32_t>(member));
    } else if constexpr (std::is_same_v<Member, bool>) {
      text += member ? "true" : "false";
    } else {
      text += member;
    }
    snapshot.push_back(text);
  });
  return snapshot;
}

// A record that holds only what a step reads.
inline DesignRecord RecordWithPower(double p2) {
  DesignRecord record;
  record.P2 = Number::Double(p2);
  return record;
}

// value in the fewest digits that read back as the same number, for test
// names and messages: 0.753f and the single just above it print apart.
template <typename Floating>
std::string Exactly(Floating value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The next single-precision number above or below.
inline float NextSingleUp(float value) { return std::nextafter(value, INFINITY); }
inline float NextSingleDown(float value) { return std::nextafter(value, -INFINITY); }

// Number cells of each kind, written short as in the tables.
inline Number D(double value) { return Number::Double(value); }
inline Number S(float value) { return Number::Single(value); }
inline Number W(double value) { return Number::Whole(value); }

}  // namespace korvane::testing
