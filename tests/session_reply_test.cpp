// The replies of korvane-calc --session are written without a JSON document.
// These checks hold them to the document-built replies of before, kept here
// as the reference: the same bytes but for the digits of doubles, which are
// the fewest that read back, the same numbers, and the same value when
// parsed.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/headless_window.h"
#include "cli/json_shape.h"
#include "cli/json_writer.h"
#include "cli/session.h"
#include "design/record_fields.h"
#include "tests/support/command_stream.h"
#include "window/commands.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

// The replies as a JSON document built value by value and dumped.
namespace reference {

// JSON has no infinity or NaN, so both become null.
Json NumberValue(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// The order of the cases matters: an empty number has no value to look at, and the cast to int64
// is defined only for values that fit. Whole 1500 gives ["whole",1500] without a point; a whole
// number beyond int64 falls through to the double form.
Json KindAndValue(const Number& number) {
  const char* kind = KindName(number.Kind());
  if (number.IsEmpty()) return Json::array({kind, nullptr});
  if (number.Kind() == NumberKind::Whole && FitsInt64(number.Value())) {
    return Json::array({kind, static_cast<std::int64_t>(number.Value())});
  }
  return Json::array({kind, NumberValue(number.Value())});
}

// One overload for each type of quantity, so the generic lambda in RecordJson can pass a member on
// without knowing its type. A float widens to double exactly, and the digits written are those of
// the widened value.
struct QuantityJson {
  Json operator()(const Number& number) const { return KindAndValue(number); }
  Json operator()(float single) const { return Json::array({"single", NumberValue(single)}); }
  Json operator()(const std::string& text) const { return Json::array({"text", text}); }
  Json operator()(bool flag) const { return Json::array({"flag", flag}); }
};

// ordered_json keeps the order of insertion, so the names stand in the order in which
// VisitQuantities gives them, and the byte comparison checks that order too.
Json RecordJson(const DesignRecord& record) {
  Json json = Json::object();
  VisitQuantities(record, [&json](const char* name, const auto& member) {
    json[name] = QuantityJson{}(member);
  });
  return json;
}

// A hidden panel is null, whatever captions the window may still hold.
Json PanelJson(const HeadlessWindow& window) {
  if (!window.ResultsVisible()) return nullptr;
  Json panel = Json::object();
  for (const auto& [number, caption] : window.Captions()) {
    panel["Label" + std::to_string(number)] = caption;
  }
  return panel;
}

Json MessageJson(const std::optional<ShownMessage>& message) {
  if (!message) return nullptr;
  return Json{{"title", message->title}, {"text", message->text}};
}

Json FlashJson(std::optional<FlashSignal> flash) {
  if (!flash) return nullptr;
  return *flash == FlashSignal::Red ? "red" : "green";
}

Json TextsJson(const HeadlessWindow& window) {
  Json texts = Json::array();
  for (InputBox box : kInputBoxes) texts.push_back(window.BoxText(box));
  return texts;
}

// Called after the command has run, since it reads what the command left in the window and the
// record. The order of the assignments is the order of the keys in the reply, which WhereTheyPart
// compares byte by byte; moving one breaks the test. Without a gEI, as after "new", the key is
// still there and holds null.
Json CommandResult(const char* command, const HeadlessWindow& window, const DesignRecord& record,
                   std::optional<Number> gEI) {
  Json result = Json::object();
  result["command"] = command;
  result["message"] = MessageJson(window.LastMessage());
  result["texts"] = TextsJson(window);
  result["focus"] =
      window.LastFocus() ? Json(std::string(BoxName(*window.LastFocus()))) : Json(nullptr);
  result["flash"] = FlashJson(window.LastFlash());
  result["panel"] = PanelJson(window);
  result["record"] = RecordJson(record);
  result["gEI"] = gEI ? KindAndValue(*gEI) : Json(nullptr);
  return result;
}

// Must hold before Run takes the items out with get<std::string>(), which throws on a value of
// another type.
bool IsFourStrings(const Json& command) {
  if (!command.is_array() || command.size() != 4) return false;
  for (const Json& item : command) {
    if (!item.is_string()) return false;
  }
  return true;
}

// An indent of -1 puts the document on one line. The replace handler turns ill-formed UTF-8 into
// U+FFFD, where the default handler would throw.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One command line after another, each reply as a document: the lines that
// the session refuses before it reads them as JSON are refused alike.
class Session {
 public:
  // Gives the reply to one line, which must not be empty, as back() needs a byte to look at. The
  // refusals are tried in a fixed order, and the first that applies names the reason: a line with
  // both a NUL byte and bad JSON is told of the NUL. lineNumber counts from 1 and appears only in
  // refusals.
  Json Run(std::string line, std::size_t lineNumber) {
    if (line.back() == '\r') line.pop_back();
    if (line.find('\0') != std::string::npos) return Refusal(lineNumber, "holds a NUL byte");
    if (line.starts_with("\xEF\xBB\xBF"))
      return Refusal(lineNumber, "starts with a byte order mark");
    // Taken from the defaults of SessionLimits, so the reference follows the limit that RunSession
    // uses when it is given none.
    const int nesting = SessionLimits{}.nestingLevels;
    // Only the depth is decided here; other shapes go on to the parser, which judges them itself.
    // It has to come first, as the parser is given no limit of its own.
    if (ShapeOf(line, nesting) == JsonShape::TooDeep) {
      return Refusal(lineNumber, "nested deeper than " + std::to_string(nesting) + " levels");
    }
    // With exceptions off, a text that doesn't parse comes back as a discarded value.
    const Json command = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (command.is_discarded()) return Refusal(lineNumber, "not valid JSON");
    // Compares the parsed string and not the bytes of the line, so blanks around "new" make no
    // difference.
    if (command == "new") {
      window_.BeginCommand();
      NewCommand(window_);
      return CommandResult("new", window_, record_, std::nullopt);
    }
    // Four strings are the one form left that is carried out here. A sheet command would be
    // refused with this text, although the text names it among the forms.
    if (!IsFourStrings(command)) {
      return Refusal(lineNumber,
                     "expected an array of four strings, \"new\", \"sheet\" or {\"sheet\": NAME} "
                     "with NAME a lamination of the tables or null, and any keys of the "
                     "construction");
    }
    window_.BeginCommand();
    BoxTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = command[i].get<std::string>();
    window_.SetBoxTexts(texts);
    // CalculateCommand changes both the record and the window, so it has to finish before
    // CommandResult reads them on the next line.
    const Number gEI = CalculateCommand(record_, window_).gEI;
    return CommandResult("calculate", window_, record_, gEI);
  }

 private:
  static Json Refusal(std::size_t lineNumber, const std::string& what) {
    return Json{{"error", "line " + std::to_string(lineNumber) + ": " + what}};
  }

  // Window and record last as long as the session, so a reply can depend on earlier lines. One
  // Session must therefore be given the whole input in order; a line run on a new one could get
  // another panel or record.
  HeadlessWindow window_;
  DesignRecord record_;
};

}  // namespace reference

// A last line without a line feed still counts, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Lines that reach the corners of the parser and of the escapes.
std::vector<std::string> UnusualLines() {
  // None of these is blank: a blank line gets no reply, and the test pairs lines and replies by
  // index. The line with a NUL byte passes its length, 10, because a string built from the bare
  // literal would end at the NUL.
  return {
      R"( [ "230" , "12" ,"2",	"50" ] )",
      R"(["\u0000\u0001\u001f\u007f","\b\f\n\r\t","\"\\\/","50"])",
      R"(["\ud83d\ude00 230","\u00e9","\u20ac","\uffff"])",
      "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\",\"12\",\"2\",\"50\"]",
      R"(["230","12","2","50","60"])",
      R"([["230"],"12","2","50"])",
      R"(["230",{"a":["b"]},"2","50"])",
      R"({"a":1,"a":2})",
      R"(["230","12","2",50])",
      R"("new" )",
      R"("New")",
      R"("")",
      R"([1e400])",
      R"(["\ud800","12","2","50"])",
      "[\"\xFF\",\"12\",\"2\",\"50\"]",
      "[\"\xC0\x80\",\"12\",\"2\",\"50\"]",
      std::string("\"new\"\0junk", 10),
      std::string(200, '[') + std::string(200, ']'),
      R"(["230","12","2","50"] ["230","12","2","50"])",
      R"([)",
      R"(-)",
      R"(true)",
      R"(["","","",""])",
      "\t[\"230\",\r\"12\" , \"2\",\"50\"]\r",
      R"(["230","12","2","50",])",
      R"(["230","12","2"])",
      R"(["230","12","2","50"]])",
      R"(["230""12","2","50"])",
      R"("new"x)",
      R"("new")",
      R"( "new")",
      "[\"230\x7F\",\"12\",\"2\",\"50\"]",
  };
}

// Serves to find where a number ends, not to check its form; ValueOf does the reading.
bool IsNumberByte(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The length of the JSON string at the start of json, quotes included.
std::size_t StringLength(std::string_view json) {
  // Starts past the opening quote. A backslash takes the next byte with it, so an escaped quote
  // doesn't end the string: for "a\"b" the index goes 1, 2, 4, 5 and the length is 6.
  std::size_t i = 1;
  while (i < json.size() && json[i] != '"') i += json[i] == '\\' ? 2 : 1;
  // An unclosed string gives a length beyond the text, which substr cuts to what is there.
  return i + 1;
}

// Uses ADD_FAILURE because the fatal assertions can only stand in functions that return void. A
// text that isn't a number marks the test as failed and counts as 0.
double ValueOf(std::string_view number) {
  double value = 0.0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc()) {
    ADD_FAILURE() << "not a number: " << number;
  }
  return value;
}

// Whether two JSON texts are the same bytes outside their numbers, and their
// numbers the same values of the same form (whole, or with a point or an
// exponent). Empty when they are; else where they part.
std::string WhereTheyPart(std::string_view a, std::string_view b) {
  // Two positions, because the same double may be written with a different number of digits on
  // each side, such as 6.5857420859427664 and 6.585742085942766; after it the texts go on at
  // different offsets.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i] == '"') {
      const std::size_t length = StringLength(a.substr(i));
      // Strings are compared whole, so digits inside a caption or a box text must agree byte for
      // byte and are never taken for numbers.
      if (a.substr(i, length) != b.substr(j, length)) return std::string(a.substr(i, 40));
      i += length;
      j += length;
    } else if ((a[i] >= '0' && a[i] <= '9') || a[i] == '-') {
      std::size_t endA = i, endB = j;
      while (endA < a.size() && IsNumberByte(a[endA])) ++endA;
      while (endB < b.size() && IsNumberByte(b[endB])) ++endB;
      const std::string_view x = a.substr(i, endA - i), y = b.substr(j, endB - j);
      const bool wholeX = x.find_first_of(".eE") == std::string_view::npos;
      const bool wholeY = y.find_first_of(".eE") == std::string_view::npos;
      // The values alone would let 1500 pass for 1500.0, so the form is compared as well.
      if (wholeX != wholeY || ValueOf(x) != ValueOf(y)) {
        return std::string(x) + " against " + std::string(y);
      }
      i = endA;
      j = endB;
    } else if (a[i++] != b[j++]) {
      // Both positions have already moved on in the condition, hence the step back to show the
      // byte that differs.
      return std::string(a.substr(i - 1, 40));
    }
  }
  // Catches the case where one text is the beginning of the other, which the loop can't see.
  if (i != a.size() || j != b.size()) return "the end";
  return {};
}

TEST(SessionReplies, AreTheDocumentBuiltRepliesButForTheDigitsOfDoubles) {
  std::vector<std::string> commands = testing::CommandStream(4000, 7);
  for (const std::string& line : UnusualLines()) {
    // Each line goes in twice: in the middle, where ordinary commands follow it and would show a
    // state it had disturbed, and at the end. The size grows by two a round, so the midpoint moves
    // on by one and the inserted lines keep their listed order.
    commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(commands.size() / 2), line);
    commands.push_back(line);
  }
  std::string input;
  for (const std::string& line : commands) input += line + '\n';
  std::string output;
  RunSession(input, output);
  const std::vector<std::string> replies = Lines(output);
  // Has to stop the test, since the loop below indexes both vectors with the same i.
  ASSERT_EQ(replies.size(), commands.size());

  reference::Session session;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const Json expected = session.Run(commands[i], i + 1);
    // The byte comparison has a small scanner of its own; the parse after it also proves that the
    // reply is valid JSON, as it throws otherwise.
    ASSERT_EQ(WhereTheyPart(replies[i], reference::Dump(expected)), "")
        << "line " << i + 1 << ": " << commands[i];
    ASSERT_EQ(Json::parse(replies[i]), expected) << "line " << i + 1;
  }
}

std::string Written(std::string_view text) {
  JsonWriter json;
  json.String(text);
  return std::string(json.Text());
}

std::string Written(double value) {
  JsonWriter json;
  json.Double(value);
  return std::string(json.Text());
}

// Bytes drawn to reach every branch of the UTF-8 reading: plain and escaped
// ASCII, well-formed sequences, and sequences cut short or ill-formed.
std::string DrawnBytes(std::mt19937_64& engine) {
  // The cut sequences also join with what is drawn next: C2 followed by 80 is a well-formed
  // character, while C2 followed by a letter is not. The NUL is built by count because the literal
  // "\0" would make an empty string.
  static const std::vector<std::string> kPieces{"a",
                                                "Z",
                                                " ",
                                                "\"",
                                                "\\",
                                                "/",
                                                "\x7F",
                                                std::string(1, '\0'),
                                                "\x01",
                                                "\x1F",
                                                "\t",
                                                "\n",
                                                "\xC3\xA9",
                                                "\xE2\x82\xAC",
                                                "\xF0\x9F\x98\x80",
                                                "\xEF\xBF\xBF",
                                                "\xF4\x8F\xBF\xBF",
                                                "\x80",
                                                "\xBF",
                                                "\xC0",
                                                "\xC1\xBF",
                                                "\xC2",
                                                "\xE0\x80",
                                                "\xE0\xA0",
                                                "\xED\xA0\x80",
                                                "\xED\x9F\xBF",
                                                "\xF0\x80",
                                                "\xF0\x90\x80",
                                                "\xF4\x90\x80\x80",
                                                "\xF5",
                                                "\xFF",
                                                "\xE2\x82"};
  std::string bytes;
  // About a third of the texts have up to 399 pieces and the others up to 11; no pieces at all
  // gives the empty text.
  const std::size_t pieces = engine() % 3 == 0 ? engine() % 400 : engine() % 12;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (engine() % 8 == 0) {
      // About one piece in eight is a single byte from the whole range 0 to 255, so bytes that the
      // list lacks turn up too.
      bytes += static_cast<char>(engine() % 256);
    } else {
      bytes += kPieces[engine() % kPieces.size()];
    }
  }
  return bytes;
}

TEST(JsonWriter, EscapesAndReplacesAsNlohmannDumpDoes) {
  std::mt19937_64 engine(11);
  for (int i = 0; i < 30000; ++i) {
    const std::string text = DrawnBytes(engine);
    ASSERT_EQ(Written(text), reference::Dump(Json(text))) << ::testing::PrintToString(text);
  }
}

// Long texts, with sequences and escapes around the first 4096 bytes and at
// the end, come out as short ones do.
TEST(JsonWriter, EscapesLongTextsAsNlohmannDumpDoes) {
  for (const std::string tail :
       {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xE2\x82", "\"\x01\\", "\xFF"}) {
    for (std::size_t plain = 4090; plain <= 4100; ++plain) {
      // The lengths move the tail across offset 4096. With 4094 plain bytes the three bytes of E2
      // 82 AC take offsets 4094 to 4096, so the last one falls just past the first 4096. The
      // second tail puts the same bytes at the very end, where a cut sequence has nothing after
      // it.
      const std::string text = std::string(plain, 'a') + tail + std::string(plain, 'b') + tail;
      ASSERT_EQ(Written(text), reference::Dump(Json(text))) << plain;
    }
  }
}

struct DoubleCase {
  double value;
  std::string text;
};

void PrintTo(const DoubleCase& c, std::ostream* out) { *out << c.text; }

class JsonDoubles : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(JsonDoubles, AreLaidOutAsNlohmannDumpLaysThemOut) {
  EXPECT_EQ(Written(GetParam().value), GetParam().text);
}

// The values stand around the bounds of the two forms: from 1e-4 up to, but not including, 1e15 a
// double is written with a point, and outside that with a signed exponent of at least two digits.
// So 1e15 - 1 gives 999999999999999.0 and 1e15 gives 1e+15. Whole doubles keep ".0", which sets
// them apart from integers.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonDoubles,
    ::testing::Values(DoubleCase{0.0, "0.0"}, DoubleCase{-0.0, "-0.0"}, DoubleCase{1.0, "1.0"},
                      DoubleCase{230.0, "230.0"}, DoubleCase{-2.5, "-2.5"}, DoubleCase{0.1, "0.1"},
                      DoubleCase{6.5857420859427664, "6.585742085942766"},
                      DoubleCase{1e-4, "0.0001"}, DoubleCase{0.00012345, "0.00012345"},
                      DoubleCase{9.999999999999999e-5, "9.999999999999999e-05"},
                      DoubleCase{1.5e-5, "1.5e-05"}, DoubleCase{1e15 - 1, "999999999999999.0"},
                      DoubleCase{-(1e15 - 1), "-999999999999999.0"}, DoubleCase{-230.0, "-230.0"},
                      DoubleCase{4503599627370497.0, "4.503599627370497e+15"},
                      DoubleCase{123456789012345.67, "123456789012345.67"},
                      DoubleCase{1e15, "1e+15"}, DoubleCase{-1.25e16, "-1.25e+16"},
                      DoubleCase{5e-324, "5e-324"},
                      DoubleCase{1.7976931348623157e308, "1.7976931348623157e+308"},
                      DoubleCase{HUGE_VAL, "null"}, DoubleCase{NAN, "null"}));

// The significant digits of a JSON number, without the point, leading and
// trailing zeros.
std::string SignificantDigits(std::string_view number) {
  // For "230.0" the digits are 2300 and the result is 23, the same as for "2.3e+02"; the exponent
  // is left out, so this compares precision and not size.
  std::string digits;
  for (char c : number.substr(0, number.find('e'))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // For zero there is no other digit to find: this erases everything, and the npos + 1 of the next
  // line wraps to 0, which leaves the empty string.
  digits.erase(0, digits.find_first_not_of('0'));
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// The text with each run of digits as one 'd': "d.d", "de-d".
std::string Form(std::string_view number) {
  std::string form;
  for (char c : number) {
    const bool digit = c >= '0' && c <= '9';
    // A digit is added only when the run is new, so "-230.5" becomes "-d.d". Signs, point and
    // exponent letter stay, but the length of a run is lost.
    if (!digit || form.empty() || form.back() != 'd') form += digit ? 'd' : c;
  }
  return form;
}

// Every finite double reads back from its text exactly, with as few digits as
// any text that does, in the form of nlohmann-json's dump; where the dump's
// digits are those digits, the texts are the same.
TEST(JsonWriter, WritesTheFewestDigitsThatReadBackInNlohmannDumpsForm) {
  std::mt19937_64 engine(13);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) {
    // One draw of 64 bits serves five kinds of value: any bit pattern as a double, the low half as
    // a float, whole numbers from -1e15 to 1e15 - 1, eighths, which binary holds exactly, and
    // thousandths, which it often can't.
    const std::uint64_t bits = engine();
    values.push_back(std::bit_cast<double>(bits));
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    values.push_back(static_cast<double>(static_cast<std::int64_t>(bits % 2'000'000'000'000'000) -
                                         1'000'000'000'000'000));
    values.push_back(static_cast<double>(bits % 100'000) / 8);
    values.push_back(static_cast<double>(bits % 1'000'000) / 1000);
  }
  // Powers of two, whose lower neighbour is nearer than the upper, and the
  // neighbours of the powers of ten where the form changes.
  for (int exponent = -1074; exponent <= 1023; ++exponent)
    values.push_back(std::ldexp(1.0, exponent));
  // The doubles next to each bound show that the form changes exactly there and not one step away.
  for (double bound : {1e-4, 1e15}) {
    values.insert(values.end(),
                  {bound, std::nextafter(bound, 0.0), std::nextafter(bound, HUGE_VAL)});
  }
  for (double value : values) {
    // Random bit patterns include infinities and NaN, which are written as null and can't be read
    // back as numbers.
    if (!std::isfinite(value)) continue;
    const std::string text = Written(value);
    const std::string dump = reference::Dump(reference::NumberValue(value));
    double read = 0.0;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), read).ec, std::errc())
        << text;
    // Compared as bits, because == would accept 0.0 for -0.0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << text;
    char shortest[32];
    // Without a precision, to_chars gives the fewest digits that read back, which makes it the
    // measure for the writer's digits.
    const char* const end =
        std::to_chars(shortest, std::end(shortest), value, std::chars_format::scientific).ptr;
    ASSERT_EQ(SignificantDigits(text), SignificantDigits({shortest, end})) << text;
    ASSERT_EQ(Form(text), Form(dump)) << text << " against " << dump;
    // The dump may use other digits than the shortest, so equal bytes are asked for only where the
    // digits agree; the form has been checked for every finite value above.
    if (SignificantDigits(text) == SignificantDigits(dump)) {
      ASSERT_EQ(text, dump);
    }
  }
}

TEST(JsonWriter, PutsCommasAndColonsWhereADumpDoes) {
  JsonWriter json;
  // The lowest int64 is built by subtraction, because 9223372036854775808 without its sign doesn't
  // fit the type.
  json.BeginObject().Key("a").BeginArray().Integer(-9223372036854775807 - 1).Bool(true).Null();
  json.BeginObject().EndObject().BeginArray().EndArray().EndArray().Key("b").String("c");
  json.EndObject();
  EXPECT_EQ(json.Text(), R"({"a":[-9223372036854775808,true,null,{},[]],"b":"c"})");
  // Clear must also forget that a value was written; otherwise a comma could come before "d".
  json.Clear();
  json.String("d");
  EXPECT_EQ(json.Text(), "\"d\"");
}

}  // namespace
}  // namespace korvane
