/*
 * Turns a figure into text by its field: the style picks one AppendSheet writer, a unit follows
 * after a blank, and the forms that return a string run the appending ones on an empty string.
 */
#include "window/sheet_fields.h"

#include "window/sheet_numbers.h"

namespace korvane {

void AppendFigureText(std::string& text, const SheetField& field, double value) {
  // Whole does not read this and rounds to no decimals: 39.6 gives "40".
  const int digits = field.writing.digits;
  switch (field.writing.style) {
    case FigureStyle::Whole:
      return AppendSheetWhole(text, value);
    case FigureStyle::Trimmed:
      return AppendSheetTrimmed(text, value, digits);
    case FigureStyle::Fixed:
      return AppendSheetFixed(text, value, digits);
    case FigureStyle::Significant:
      return AppendSheetSignificant(text, value, digits);
    case FigureStyle::General:
      return AppendSheetGeneral(text, value, digits);
  }
}

void AppendFieldText(std::string& text, const SheetField& field, double value) {
  AppendFigureText(text, field, value);
  // A pure number ends without a blank: 0.8 gives "0.800" through kStackToLeg but "0.800 mm"
  // through kBuild.
  if (!field.unit.empty()) text.append(" ").append(field.unit);
}

std::string FigureText(const SheetField& field, double value) {
  std::string text;
  AppendFigureText(text, field, value);
  return text;
}

std::string FieldText(const SheetField& field, double value) {
  std::string text;
  AppendFieldText(text, field, value);
  return text;
}

}  // namespace korvane
