/*
 * Checks how one line of JSON is read as a command, and how its shape is told. A long list of
 * lines, sound and broken, goes through a shared invariant check, to which the test's name gives
 * the meaning that the reader agrees with a full JSON document. The other tests pin exact results:
 * the kind of command, the decoded texts, and the point at which nesting becomes too deep.
 */
#include "cli/command_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/json_shape.h"
#include "sheet_cases.h"
#include "tests/property/command_invariants.h"

namespace korvane {
namespace {

using Kind = Command::Kind;
using testing::kMalformedSheetLines;
using testing::kNamesNoTableHolds;

// The nesting limit for the tests that are not about depth; the depth test passes its own small
// limits.
constexpr int kNesting = 32;

// A failure converts to true and holds its message; the message is read only when the expectation
// fails, so an empty one is not dereferenced.
void ExpectSameAsDocument(const std::string& line) {
  const invariants::Failure failure = invariants::CheckCommandReading(line, kNesting);
  EXPECT_FALSE(failure) << *failure;
}

TEST(CommandReader, ReadsLikeTheJsonDocument) {
  const std::vector<std::string> lines = {
      R"(["230","12","2","50"])",
      " [ \"230\" ,\t\"12\",\r\"2\" , \"50\" ] ",
      R"("new")",
      R"("\u006eew")",
      R"("new" )",
      R"("New")",
      R"(["new"])",
      R"(["a","b","c"])",
      R"(["a","b","c","d","e"])",
      R"(["a","b","c",4])",
      R"(["a","b","c",["d"]])",
      R"(["a","b","c",{"d":1}])",
      R"({"a":"b","c":"d","e":"f","g":"h"})",
      R"(["\"\\\/\b\f\n\r\t","\u00e9\u20AC","\ud83d\ude00","\u0000"])",
      "[\"\xc3\xa9\",\"\xe2\x82\xac\",\"\xf0\x9f\x98\x80\",\"\x7f\"]",
      // Ill-formed UTF-8 and surrogates.
      "[\"\xff\",\"\",\"\",\"\"]",
      "[\"\xc0\xaf\",\"\",\"\",\"\"]",
      "[\"\xc3\",\"\",\"\",\"\"]",
      "[\"\xe0\x9f\x80\",\"\",\"\",\"\"]",
      "[\"\xed\xa0\x80\",\"\",\"\",\"\"]",
      "[\"\xf0\x8f\xbf\xbf\",\"\",\"\",\"\"]",
      "[\"\xf4\x90\x80\x80\",\"\",\"\",\"\"]",
      "[\"\xf5\x80\x80\x80\",\"\",\"\",\"\"]",
      R"(["\ud800","","",""])",
      R"(["\udc00","","",""])",
      R"(["\ud800\u0041","","",""])",
      R"(["\ud800\","","",""])",
      R"(["\u12","","",""])",
      R"(["\u12G4","","",""])",
      R"(["\x","","",""])",
      "[\"\t\",\"\",\"\",\"\"]",
      R"(["a","b","c","d)",
      R"(["a","b","c","d"],)",
      R"(["a","b","c","d"] x)",
      R"(["a","b","c","d"]])",
      R"(["a","b",,"c","d"])",
      R"(["a","b","c","d",])",
      "",
      " ",
      "[]",
      "{}",
      "[{}]",
      R"({"a":})",
      R"({"a" 1})",
      R"({1:2})",
      R"({"a":1,})",
      "true",
      "false",
      "null",
      "tru",
      "nul",
      "nulll",
      "True",
      // Numbers, and numbers out of a double's range.
      "0",
      "-0",
      "01",
      "-",
      "+1",
      "1.",
      ".5",
      "1.5e",
      "1e+",
      "1E-5",
      "-12.5e+3",
      "00",
      "1e308",
      "1.7976931348623157e308",
      "1.7976931348623159e308",
      "1e309",
      "-1e309",
      "1e-400",
      "-1e-400",
      "0e99999999999999999999",
      "1e99999999999999999999",
      "1e-99999999999999999999",
      "0.00000000000000000001e330",
      "123456789012345678901234567890",
      std::string(400, '9'),
      "0." + std::string(400, '0') + "1",
      "[1e400]",
      "[1E400,\"a\"]",
      "18446744073709551616",
      "-9223372036854775809",
      // Sheet lines, well formed and not.
      R"({"sheet":"EI 54"})",
      R"( { "sheet" : "M 102 a,b" } )",
      R"({"\u0073heet":"EI 84 a,b"})",
      R"({"sheet":"\u0045I 54"})",
      R"({"sheet":""})",
      R"({"sheet":"EI 99"})",
      R"({"sheet":"\u0000"})",
      R"({"sheet":"EI 54","sheet":"M 42"})",
      R"({"Sheet":"EI 54"})",
      R"({"sheets":"EI 54"})",
      R"({"a":{"sheet":"EI 54"}})",
      R"({"a":["sheet"],"b":{"c":"sheet"}})",
      R"([{"sheet":"EI 54"}])",
      R"({"sheet":"EI 54")",
      R"({"sheet":"EI 54"} x)",
      R"({"sheet":"EI 54",})",
      R"({"sheet":"\ud800"})",
      "{\"sheet\":\"\xff\"}",
  };
  for (const std::string& line : lines) ExpectSameAsDocument(line);
  for (const std::string& line : kMalformedSheetLines) ExpectSameAsDocument(line);
  // Building the line with dump quotes and escapes the name, so these lines are well-formed JSON
  // whatever characters the name has.
  for (const std::string& name : kNamesNoTableHolds) {
    ExpectSameAsDocument(nlohmann::json{{"sheet", name}}.dump());
  }
}

TEST(CommandReader, ReadsTheSheetOfALamination) {
  const Command command = ReadCommand(R"({ "sheet" : "EI 84 a,b" })", kNesting);
  EXPECT_EQ(command.kind, Kind::SheetFor);
  EXPECT_EQ(command.lamination, "EI 84 a,b");
  EXPECT_EQ(ReadCommand(R"({"sheet":"\u004d 42"})", kNesting).lamination, "M 42");
  // Any string is a lamination's name here; the session looks it up.
  EXPECT_EQ(ReadCommand(R"({"sheet":"no such"})", kNesting).kind, Kind::SheetFor);
  // A bad sheet line is told apart from a line that is no command, and hands on no name that could
  // be looked up by mistake.
  for (const std::string& line : kMalformedSheetLines) {
    const Command bad = ReadCommand(line, kNesting);
    EXPECT_EQ(bad.kind, Kind::BadSheet) << line;
    EXPECT_TRUE(bad.lamination.empty()) << line;
  }
  // Objects without a sheet key are no command at all, rather than a bad sheet.
  EXPECT_EQ(ReadCommand(R"({"command":"new"})", kNesting).kind, Kind::NotACommand);
  EXPECT_EQ(ReadCommand("{}", kNesting).kind, Kind::NotACommand);
}

// The limit counts open arrays and objects together and is itself allowed: two levels pass at
// limit 2 and fail at 1, while an array within two objects makes three and fails at 2.
TEST(CommandReader, StopsAtNestingDeeperThanTheLimit) {
  EXPECT_EQ(ShapeOf("[[\"a\"]]", 2), JsonShape::Other);
  EXPECT_EQ(ShapeOf("[[\"a\"]]", 1), JsonShape::TooDeep);
  EXPECT_EQ(ShapeOf("{\"a\":{\"b\":[]}}", 2), JsonShape::TooDeep);
  EXPECT_EQ(ShapeOf("[1,[2,[3]]]", 3), JsonShape::Other);
  // Three levels are opened and two closed: the depth is within the limit, so the missing bracket
  // decides. The next line opens a fourth level and is too deep although its brackets match.
  EXPECT_EQ(ShapeOf("[1,[2,[3]]", 3), JsonShape::NotJson);
  EXPECT_EQ(ShapeOf("[1,[2,[[3]]]]", 3), JsonShape::TooDeep);
  // None of the 100 brackets is closed, yet the answer is too deep and not malformed: the limit is
  // met before the end of the line.
  EXPECT_EQ(ReadCommand(std::string(100, '['), 32).kind, Kind::TooDeep);
}

TEST(CommandReader, KeepsTheDecodedTexts) {
  const Command command = ReadCommand(R"([" 230 V","\u00e9\t","\ud83d\ude00",""])", kNesting);
  EXPECT_EQ(command.kind, Kind::Calculate);
  EXPECT_EQ(command.texts, (BoxTexts{" 230 V", "\xc3\xa9\t", "\xf0\x9f\x98\x80", ""}));
  EXPECT_EQ(ReadCommand(R"("\u006eew")", kNesting).kind, Kind::New);
  EXPECT_EQ(ReadCommand(R"("news")", kNesting).kind, Kind::NotACommand);
}

// The outermost value gives the shape, so four strings inside a further array are Other, and
// spaces around a value do not matter. A second value after the first makes the line no JSON.
TEST(CommandReader, TellsTheShapes) {
  EXPECT_EQ(ShapeOf(R"( "x" )", kNesting), JsonShape::String);
  EXPECT_EQ(ShapeOf(R"(["a","b","c","d"])", kNesting), JsonShape::FourStrings);
  EXPECT_EQ(ShapeOf(R"(["a","b","c"])", kNesting), JsonShape::Other);
  EXPECT_EQ(ShapeOf(R"([["a","b","c","d"]])", kNesting), JsonShape::Other);
  EXPECT_EQ(ShapeOf(R"({"sheet":"EI 54"})", kNesting), JsonShape::Object);
  EXPECT_EQ(ShapeOf("{}", kNesting), JsonShape::Object);
  EXPECT_EQ(ShapeOf(R"([{}])", kNesting), JsonShape::Other);
  EXPECT_EQ(ShapeOf(R"("a" "b")", kNesting), JsonShape::NotJson);
}

}  // namespace
}  // namespace korvane
