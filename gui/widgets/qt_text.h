#pragma once

#include <string_view>

#include <QString>

namespace korvane {

// The program's own texts are UTF-8; Qt's widgets take them as QString.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace korvane
