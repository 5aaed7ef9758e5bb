#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/session.h"

namespace korvane {
namespace {

using nlohmann::json;

struct SessionRun {
  int status;
  std::vector<json> lines;
};

SessionRun RunLines(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  SessionRun run{RunSession(in, out), {}};
  std::istringstream written(out.str());
  for (std::string line; std::getline(written, line);) run.lines.push_back(json::parse(line));
  return run;
}

TEST(Session, CalculateReportsTheWholeWindowAndRecord) {
  const SessionRun run = RunLines(R"(["230","12","2","50"])" "\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  const json& result = run.lines[0];
  EXPECT_EQ(result["command"], "calculate");
  EXPECT_TRUE(result["message"].is_null());
  EXPECT_EQ(result["texts"], json::parse(R"(["230","12","2","50"])"));
  EXPECT_TRUE(result["focus"].is_null());
  EXPECT_TRUE(result["flash"].is_null());
  EXPECT_EQ(result["panel"].size(), 33u);
  EXPECT_EQ(result["panel"]["Label27"], "EI Core : EI 54");
  EXPECT_EQ(result["panel"]["Label28"], "M Core : M 42");
  EXPECT_EQ(result["record"].size(), 38u);
  EXPECT_EQ(result["record"]["U1"], json::parse(R"(["double", 230.0])"));
  EXPECT_EQ(result["record"]["InputsValid"], json::parse(R"(["flag", true])"));
  EXPECT_EQ(result["record"]["EiCore"], json::parse(R"(["text", "EI 54"])"));
  EXPECT_EQ(result["record"]["w1"], json::parse(R"(["whole", 1500])"));
  EXPECT_EQ(result["gEI"], json::parse(R"(["double", 0.9])"));
  // A single widened exactly, so it reads back as the stored single.
  const json& drop = result["record"]["DeltaU"];
  EXPECT_EQ(drop[0], "single");
  EXPECT_EQ(static_cast<float>(drop[1].get<double>()), 15.133333f);
  EXPECT_EQ(drop[1].get<double>(), static_cast<double>(15.133333f));
}

TEST(Session, FailedCheckAndNew) {
  const SessionRun run = RunLines(
      "[\"230\",\"12\",\"2\",\"50\"]\n"
      "[\"230\",\"350\",\"11\",\"50\"]\n"
      "\"new\"\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 3u);
  const json& refused = run.lines[1];
  EXPECT_EQ(refused["message"]["title"], "Error");
  EXPECT_EQ(refused["message"]["text"],
            "The Power Is More Than Allowable,Maximum Power Is 3500 [VA]");
  EXPECT_EQ(refused["texts"], json::parse(R"(["230","","","50"])"));
  EXPECT_EQ(refused["focus"], "Text2");
  EXPECT_EQ(refused["flash"], "red");
  EXPECT_EQ(refused["panel"], run.lines[0]["panel"]);
  EXPECT_EQ(refused["record"]["InputsValid"], json::parse(R"(["flag", false])"));

  const json& cleared = run.lines[2];
  EXPECT_EQ(cleared["command"], "new");
  EXPECT_TRUE(cleared["panel"].is_null());
  EXPECT_TRUE(cleared["gEI"].is_null());
  EXPECT_EQ(cleared["focus"], "Text1");
  EXPECT_EQ(cleared["texts"], json::parse(R"(["","","",""])"));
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
  EXPECT_EQ(run.lines[1]["error"],
            "line 3: expected an array of four strings or \"new\"");
  EXPECT_EQ(run.lines[2]["error"].get<std::string>().substr(0, 7), "line 5:");
  EXPECT_EQ(run.lines[3]["error"].get<std::string>().substr(0, 7), "line 6:");
  EXPECT_EQ(run.lines[4]["error"].get<std::string>().substr(0, 7), "line 7:");
  EXPECT_EQ(run.lines[5]["command"], "calculate");
  EXPECT_TRUE(run.lines[5]["message"].is_null());
  EXPECT_EQ(run.lines[6], json::parse(R"({"error": "line 9: not valid JSON"})"));
}

TEST(Session, NumbersThatAreNotFiniteAreNull) {
  const SessionRun run = RunLines(R"(["1E400","12","2","50"])" "\n");
  const json& result = run.lines.at(0);
  EXPECT_EQ(result["record"]["U1"], json::parse(R"(["double", null])"));
  EXPECT_EQ(result["message"]["text"], "The Values Are Too Large To Calculate");
  EXPECT_TRUE(result["panel"].is_null());
  EXPECT_EQ(result["focus"], "Text1");
}

}  // namespace
}  // namespace korvane
