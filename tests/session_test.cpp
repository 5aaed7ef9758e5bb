/*
 * Runs whole sessions through RunSession and checks the replies, one line of JSON for each input
 * line that isn't blank. Tests of what a reply says use the string overload, mostly by way of
 * RunLines, which parses the replies and keeps the status. Tests of reading, writing and failures
 * use the stream overload with sources that cut the input or fail, and a sink that keeps each
 * write apart. A refused line changes the status but the session goes on, while a failed read or
 * write ends it.
 */
#include "cli/session.h"

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/exit_status.h"
#include "design/record_fields.h"
#include "tests/session_io_support.h"
#include "window/results_panel.h"

namespace korvane {
namespace {

using nlohmann::json;

struct SessionRun {
  int status;
  std::vector<json> lines;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Parsing throws on a reply that isn't JSON, so every test that comes through here also checks
// that each reply line is a document of its own.
SessionRun RunLines(const std::string& input, const SessionLimits& limits = {}) {
  std::string output;
  SessionRun run{RunSession(input, output, limits).status, {}};
  for (const std::string& line : Lines(output)) run.lines.push_back(json::parse(line));
  return run;
}

std::string Repeated(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

// 21 bytes and a line feed; the line feed lets the tests join it with other lines, and the length
// enters the arithmetic of the line limit test.
const std::string kExample = "[\"230\",\"12\",\"2\",\"50\"]\n";

// The whole reply to a refused line, so comparing with it also rules out further members beside
// "error".
json Error(const std::string& text) { return json{{"error", text}}; }

// What a line that is no command is told: every form a command takes.
const std::string kEveryForm =
    "expected an array of four strings, \"new\", \"sheet\" or {\"sheet\": NAME} with NAME a "
    "lamination of the tables or null, and any keys of the construction";

// The members of an object, in the order of their names.
std::vector<std::string> Members(const json& object) {
  std::vector<std::string> names;
  for (const auto& member : object.items()) names.push_back(member.key());
  std::sort(names.begin(), names.end());
  return names;
}

// Label<number> of every result label, in the order of the names.
std::vector<std::string> ResultLabelNames() {
  std::vector<std::string> names;
  for (const ResultLabel& label : ResultLabels)
    names.push_back("Label" + std::to_string(label.number));
  // Names sort as text, with Label10 before Label9, so both sides of a comparison have to be
  // sorted this way and not by number.
  std::sort(names.begin(), names.end());
  return names;
}

// The name of every quantity of the record, in the order of the names.
std::vector<std::string> QuantityNames() {
  std::vector<std::string> names;
  // A default record is enough, as only the names are used and not the values.
  const DesignRecord record;
  VisitQuantities(record, [&names](const char* name, const auto&) { names.push_back(name); });
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Session, CalculateReportsTheWholeWindowAndRecord) {
  const SessionRun run = RunLines(R"(["230","12","2","50"])"
                                  "\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  const json& result = run.lines[0];
  EXPECT_EQ(result["command"], "calculate");
  EXPECT_TRUE(result["message"].is_null());
  EXPECT_EQ(result["texts"], json::parse(R"(["230","12","2","50"])"));
  EXPECT_TRUE(result["focus"].is_null());
  EXPECT_TRUE(result["flash"].is_null());
  // Compares the full lists of names, so a label that is missing and one too many both fail.
  EXPECT_EQ(Members(result["panel"]), ResultLabelNames());
  EXPECT_EQ(result["panel"]["Label27"], "EI Core : EI 54");
  EXPECT_EQ(result["panel"]["Label28"], "M Core : M 42");
  EXPECT_EQ(Members(result["record"]), QuantityNames());
  EXPECT_EQ(result["record"]["U1"], json::parse(R"(["double", 230.0])"));
  EXPECT_EQ(result["record"]["InputsValid"], json::parse(R"(["flag", true])"));
  EXPECT_EQ(result["record"]["EiCore"], json::parse(R"(["text", "EI 54"])"));
  EXPECT_EQ(result["record"]["w1"], json::parse(R"(["whole", 1500])"));
  EXPECT_EQ(result["gEI"], json::parse(R"(["double", 0.9])"));
  // A single widened exactly, so it reads back as the stored single.
  const json& drop = result["record"]["DeltaU"];
  EXPECT_EQ(drop[0], "single");
  EXPECT_EQ(static_cast<float>(drop[1].get<double>()), 15.133333f);
  // Fails if the reply held the short decimal 15.133333, which as a double differs from the
  // widened single although it rounds to the same float.
  EXPECT_EQ(drop[1].get<double>(), static_cast<double>(15.133333f));
}

TEST(Session, FailedCheckAndNew) {
  const SessionRun run = RunLines(
      "[\"230\",\"12\",\"2\",\"50\"]\n"
      "[\"230\",\"350\",\"11\",\"50\"]\n"
      "\"new\"\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 3u);
  // 350 times 11 is 3850, above the 3500 that the message names. The second and third box are
  // emptied, and the focus goes to the first of them.
  const json& refused = run.lines[1];
  EXPECT_EQ(refused["message"]["title"], "Error");
  EXPECT_EQ(refused["message"]["text"],
            "The Power Is More Than Allowable,Maximum Power Is 3500 [VA]");
  EXPECT_EQ(refused["texts"], json::parse(R"(["230","","","50"])"));
  EXPECT_EQ(refused["focus"], "Text2");
  EXPECT_EQ(refused["flash"], "red");
  // A refused calculation leaves the panel as the first line filled it.
  EXPECT_EQ(refused["panel"], run.lines[0]["panel"]);
  EXPECT_EQ(refused["record"]["InputsValid"], json::parse(R"(["flag", false])"));

  const json& cleared = run.lines[2];
  EXPECT_EQ(cleared["command"], "new");
  EXPECT_TRUE(cleared["panel"].is_null());
  EXPECT_TRUE(cleared["gEI"].is_null());
  EXPECT_EQ(cleared["focus"], "Text1");
  EXPECT_EQ(cleared["texts"], json::parse(R"(["","","",""])"));
  // New clears the boxes and hides the panel but leaves the record alone, so it still holds what
  // the refused calculation stored.
  EXPECT_EQ(cleared["record"], refused["record"]);
}

TEST(Session, RefusesBadLinesAndGoesOn) {
  const SessionRun run = RunLines(
      "\n"
      "not json\n"
      "[\"230\",\"12\",\"2\"]\n"
      "   \r\n"
      "[1,2,3,4]\n"
      "\"old\"\n"
      "{\"a\": 1}\n"
      "[\"230\",\"12\",\"2\",\"50\"]\r\n"
      "\"\xff\"\n");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.lines.size(), 7u);
  EXPECT_EQ(run.lines[0], json::parse(R"({"error": "line 2: not valid JSON"})"));
  EXPECT_EQ(run.lines[1]["error"], "line 3: " + kEveryForm);
  EXPECT_EQ(run.lines[2]["error"].get<std::string>().substr(0, 7), "line 5:");
  EXPECT_EQ(run.lines[3]["error"].get<std::string>().substr(0, 7), "line 6:");
  EXPECT_EQ(run.lines[4]["error"].get<std::string>().substr(0, 7), "line 7:");
  EXPECT_EQ(run.lines[5]["command"], "calculate");
  EXPECT_TRUE(run.lines[5]["message"].is_null());
  EXPECT_EQ(run.lines[6], json::parse(R"({"error": "line 9: not valid JSON"})"));
}

TEST(Session, NumbersThatAreNotFiniteAreNull) {
  const SessionRun run = RunLines(R"(["1E400","12","2","50"])"
                                  "\n");
  const json& result = run.lines.at(0);
  // 1E400 reads as infinity, which JSON can't hold; the kind stays "double" and only the value
  // becomes null.
  EXPECT_EQ(result["record"]["U1"], json::parse(R"(["double", null])"));
  EXPECT_EQ(result["message"]["text"], "The Values Are Too Large To Calculate");
  EXPECT_TRUE(result["panel"].is_null());
  EXPECT_EQ(result["focus"], "Text1");
}

TEST(Session, ErrorRepliesAreTheJsonWritersBytes) {
  std::string output;
  RunSession("\"new\"\n[1]\nnope\n", output);
  // Compared as text, since parsing would hide differences in spacing and in how the quotes are
  // escaped.
  EXPECT_EQ(Lines(output).at(1),
            R"({"error":"line 2: expected an array of four strings, \"new\", \"sheet\" or )"
            R"({\"sheet\": NAME} with NAME a lamination of the tables or null, and any keys of )"
            R"(the construction"})");
  EXPECT_EQ(Lines(output).at(2), R"({"error":"line 3: not valid JSON"})");
}

TEST(Session, LineLongerThanTheLimitIsRefusedAndReadingGoesOn) {
  const SessionLimits limits{.lineBytes = 64};
  // The example without its line feed has 21 bytes, so 43 blanks before the closing bracket bring
  // the line to exactly 64. The size of 65 checked next includes the line feed, which doesn't
  // count towards the limit.
  const std::string fits = "[\"230\",\"12\",\"2\",\"50\"" + std::string(64 - 21, ' ') + "]\n";
  ASSERT_EQ(fits.size(), 65u);
  const SessionRun run = RunLines(kExample + fits + "[\"230\"" + std::string(80, ' ') + "]\n" +
                                      std::string(65, ' ') + "\n\"new\"",
                                  limits);
  EXPECT_EQ(run.status, kStatusRefused);
  ASSERT_EQ(run.lines.size(), 5u);
  EXPECT_EQ(run.lines[0]["command"], "calculate");
  // Only the blanks differ between the two lines, so the replies must be equal.
  EXPECT_EQ(run.lines[1], run.lines[0]);
  EXPECT_EQ(run.lines[2], Error("line 3: longer than 64 bytes"));
  // Even blanks: the line is not held, so what it holds is not known.
  EXPECT_EQ(run.lines[3], Error("line 4: longer than 64 bytes"));
  // The last line has no line feed and is still run.
  EXPECT_EQ(run.lines[4]["command"], "new");
}

TEST(Session, TheLineLimitIsSixteenMebibytes) {
  constexpr std::size_t kLimit = std::size_t{16} * 1024 * 1024;
  const std::string head = "[\"230";
  const std::string tail = "\",\"12\",\"2\",\"50\"]";
  // Head, filler and tail together make exactly 16777216 bytes; the second line of the run has one
  // blank more and is refused.
  const std::string atLimit = head + std::string(kLimit - head.size() - tail.size(), 'x') + tail;
  const SessionRun run = RunLines(atLimit + "\n" + atLimit + " \n" + kExample);
  ASSERT_EQ(run.lines.size(), 3u);
  // The box text is the filler and the three characters "230", which are counted in head.
  EXPECT_EQ(run.lines[0]["texts"][0].get<std::string>().size(),
            kLimit - head.size() - tail.size() + 3);
  EXPECT_EQ(run.lines[1], Error("line 2: longer than 16777216 bytes"));
  EXPECT_EQ(run.lines[2]["command"], "calculate");
}

TEST(Session, NestingDeeperThanTheLimitIsRefused) {
  struct Case {
    std::string line;
    json reply;
  };
  // 32 levels pass the depth check and are refused only for not being a command; 33 are too deep.
  // Arrays and objects count together: 20 brackets and 13 braces make 33. Several cases never
  // close what they open, so the depth is reported without waiting for the end.
  const std::vector<Case> cases = {
      {std::string(32, '[') + std::string(32, ']'), Error("line 1: " + kEveryForm)},
      {std::string(33, '[') + std::string(33, ']'), Error("line 1: nested deeper than 32 levels")},
      {std::string(20, '[') + Repeated("{\"a\":", 13),
       Error("line 1: nested deeper than 32 levels")},
      {"[\"a\"," + std::string(40, '['), Error("line 1: nested deeper than 32 levels")},
      // The first fault from the left decides.
      {"[x" + std::string(40, '['), Error("line 1: not valid JSON")},
      // Ten million on purpose: the limit, not the stack, ends it.
      // NOLINTNEXTLINE(bugprone-string-constructor): a length far beyond a typo's is the case
      {std::string(10'000'000, '['), Error("line 1: nested deeper than 32 levels")},
  };
  for (const Case& c : cases) {
    const SessionRun run = RunLines(c.line + "\n");
    // The message is cut because one of the lines has ten million bytes.
    ASSERT_EQ(run.lines.size(), 1u) << c.line.substr(0, 80);
    EXPECT_EQ(run.lines[0], c.reply) << c.line.substr(0, 80);
  }
  const SessionRun shallow = RunLines("[[\"a\"]]\n", SessionLimits{.nestingLevels = 1});
  EXPECT_EQ(shallow.lines.at(0), Error("line 1: nested deeper than 1 levels"));
}

TEST(Session, LineHoldingANulByteOrStartingWithAByteOrderMarkIsRefused) {
  using namespace std::string_literals;
  struct Case {
    std::string line;
    std::string error;
  };
  // The s suffix keeps the bytes after a NUL, which a plain literal would lose on its way into the
  // string. In the last case a blank comes before the mark, so the line doesn't start with it and
  // is refused by the parser instead.
  const std::vector<Case> cases = {
      {"[\"230\",\"12\",\"2\",\"50\"]\0garbage"s, "line 1: holds a NUL byte"},
      {"\"new\"\0garbage"s, "line 1: holds a NUL byte"},
      {"\0"s, "line 1: holds a NUL byte"},
      {"[\"230\0\",\"12\",\"2\",\"50\"]"s, "line 1: holds a NUL byte"},
      {"\xEF\xBB\xBF\"new\"", "line 1: starts with a byte order mark"},
      {"\xEF\xBB\xBF[\"230\",\"12\",\"2\",\"50\"]", "line 1: starts with a byte order mark"},
      {" \xEF\xBB\xBF\"new\"", "line 1: not valid JSON"},
  };
  for (const Case& c : cases) {
    // The command after the refused line shows that nothing of that line spills over into the
    // next.
    const SessionRun run = RunLines(c.line + "\n\"new\"\n");
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0], Error(c.error));
    EXPECT_EQ(run.lines[1]["command"], "new");
    EXPECT_EQ(run.status, kStatusRefused);
  }
  // Inside a string the same bytes are a character of a box text.
  const SessionRun inText = RunLines("[\"230\xEF\xBB\xBF\",\"12\",\"2\",\"50\"]\n");
  EXPECT_EQ(inText.lines.at(0)["texts"][0], "230\xEF\xBB\xBF");
}

TEST(Session, LinesCutAcrossReadsReadAsWhole) {
  // Mixes the endings that a cut can split: a carriage return with its line feed, a blank line, a
  // line longer than any of the reads, and a last line without a line feed.
  std::string input = kExample + "\"new\"\r\n\n[\"1\",\"2\"]\n" + kExample + "[\"230\",\"" +
                      std::string(200'000, '1') + "\",\"2\",\"50\"]\n\"new\"";
  std::string whole;
  const SessionResult wholeResult = RunSession(input, whole);
  // Reads of one byte cut at every possible place, while 70000 bytes hold several short lines at
  // once and still don't hold the long one.
  for (std::size_t most : {1, 7, 4096, 70'000}) {
    testing::PacedSource source(input, most);
    testing::RecordingSink sink;
    const SessionResult result = RunSession(source, sink);
    EXPECT_EQ(result.status, wholeResult.status);
    EXPECT_EQ(sink.All(), whole) << most;
  }
}

TEST(Session, RepliesGoOutInWholeLinesAndLargeBlocks) {
  testing::RecordingSink sink;
  const std::string input = Repeated(kExample + "[\"230\",\"350\",\"11\",\"50\"]\n\"new\"\n", 500);
  // Large reads matter here: replies go out before the next read that may wait, so small reads
  // would give small writes.
  testing::PacedSource source(input, 1 << 20);
  RunSession(source, sink);
  // With a single write the lower bound in the loop would never be tested, since the last write is
  // exempt from it.
  ASSERT_GE(sink.writes.size(), 2u);
  std::size_t replies = 0;
  for (std::size_t i = 0; i < sink.writes.size(); ++i) {
    const std::string& write = sink.writes[i];
    EXPECT_EQ(write.back(), '\n');
    if (i + 1 < sink.writes.size()) {
      EXPECT_GT(write.size(), 48u * 1024) << "write " << i;
    }
    EXPECT_LE(write.size(), 64u * 1024);
    for (const std::string& line : Lines(write)) {
      EXPECT_TRUE(json::parse(line).contains("command"));
      ++replies;
    }
  }
  // 500 rounds of three commands; none is lost or cut where one write ends and the next begins.
  EXPECT_EQ(replies, 1500u);
}

TEST(Session, ReplyLongerThanTheBufferIsWrittenWholeOnItsOwn) {
  testing::RecordingSink sink;
  const std::string longText(100'000, '7');
  const std::string input = kExample + "[\"" + longText + "\",\"12\",\"2\",\"50\"]\n" + kExample;
  testing::PacedSource source(input, 1 << 20);
  RunSession(source, sink);
  // The reply already waiting goes out first, then the long one, then the last, so the order of
  // the replies is kept.
  ASSERT_EQ(sink.writes.size(), 3u);
  EXPECT_EQ(json::parse(sink.writes[0])["command"], "calculate");
  EXPECT_EQ(json::parse(sink.writes[1])["texts"][0], longText);
  EXPECT_EQ(sink.writes[1].back(), '\n');
  EXPECT_EQ(json::parse(sink.writes[2])["command"], "calculate");
}

// A program that sends one command and waits for its reply before sending the
// next: each read that may wait finds every reply so far written.
TEST(Session, EveryReplyIsOutBeforeTheNextReadThatMayWait) {
  const std::string input = kExample + "\n\"new\"\n[1]\n" + kExample;
  testing::RecordingSink sink;
  std::vector<std::size_t> repliesBeforeRead;
  // The callback runs before a read is answered, so it counts what the sink holds at the moment
  // the session would begin to wait.
  testing::PacedSource source(input, testing::PacedSource::kOneLine,
                              [&](int) { repliesBeforeRead.push_back(Lines(sink.All()).size()); });
  RunSession(source, sink);
  // Five lines make six reads, the last finding the end of the input. The second line is blank and
  // adds no reply, hence the 1 that stands twice.
  EXPECT_EQ(repliesBeforeRead, (std::vector<std::size_t>{0, 1, 1, 2, 3, 4}));
}

TEST(Session, FailedWriteEndsTheSessionAtOnce) {
  for (int error : {ENOSPC, EPIPE, EIO}) {
    testing::RecordingSink sink(error);
    const std::string input = Repeated(kExample, 100'000);
    testing::PacedSource source(input, std::size_t{64} * 1024);
    const SessionResult result = RunSession(source, sink);
    EXPECT_EQ(result.status, kStatusSystemFailure);
    EXPECT_EQ(result.failure.side, IoFailure::Side::Write);
    EXPECT_EQ(result.failure.error, error);
    // The input is about 2.2 million bytes and a read gives at most 64 KiB of it, so a second read
    // would show that the session went on after the failed write.
    EXPECT_EQ(source.Reads(), 1);
  }
}

TEST(Session, FailedReadEndsTheSessionAfterTheRepliesSoFar) {
  // The third line is cut off by the failing read. It gets no reply, not even a refusal, so two
  // replies are expected.
  testing::FailingSource source(kExample + "\"new\"\n[\"23", EISDIR);
  testing::RecordingSink sink;
  const SessionResult result = RunSession(source, sink);
  EXPECT_EQ(result.status, kStatusSystemFailure);
  EXPECT_EQ(result.failure.side, IoFailure::Side::Read);
  EXPECT_EQ(result.failure.error, EISDIR);
  const std::vector<std::string> replies = Lines(sink.All());
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(json::parse(replies[1])["command"], "new");
}

TEST(Session, FailuresAreNamedInOneLine) {
  EXPECT_EQ(FailureLine({IoFailure::Side::Write, ENOSPC}),
            "korvane-calc: cannot write the output: No space left on device\n");
  EXPECT_EQ(FailureLine({IoFailure::Side::Read, EISDIR}),
            "korvane-calc: cannot read the input: Is a directory\n");
  // A closed pipe gives no text, just as having no failure at all does, although the session's
  // status still reports it.
  EXPECT_EQ(FailureLine({IoFailure::Side::Write, EPIPE}), "");
  EXPECT_EQ(FailureLine({}), "");
}

}  // namespace
}  // namespace korvane
