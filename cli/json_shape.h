#pragma once

#include <string_view>

namespace korvane {

// What one line of JSON holds, as far as a command cares.
enum class JsonShape {
  NotJson,      // not exactly one JSON value (blanks around it allowed)
  TooDeep,      // arrays and objects nested deeper than the limit
  String,       // one string
  FourStrings,  // an array of four strings
  Object,       // an object
  Other,        // any other JSON value
  // An object that would be one but for numbers too large for a double,
  // which nlohmann-json does not read: NotJson to whoever reads documents.
  ObjectBeyondDoubles,
};

// A member at the top of an object line, as the line writes it.
struct TopMember {
  std::string_view key;    // in its quotes, escapes as written
  std::string_view value;  // its JSON text
  bool beyondDoubles;      // holds a number too large for a double
};

// Is told the members at the top of an object line, in the line's order,
// while the line is read: they count only if the whole line turns out to
// be an object.
class TopMemberVisitor {
 public:
  virtual ~TopMemberVisitor() = default;
  virtual void Visit(const TopMember& member) = 0;
};

// Checks the line's syntax by the rules of RFC 8259 (strings of well-formed
// UTF-8, surrogates in pairs, numbers that do not overflow a double), as
// nlohmann-json reads it, but takes no memory: what the line says is not kept.
// The first fault from the left decides between NotJson and TooDeep.
// Keeping nothing, this check is what bounds a session's memory whatever a
// line holds; only a line it finds to be a command is decoded. (A faulty
// 16 MiB line of empty objects, read into a document by nlohmann-json, took
// about 600 MB.)
JsonShape ShapeOf(std::string_view line, int nestingLimit, TopMemberVisitor* members = nullptr);

}  // namespace korvane
