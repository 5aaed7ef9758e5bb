// Memory running out inside a session, made to happen by failing chosen
// allocations.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/exit_status.h"
#include "cli/session.h"
#include "tests/failing_allocations.h"
#include "tests/session_io_support.h"

namespace korvane {
namespace {

using nlohmann::json;

// One complete input line including its newline, so the tests can join it to other lines to build
// a session.
const std::string kExample = "[\"230\",\"12\",\"2\",\"50\"]\n";

// Each output line must be valid JSON, since json::parse throws otherwise. Parsing allocates, so
// this is called only once forced failures are switched off.
std::vector<json> Replies(const std::string& output) {
  std::vector<json> replies;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) replies.push_back(json::parse(line));
  return replies;
}

// Makes large allocations fail for the length of a scope; the destructor passes 0 to end that even
// when the scope is left early.
struct LargeAllocationsFail {
  explicit LargeAllocationsFail(std::size_t bytes) { testing::FailAllocationsFrom(bytes); }
  ~LargeAllocationsFail() { testing::FailAllocationsFrom(0); }
};

// A line far longer than memory allows is read to its end and refused; it is
// never held, so no allocation near its size is asked for.
class EndlessLineSource final : public ByteSource {
 public:
  EndlessLineSource(std::size_t lineBytes, std::string after)
      : left_(lineBytes), after_(std::move(after)) {}

  // The long line is produced piece by piece in the caller's buffer and never stored here. The
  // text after it starts in a fresh read, and a count of 0 then marks the end of input.
  IoResult Read(char* buffer, std::size_t size) override {
    if (left_ > 0) {
      const std::size_t count = std::min(size, left_);
      std::fill_n(buffer, count, '[');
      left_ -= count;
      return {count, 0};
    }
    const std::size_t count = std::min(size, after_.size());
    after_.copy(buffer, count);
    after_.erase(0, count);
    return {count, 0};
  }

 private:
  std::size_t left_;
  std::string after_;
};

TEST(SessionMemory, LongLineIsRefusedWithoutBeingHeld) {
  std::string output;
  // Reserved before allocations start to fail, so that storing the replies does not need a large
  // allocation of its own.
  output.reserve(1 << 20);
  StringSink sink(output);
  EndlessLineSource source(200'000'000, "\n" + kExample);
  {
    // The line is 200 million bytes and allocations from 4 MiB fail, so a session that tried to
    // hold it would run out of memory instead of giving the length error.
    LargeAllocationsFail fail(std::size_t{4} * 1024 * 1024);
    const SessionResult result =
        RunSession(source, sink, SessionLimits{.lineBytes = std::size_t{1024} * 1024});
    EXPECT_EQ(result.status, kStatusRefused);
  }
  const std::vector<json> replies = Replies(output);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0], json::parse(R"({"error": "line 1: longer than 1048576 bytes"})"));
  EXPECT_EQ(replies[1]["command"], "calculate");
}

TEST(SessionMemory, LineThatCannotBeHeldIsAnsweredOutOfMemory) {
  // The second line carries 3 MiB of digits while allocations from 1 MiB fail. It gets the out of
  // memory reply, and the "new" after it is still answered.
  const std::string longText(std::size_t{3} * 1024 * 1024, '1');
  const std::string input = kExample + "[\"" + longText + "\",\"12\",\"2\",\"50\"]\n\"new\"\n";
  std::string output;
  output.reserve(1 << 20);
  // Declared outside the guarded scope so that it can be checked after allocations work again.
  SessionResult result;
  {
    LargeAllocationsFail fail(std::size_t{1024} * 1024);
    result = RunSession(input, output);
  }
  EXPECT_EQ(result.status, kStatusRefused);
  const std::vector<json> replies = Replies(output);
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[0]["command"], "calculate");
  EXPECT_EQ(replies[1], json::parse(R"({"error": "line 2: out of memory"})"));
  EXPECT_EQ(replies[2]["command"], "new");
}

// Each allocation the second line makes, in turn, fails: that line is
// answered as it would be or with an error, and the session goes on.
TEST(SessionMemory, AnyFailedAllocationInACommandGetsAnErrorReply) {
  for (const std::string& line : {kExample, std::string("[\"230\",\"350\",\"11\",\"50\"]\n"),
                                  std::string("\"new\"\n"), std::string("[1,2]\n")}) {
    const std::string input = kExample + line + kExample;
    // A run without failures supplies the replies that the last round must match.
    std::string plain;
    RunSession(input, plain);
    const std::vector<json> expected = Replies(plain);
    // No upper bound is needed: if the line makes n allocations, rounds 1 to n each fail one, and
    // round n + 1 fails none, matches the plain run and ends the loop.
    for (long countdown = 1;; ++countdown) {
      std::string output;
      output.reserve(1 << 20);
      StringSink sink(output);
      bool failed = false;
      // The callback runs before each read is answered. Read 2 sets the countdown just as the
      // second line is handed over; read 3 means that line is finished, so the outcome is noted
      // and failing is switched off.
      testing::PacedSource source(input, testing::PacedSource::kOneLine, [&](int read) {
        if (read == 3) failed = testing::AllocationFailed();
        testing::FailAllocationNumber(read == 2 ? countdown : 0);
      });
      const SessionResult result = RunSession(source, sink);
      // Switches failing off even if a third read never came, because Replies allocates.
      testing::FailAllocationNumber(0);
      const std::vector<json> replies = Replies(output);
      ASSERT_EQ(replies.size(), 3u) << line << " allocation " << countdown;
      EXPECT_EQ(replies[0], expected[0]);
      if (!failed) {
        EXPECT_EQ(replies, expected);
        break;
      }
      // Even a line whose normal reply is an error must report out of memory here.
      EXPECT_EQ(replies[1], json::parse(R"({"error": "line 2: out of memory"})"))
          << line << " allocation " << countdown;
      EXPECT_EQ(replies[2]["command"], "calculate");
      EXPECT_EQ(result.status, kStatusRefused);
    }
  }
}

}  // namespace
}  // namespace korvane
