#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "design/construction.h"

namespace korvane {

// The options of korvane-calc --sheet and --svg that set the construction:
// one for each length (kConstructionLengths: --former MM, --margin MM, ...),
// whose value is the argument after it, whatever it looks like, and is a
// length from 0 to 10 mm as std::from_chars reads it, to its end; and
// --split. Each may be given once. A bad value, a missing one or an option
// given twice is kept as the one line that names it, for standard error.
class ConstructionOptions {
 public:
  // Takes the option at the start of `arguments`, with its value: how many
  // arguments it took, 0 when the first is no construction option.
  std::size_t Take(std::span<char* const> arguments);

  // Whether any construction option was given.
  bool Any() const { return given_ != 0; }
  const Construction& Value() const { return construction_; }
  // The line of the first bad option, ending with a line feed; empty while
  // every option is good.
  const std::string& Fault() const { return fault_; }

 private:
  // Whether the option of this bit was given before; marks it given.
  bool GivenBefore(std::size_t bit);
  void Refuse(std::string line);

  Construction construction_;
  unsigned given_ = 0;  // a bit for each option, in the order of kConstructionLengths, then --split
  std::string fault_;
};

// What a length of the construction is: "a length from 0 to 10 mm".
std::string ConstructionLengthWords();

// What --help says of them after its line "CONSTRUCTION ... (default):":
// each option with its default, and what they do.
std::string ConstructionOptionsHelp();

}  // namespace korvane
