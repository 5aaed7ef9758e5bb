/*
 * Checks how one line of JSON input becomes a Command, and how the scan beneath it classifies the
 * line by shape. A broad table of lines, good and malformed, goes through an invariant check,
 * while the other tests pin down exact kinds, decoded texts, construction values and faults.
 * ReadCommand is tested for the meaning of a line, ShapeOf for its outer form, its nesting limit
 * and the members it reports to a visitor. The shared case tables supply the lengths, names and
 * faulty sheet lines, so a new entry there is exercised here too.
 */
#include "cli/command_reader.h"

#include <cmath>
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
using testing::kBadLengths;
using testing::kFaultySheetLines;
using testing::kGoodLengths;
using testing::kNamesNoTableHolds;

// The nesting limit for most tests. The table's runs of 40 brackets exceed it on purpose.
constexpr int kNesting = 32;

// Uses EXPECT, so one bad line does not hide the results of those after it.
void ExpectSameAsDocument(const std::string& line) {
  const invariants::Failure failure = invariants::CheckCommandReading(line, kNesting);
  // The message is evaluated only when the expectation fails, so failure is dereferenced only when
  // it holds a value.
  EXPECT_FALSE(failure) << *failure;
}

TEST(CommandReader, ReadsLikeTheJsonDocument) {
  // Many entries sit next to a boundary: 1.7976931348623157e308 is the largest double and the
  // entry ending in 159e308 lies beyond it; 18446744073709551616 is one more than 64 unsigned bits
  // hold, and -9223372036854775809 one less than 64 signed bits hold. 0e99999999999999999999 is
  // still zero in spite of its exponent. Faults are also combined in both orders, such as an
  // oversized number before and after brackets that nest too deep, because the order can change
  // the outcome.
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
      R"({"sheet":null})",
      (R"({"sheet":null,"former":0.5,"margin":1,"layerInsulation":0,"windingInsulation":0.3,)"
       R"("wrap":10,"split":true})"),
      R"({"split":false,"sheet":"EI 66","wrap":0})",
      R"({"former":1})",
      // Numbers beyond a double: a sheet line's fault, else no JSON.
      R"({"a":1e400})",
      R"({"a":[1e400],"sheet":null})",
      R"({"sheet":null,"former":1e400})",
      R"({"former":-1e400,"sheet":"EI 54"})",
      R"({"sheet":null,"former":1e400,"x":)" + std::string(40, '[') + std::string(40, ']') + "}",
      R"({"sheet":null,"x":)" + std::string(40, '[') + std::string(40, ']') + R"(,"former":1e400})",
      R"({"sheet":null,"former":1e400} x)",
      R"({"sheet":null,"former":1e99999999999999999999})",
  };
  for (const std::string& line : lines) ExpectSameAsDocument(line);
  for (const testing::FaultySheetLine& faulty : kFaultySheetLines)
    ExpectSameAsDocument(faulty.line);
  // dump() does the quoting and escaping, so a name with quotes or control characters still
  // arrives as one valid JSON string.
  for (const std::string& name : kNamesNoTableHolds) {
    ExpectSameAsDocument(nlohmann::json{{"sheet", name}}.dump());
  }
  // The values are spliced in as raw JSON text, not as strings, so an entry can be of a wrong type
  // or not be JSON at all.
  for (const ConstructionLength& length : kConstructionLengths) {
    for (const std::string& value : kBadLengths) {
      ExpectSameAsDocument(R"({"sheet":null,")" + std::string(length.key) + "\":" + value + "}");
    }
    for (const testing::GoodLength& good : kGoodLengths) {
      ExpectSameAsDocument(R"({"sheet":null,")" + std::string(length.key) + "\":" + good.json +
                           "}");
    }
  }
}

TEST(CommandReader, ReadsTheSheetOfALamination) {
  const Command command = ReadCommand(R"({ "sheet" : "EI 84 a,b" })", kNesting);
  EXPECT_EQ(command.kind, Kind::Sheet);
  EXPECT_EQ(command.lamination, "EI 84 a,b");
  // With no construction key on the line, the construction equals a default one.
  EXPECT_EQ(command.construction, Construction{});
  EXPECT_EQ(ReadCommand(R"({"sheet":"\u004d 42"})", kNesting).lamination, "M 42");
  // null, and the plain string: the proposals.
  for (const char* line : {R"({"sheet":null})", R"("sheet")"}) {
    const Command proposals = ReadCommand(line, kNesting);
    EXPECT_EQ(proposals.kind, Kind::Sheet) << line;
    EXPECT_FALSE(proposals.lamination.has_value()) << line;
  }
  // An unknown name still makes a sheet line, but a bad one, and the fault carries the key whose
  // value was wrong.
  const Command unknown = ReadCommand(R"({"sheet":"no such"})", kNesting);
  EXPECT_EQ(unknown.kind, Kind::BadSheet);
  EXPECT_EQ(unknown.fault.kind, SheetFault::Kind::UnknownLamination);
  EXPECT_EQ(unknown.fault.key, "sheet");
  // Without a "sheet" key an object is no command at all, rather than a bad sheet, even when it
  // holds a valid construction key such as "former".
  EXPECT_EQ(ReadCommand(R"({"command":"new"})", kNesting).kind, Kind::NotACommand);
  EXPECT_EQ(ReadCommand(R"({"former":1})", kNesting).kind, Kind::NotACommand);
  EXPECT_EQ(ReadCommand("{}", kNesting).kind, Kind::NotACommand);
}

// Every construction key, each optional, in any order beside "sheet".
TEST(CommandReader, ReadsTheConstructionOfASheetLine) {
  const Command command =
      ReadCommand(R"({"split":true,"wrap":0,"sheet":"EI 66","former":2.5,"margin":1.5,)"
                  R"("layerInsulation":0.1,"windingInsulation":1e-400})",
                  kNesting);
  ASSERT_EQ(command.kind, Kind::Sheet);
  EXPECT_EQ(command.lamination, "EI 66");
  // 1e-400 is too small for a double and is accepted as 0, so windingInsulation and wrap both come
  // out as 0. The order of keys on the line has no effect on the result.
  EXPECT_EQ(command.construction, (Construction{2.5, 1.5, 0.1, 0, 0, true}));
  for (const ConstructionLength& length : kConstructionLengths) {
    for (const testing::GoodLength& good : kGoodLengths) {
      const std::string line =
          R"({"sheet":null,")" + std::string(length.key) + "\":" + good.json + "}";
      const Command read = ReadCommand(line, kNesting);
      ASSERT_EQ(read.kind, Kind::Sheet) << line;
      Construction expected;
      // Sets just the one length through its member pointer; the comparison then also proves that
      // the other fields kept their defaults.
      expected.*length.member = good.mm;
      EXPECT_EQ(read.construction, expected) << line;
      // Needed besides the comparison above, since -0.0 == 0.0 holds and a negative zero would
      // pass unnoticed.
      EXPECT_FALSE(std::signbit(read.construction.*length.member)) << line;
    }
  }
}

TEST(CommandReader, NamesTheFirstFaultOfASheetLine) {
  for (const ConstructionLength& length : kConstructionLengths) {
    for (const std::string& value : kBadLengths) {
      const std::string line = R"({"sheet":null,")" + std::string(length.key) + "\":" + value + "}";
      const Command read = ReadCommand(line, kNesting);
      ASSERT_EQ(read.kind, Kind::BadSheet) << line;
      EXPECT_EQ(read.fault.kind, SheetFault::Kind::NotALength) << line;
      EXPECT_EQ(read.fault.key, length.key) << line;
      EXPECT_FALSE(read.lamination.has_value()) << line;
    }
  }
  // A repeated key is a fault even when both values are valid and equal; the last one does not
  // simply win.
  const Command twice = ReadCommand(R"({"sheet":null,"margin":1,"margin":1})", kNesting);
  EXPECT_EQ(twice.fault.kind, SheetFault::Kind::Repeated);
  EXPECT_EQ(twice.fault.key, "margin");
  const Command escaped = ReadCommand(R"({"sheet":null,"w\u0072ap":-1})", kNesting);
  EXPECT_EQ(escaped.fault.key, "wrap");
  // The expected key is built with an explicit length, because a literal "\0" would convert to an
  // empty string.
  EXPECT_EQ(ReadCommand(R"({"sheet":null,"\u0000":1})", kNesting).fault.key, std::string(1, '\0'));
}

TEST(CommandReader, StopsAtNestingDeeperThanTheLimit) {
  // The limit is inclusive: two levels pass at 2, and the same text fails at 1.
  EXPECT_EQ(ShapeOf("[[\"a\"]]", 2), JsonShape::Other);
  EXPECT_EQ(ShapeOf("[[\"a\"]]", 1), JsonShape::TooDeep);
  // Objects and arrays count alike, and an empty container counts as a level, so this text is
  // three deep.
  EXPECT_EQ(ShapeOf("{\"a\":{\"b\":[]}}", 2), JsonShape::TooDeep);
  EXPECT_EQ(ShapeOf("[1,[2,[3]]]", 3), JsonShape::Other);
  // One bracket short but within the limit, so the missing end decides.
  EXPECT_EQ(ShapeOf("[1,[2,[3]]", 3), JsonShape::NotJson);
  EXPECT_EQ(ShapeOf("[1,[2,[[3]]]]", 3), JsonShape::TooDeep);
  // The text is also unclosed, but the limit is passed at the 33rd bracket, before the end is
  // reached.
  EXPECT_EQ(ReadCommand(std::string(100, '['), 32).kind, Kind::TooDeep);
}

TEST(CommandReader, KeepsTheDecodedTexts) {
  const Command command = ReadCommand(R"([" 230 V","\u00e9\t","\ud83d\ude00",""])", kNesting);
  EXPECT_EQ(command.kind, Kind::Calculate);
  // Texts are kept untrimmed and unchecked: the leading space, the tab and the empty text survive,
  // and the surrogate pair d83d de00 becomes the four UTF-8 bytes f0 9f 98 80.
  EXPECT_EQ(command.texts, (BoxTexts{" 230 V", "\xc3\xa9\t", "\xf0\x9f\x98\x80", ""}));
  EXPECT_EQ(ReadCommand(R"("\u006eew")", kNesting).kind, Kind::New);
  EXPECT_EQ(ReadCommand(R"("news")", kNesting).kind, Kind::NotACommand);
}

TEST(CommandReader, TellsTheShapes) {
  EXPECT_EQ(ShapeOf(R"( "x" )", kNesting), JsonShape::String);
  EXPECT_EQ(ShapeOf(R"(["a","b","c","d"])", kNesting), JsonShape::FourStrings);
  EXPECT_EQ(ShapeOf(R"(["a","b","c"])", kNesting), JsonShape::Other);
  // Four strings count only as the outermost array.
  EXPECT_EQ(ShapeOf(R"([["a","b","c","d"]])", kNesting), JsonShape::Other);
  EXPECT_EQ(ShapeOf(R"({"sheet":"EI 54"})", kNesting), JsonShape::Object);
  EXPECT_EQ(ShapeOf("{}", kNesting), JsonShape::Object);
  EXPECT_EQ(ShapeOf(R"([{}])", kNesting), JsonShape::Other);
  EXPECT_EQ(ShapeOf(R"("a" "b")", kNesting), JsonShape::NotJson);
  // Numbers beyond a double: an object that would be JSON but for them, or no JSON.
  EXPECT_EQ(ShapeOf(R"({"a":1e400})", kNesting), JsonShape::ObjectBeyondDoubles);
  // The oversized number may sit at any depth inside the object.
  EXPECT_EQ(ShapeOf(R"({"a":[-1e400]})", kNesting), JsonShape::ObjectBeyondDoubles);
  // Underflow is no fault, unlike overflow: the value rounds to zero.
  EXPECT_EQ(ShapeOf(R"({"a":1e-400})", kNesting), JsonShape::Object);
  // Only an outermost object gets the separate shape; in an array the same number makes the line
  // no JSON.
  EXPECT_EQ(ShapeOf(R"([1e400])", kNesting), JsonShape::NotJson);
  EXPECT_EQ(ShapeOf(R"({"a":1e400)", kNesting), JsonShape::NotJson);
  // Whichever fault comes first decides. Here the number has already spoiled the JSON when the
  // third level passes the limit of 2; on the next line the nesting stops the scan before the
  // number is met.
  EXPECT_EQ(ShapeOf(R"({"a":1e400,"b":[[[]]]})", 2), JsonShape::NotJson);
  EXPECT_EQ(ShapeOf(R"({"b":[[[]]],"a":1e400})", 2), JsonShape::TooDeep);
}

// The members at an object's top as the line writes them, each once, in order.
TEST(CommandReader, ToldTheMembersAtTheTop) {
  struct Members final : TopMemberVisitor {
    void Visit(const TopMember& member) override {
      // Key and value are recorded as written, quotes and escapes included, so the expected
      // strings below show raw text.
      seen.push_back(std::string(member.key) + "=" + std::string(member.value) +
                     (member.beyondDoubles ? " beyond" : ""));
    }
    std::vector<std::string> seen;
  };
  Members members;
  EXPECT_EQ(
      ShapeOf(R"( { "a" : 1 , "b\"":{"c":2e400}, "d":[ 1 ,2 ] ,"e":"x"} )", kNesting, &members),
      JsonShape::ObjectBeyondDoubles);
  // Space around a member is dropped but space inside its value stays, as in [ 1 ,2 ]. The
  // oversized number in "c" marks the enclosing member "b\"", and "c" itself is not visited
  // because it is not at the top.
  EXPECT_EQ(members.seen, (std::vector<std::string>{R"("a"=1)", R"("b\""={"c":2e400} beyond)",
                                                    R"("d"=[ 1 ,2 ])", R"("e"="x")"}));
  Members none;
  // An object inside an array is not at the top, so its members are not reported.
  EXPECT_EQ(ShapeOf(R"([{"a":1}])", kNesting, &none), JsonShape::Other);
  EXPECT_TRUE(none.seen.empty());
}

}  // namespace
}  // namespace korvane
