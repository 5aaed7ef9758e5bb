#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvane::invariants {

// A broken property, described for a person; empty when the property holds.
using Failure = std::optional<std::string>;

// The value that the reading rule gives a box's text, worked out on its own
// from the rule (not through ReadNumber): drop blanks, tabs, line feeds and
// carriage returns; "&H"/"&O" whole numbers; otherwise the longest
// sign-digits-point-exponent prefix, correctly rounded, with too large read as
// an infinity of its sign and too small as zero.
double ExpectedReading(std::string_view text);

// ReadNumber of the text is not NaN, equals ExpectedReading, and stays the
// same with blanks, tabs, line feeds and carriage returns added anywhere or
// taken out.
Failure CheckReading(std::string_view text);

// A finite double written with 17 significant digits (std::to_chars, both
// exponent letters) reads back as exactly that double.
Failure CheckRoundTrip(double value);

}  // namespace korvane::invariants
