#pragma once

#include <cstddef>
#include <string_view>

namespace korvane {

// The bytes at the start of text that form one UTF-8 sequence of two bytes or
// more: the whole of a well-formed one, or else the longest start of one that
// could still be completed (at least the first byte). Well-formed excludes
// overlong forms, surrogates and code points beyond U+10FFFF. text is not
// empty.
struct Utf8Sequence {
  std::size_t length;
  bool wellFormed;
};

Utf8Sequence ReadUtf8Sequence(std::string_view text);

}  // namespace korvane
