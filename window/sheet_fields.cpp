/*
 * Writes a figure's value as text in the style its field names. The appending functions add to the
 * end of the caller's string and leave what it holds, so a sentence can be built in one buffer;
 * the two that return a string wrap them. Each path ends in AppendWritten, the one place that
 * picks a number format.
 */
#include "window/sheet_fields.h"

#include "window/sheet_numbers.h"

namespace korvane {
namespace {

void AppendWritten(std::string& text, const FigureWriting& writing, double value) {
  const int digits = writing.digits;
  switch (writing.style) {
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
    case FigureStyle::Flag:
      text.append(value != 0 ? "yes" : "no");
      return;
  }
}

// The ways of writing that count significant digits.
bool CountsSignificantDigits(const FigureWriting& writing) {
  return writing.style == FigureStyle::Significant || writing.style == FigureStyle::General;
}

}  // namespace

void AppendFigureText(std::string& text, const SheetField& field, double value) {
  AppendWritten(text, field.writing, value);
}

void AppendFieldText(std::string& text, const SheetField& field, double value) {
  // Fixed, trimmed and whole figures keep their plain unit at every size. A resistance of 2074000
  // at four significant digits becomes 2.074 with "M", hence "2.074 MΩ".
  if (CountsSignificantDigits(field.writing) && TakesPrefixes(field.unit)) {
    const PrefixedFigure figure = WithPrefix(value, field.writing.digits);
    AppendWritten(text, field.writing, figure.value);
    text.append(" ").append(figure.prefix).append(field.unit);
    return;
  }
  AppendWritten(text, field.writing, value);
  if (field.unit.empty()) return;
  // The singular needs a value of exactly 1: "1 layer", but "0 layers".
  text.append(" ").append(value == 1 && !field.unitOfOne.empty() ? field.unitOfOne : field.unit);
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
