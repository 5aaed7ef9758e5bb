/*
 * Builds the name from left to right in one string, passing numbers, core names and the extension
 * through a filter of portable characters.
 */
#include "window/sheet_file_name.h"

#include "window/number_text.h"

namespace korvane {
namespace {

constexpr std::string_view kProgramPrefix = "korvane";

// The portable file name characters, whatever the locale.
constexpr bool IsPortableInFileName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

void AppendPortable(std::string_view text, std::string& name) {
  for (const char c : text) {
    // Other characters are dropped, not replaced, so texts differing only in these give the same
    // name.
    if (IsPortableInFileName(c)) name += c;
  }
}

template <typename Shown>
void AppendInput(Shown number, std::string_view unit, std::string& name) {
  name += '-';
  AppendPortable(NumberText(number), name);
  // The unit skips the filter, so it must be portable already.
  name += unit;
}

}  // namespace

std::string SheetFileName(const DesignInputs& inputs, const SheetFigures& sheet,
                          std::string_view extension) {
  std::string name(kProgramPrefix);
  AppendInput(inputs.U1, "V", name);
  AppendInput(inputs.U2, "V", name);
  AppendInput(inputs.I2, "A", name);
  AppendInput(inputs.f, "Hz", name);
  for (const CoreFigures& core : sheet.cores) {
    name += '-';
    AppendPortable(core.name, name);
  }
  name += '.';
  // The extension comes without its point: ".pdf" would give two.
  AppendPortable(extension, name);
  return name;
}

}  // namespace korvane
