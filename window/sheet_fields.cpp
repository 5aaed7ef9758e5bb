#include "window/sheet_fields.h"

#include "window/sheet_numbers.h"

namespace korvane {

std::string FigureText(const SheetField& field, double value) {
  const int digits = field.writing.digits;
  switch (field.writing.style) {
    case FigureStyle::Whole:
      return SheetWhole(value);
    case FigureStyle::Trimmed:
      return SheetTrimmed(value, digits);
    case FigureStyle::Fixed:
      return SheetFixed(value, digits);
    case FigureStyle::Significant:
      return SheetSignificant(value, digits);
    case FigureStyle::General:
      return SheetGeneral(value, digits);
  }
  return SheetFixed(value, digits);
}

std::string FieldText(const SheetField& field, double value) {
  std::string text = FigureText(field, value);
  if (!field.unit.empty()) text.append(" ").append(field.unit);
  return text;
}

}  // namespace korvane
