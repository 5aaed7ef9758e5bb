#pragma once

#include <QFont>

namespace korvane {

// The labels' typeface. Sylfaen is asked for first; where it is not installed
// DejaVu Serif (Debian's fonts-dejavu-core, with its bold and italic faces in
// fonts-dejavu-extra) stands in.
QFont SylfaenFont(double points, bool bold = false, bool italic = false);

// The winding sheet's text, whose columns line up: DejaVu Sans Mono
// (fonts-dejavu-core).
QFont MonospacedFont(double points);

}  // namespace korvane
