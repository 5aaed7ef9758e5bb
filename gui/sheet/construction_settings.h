#pragma once

#include <optional>

#include <QString>

#include "design/construction.h"

namespace korvane {

// The construction of the winding sheet as the settings file remembers it,
// under [Construction]: each length by its key in mm, the split as
// "split=true" or "false".
//   [Construction]
//   former=1.5
//   split=true

// What the file remembers; each value it does not hold, or holds as no
// length from 0 to 10 mm (or as no flag), is the default. A file that cannot
// be read gives the defaults, and a line for standard error.
Construction RememberedConstruction();

// Remembers construction for the next sheet; a line for standard error
// where it could not. Nothing is written where the file holds it already.
std::optional<QString> RememberConstruction(const Construction& construction);

}  // namespace korvane
