#pragma once

#include <string>

#include "design/number.h"

namespace korvane {

// The one conversion of a number to the text the window shows: a blank before
// a number of zero or more, '-' before a negative one; whole numbers with all
// their digits, doubles to 15 and singles to 7 significant digits in the
// manner of C's %G, with a point whatever the locale. Empty counts as 0.
std::string NumberText(Number number);
std::string NumberText(float single);
std::string NumberText(double value);

}  // namespace korvane
