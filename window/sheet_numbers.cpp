#include "window/sheet_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "window/number_text.h"

namespace korvane {
namespace {

// A number's text laid out in place: room for any finite double in fixed
// notation with a few decimals.
class NumberRoom {
 public:
  std::string_view View() const { return {chars_.data(), size_}; }
  std::size_t Size() const { return size_; }

  // value with exactly this many decimals.
  void PutFixed(double value, int decimals);
  // Drops trailing zeros after a point, and then a trailing point.
  void Trim();
  // How many significant digits it holds: its digits from the first that is not zero.
  int SignificantDigits() const;

 private:
  void PutWithPoint(std::int64_t whole, int decimals);
  void PutFullConversion(double value, int decimals);

  std::array<char, 340> chars_;  // the first size_ are the text
  std::size_t size_ = 0;
};

constexpr std::array<double, 7> kPowersOfTen{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// Below 1e15 every half is a double and rounding is monotonic, so the product
// value x 10^decimals lies on the same side of each half as the exact one: its
// nearest whole number is the exact value's rounding unless it is a half
// itself. Next to a half, and for what the quick way cannot write (a minus
// zero, larger values), the full conversion decides; what the quick way saves
// is in sheet_numbers.h.
void NumberRoom::PutFixed(double value, int decimals) {
  if (decimals >= 0 && decimals < static_cast<int>(kPowersOfTen.size())) {
    const double scaled = value * kPowersOfTen[static_cast<std::size_t>(decimals)];
    const double fraction = std::abs(scaled - std::trunc(scaled));
    // Away from a half, adding it and truncating rounds as std::round does,
    // without its call.
    const double rounded = std::trunc(scaled + std::copysign(0.5, scaled));
    if (std::abs(scaled) < 1e15 && std::abs(fraction - 0.5) > 1e-6 &&
        !(rounded == 0 && std::signbit(value))) {
      PutWithPoint(static_cast<std::int64_t>(rounded), decimals);
      return;
    }
  }
  PutFullConversion(value, decimals);
}

// The digits of whole with a point before the last `decimals` of them.
void NumberRoom::PutWithPoint(std::int64_t whole, int decimals) {
  const bool negative = whole < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
  char* const start = chars_.data() + (negative ? 1 : 0);
  chars_[0] = '-';
  // The digits, then zeros before them up to "0.00".
  char* end = std::to_chars(start, chars_.data() + chars_.size(), magnitude).ptr;
  const auto count = static_cast<int>(end - start);
  if (const int zeros = decimals - count + 1; zeros > 0) {
    std::copy_backward(start, end, end + zeros);
    std::fill_n(start, zeros, '0');
    end += zeros;
  }
  // The last `decimals` digits move one place on for the point.
  for (int i = 0; i < decimals; ++i) end[-i] = end[-i - 1];
  if (decimals > 0) {
    end[-decimals] = '.';
    ++end;
  }
  size_ = static_cast<std::size_t>(end - chars_.data());
}

void NumberRoom::PutFullConversion(double value, int decimals) {
  const auto [end, error] = std::to_chars(chars_.data(), chars_.data() + chars_.size(), value,
                                          std::chars_format::fixed, decimals);
  if (error != std::errc()) {
    chars_[0] = '?';
    size_ = 1;
    return;
  }
  size_ = static_cast<std::size_t>(end - chars_.data());
}

void NumberRoom::Trim() {
  const std::string_view text = View();
  if (text.find('.') == std::string_view::npos) return;
  size_ = text.find_last_not_of('0') + 1;
  if (chars_[size_ - 1] == '.') --size_;
}

int NumberRoom::SignificantDigits() const {
  const std::string_view text = View();
  const std::size_t first = text.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  return static_cast<int>(std::count_if(text.begin() + static_cast<std::ptrdiff_t>(first),
                                        text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// The figure's text, unless value is not finite or the text is longer than
// a figure's room: then value as the panel writes such numbers, to the
// digits of the short form.
void AppendBounded(std::string& text, const NumberRoom& room, double value) {
  if (std::isfinite(value) && room.Size() <= kFigureRoom) {
    text.append(room.View());
  } else {
    AppendShortNumberText(value, kShortFormDigits, text);
  }
}

// 10^power for a figure's digits, from a table, each the double nearest to
// it: with std::pow a whole sheet (its figures, text and drawings) took
// 10.9 us, with the table 9.8 us (BM_WholeSheet, medians of 9, loaded
// machine).
double PowerOfTen(int power) {
  static constexpr auto kPowers = [] {
    std::array<double, 31> powers{};
    double up = 1;
    powers[15] = 1;
    for (std::size_t i = 1; i <= 15; ++i) {
      up *= 10;
      powers[15 + i] = up;
      powers[15 - i] = 1 / up;
    }
    return powers;
  }();
  if (power < -15 || power > 15) return std::pow(10.0, power);
  return kPowers[static_cast<std::size_t>(power) + 15];
}

}  // namespace

std::string TrimmedDecimals(double value, int decimals) {
  NumberRoom room;
  room.PutFixed(value, decimals);
  room.Trim();
  return std::string(room.View());
}

void AppendSheetFixed(std::string& text, double value, int decimals) {
  NumberRoom room;
  room.PutFixed(value, decimals);
  AppendBounded(text, room, value);
}

void AppendSheetTrimmed(std::string& text, double value, int decimals) {
  NumberRoom room;
  // Most lengths of the laminations are whole millimetres.
  if (value == std::trunc(value) && std::abs(value) < 1e15 && !std::signbit(value)) {
    room.PutFixed(value, 0);
  } else {
    room.PutFixed(value, decimals);
    room.Trim();
  }
  AppendBounded(text, room, value);
}

// The decimals follow from the power of ten of value; where value rounds up
// to the next power (99.9996 to five digits) or log10 misjudges it by one,
// the text has a digit too many and one decimal fewer is right.
void AppendSheetSignificant(std::string& text, double value, int digits) {
  if (!std::isfinite(value) || value == 0) {
    AppendSheetFixed(text, value, std::max(0, digits - 1));
    return;
  }
  const auto power = static_cast<int>(std::floor(std::log10(std::abs(value))));
  NumberRoom room;
  if (power >= digits) {
    // Rounded to the digits that count, zeros after them.
    const double step = PowerOfTen(power - digits + 1);
    room.PutFixed(std::round(value / step) * step, 0);
    AppendBounded(text, room, value);
    return;
  }
  const int decimals = std::max(0, digits - 1 - power);
  room.PutFixed(value, decimals);
  if (decimals > 0 && room.SignificantDigits() > digits) room.PutFixed(value, decimals - 1);
  AppendBounded(text, room, value);
}

void AppendSheetWhole(std::string& text, double value) { AppendSheetFixed(text, value, 0); }

PrefixedFigure WithPrefix(double value, int digits) {
  static constexpr std::array<std::string_view, 7> kPrefixes{"", "k", "M", "G", "T", "P", "E"};
  // Values this close below 10^digits, and below 1000, round up to them.
  const double needsPrefix = PowerOfTen(digits) - 0.5;
  const double thousand = 1000 - 0.5 * PowerOfTen(3 - digits);
  if (!std::isfinite(value) || std::abs(value) < needsPrefix) return {value, ""};
  double scaled = value;
  std::size_t thousands = 0;
  while (std::abs(scaled) >= thousand && thousands + 1 < kPrefixes.size()) {
    scaled /= 1000;
    ++thousands;
  }
  if (std::abs(scaled) >= thousand) return {value, ""};
  return {scaled, kPrefixes[thousands]};
}

void AppendSheetGeneral(std::string& text, double value, int digits) {
  AppendShortNumberText(value, digits, text);
}

std::string SheetTrimmed(double value, int decimals) {
  std::string text;
  AppendSheetTrimmed(text, value, decimals);
  return text;
}

}  // namespace korvane
