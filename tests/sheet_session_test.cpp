// The session command "sheet": the winding sheet of the design the panel
// shows, as JSON, and nothing else changed.
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/lamination_choice.h"
#include "cli/session.h"
#include "design/design_tables.h"
#include "design/winding_sheet.h"
#include "sheet_cases.h"
#include "test_support.h"
#include "tests/support/command_stream.h"
#include "window/sheet_fields.h"

namespace korvane::testing {
namespace {

using nlohmann::json;

// Each call is a session of its own that starts with no design. The tests count on one reply line
// for each input line, so reply i answers line i and back() answers the last.
std::vector<std::string> ReplyLines(const std::string& input) {
  std::string output;
  RunSession(input, output);
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Text that is not valid JSON throws and so fails the test. The input must bring at least one
// reply, because back() needs a line to return.
json LastReply(const std::string& input) { return json::parse(ReplyLines(input).back()); }

// Ends with its line break, so the next command can be appended directly.
const std::string kExample = "[\"230\",\"12\",\"2\",\"50\"]\n";

// value with the given number of decimals.
std::string Fixed(const json& value, int decimals) {
  // Comparing texts pins the number of decimals and leaves out differences beyond them. A null in
  // the reply makes get throw, which fails the test instead of passing as 0.
  char text[64];
  // to_chars writes no terminating zero and ignores the locale; the end it returns bounds the
  // text.
  const auto end = std::to_chars(text, text + sizeof text, value.get<double>(),
                                 std::chars_format::fixed, decimals)
                       .ptr;
  return std::string(text, end);
}
const std::string kSheet = "\"sheet\"\n";

// The keys of the objects nested `depth` deep, in the order the text holds them.
std::vector<std::string> KeysAtDepth(const std::string& text, int depth) {
  std::vector<std::string> keys;
  // The callback sees each key as the parser reaches it, while a finished json object holds its
  // keys sorted and has lost the order of the text. Arrays count as a level too: "sheet" is at 1,
  // "cores" at 2, the members of a core at 4 and those of a winding at 6.
  json::parser_callback_t keep = [&keys, depth](int at, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::key && at == depth) keys.push_back(parsed.get<std::string>());
    // Returning false would make the parser drop the value, so every event is kept.
    return true;
  };
  const json parsed = json::parse(text, keep);
  EXPECT_FALSE(parsed.is_discarded());
  return keys;
}

TEST(SheetCommand, AnswersNullWhileThePanelIsHidden) {
  // Three ways to a hidden panel: nothing calculated yet, a design cleared by "new", and a pass
  // with an empty box.
  EXPECT_EQ(ReplyLines(kSheet), std::vector<std::string>{"{\"sheet\":null}"});
  EXPECT_EQ(ReplyLines(kExample + "\"new\"\n" + kSheet).back(), "{\"sheet\":null}");
  EXPECT_EQ(ReplyLines("[\"230\",\"\",\"2\",\"50\"]\n" + kSheet).back(), "{\"sheet\":null}");
}

TEST(SheetCommand, AcceptsEveryWritingOfTheString) {
  for (const char* line : {"\"sheet\"", " \"sheet\" \r", "\"\\u0073heet\"", "\"she\\u0065t\""}) {
    const std::vector<std::string> replies = ReplyLines(kExample + line + "\n");
    ASSERT_EQ(replies.size(), 2u) << line;
    EXPECT_TRUE(replies[1].starts_with("{\"sheet\":{\"inputs\":")) << line;
  }
  // Upper case, a plural and an array around the word are other JSON values and stay errors.
  EXPECT_TRUE(LastReply("\"Sheet\"\n").contains("error"));
  EXPECT_TRUE(LastReply("\"sheets\"\n").contains("error"));
  EXPECT_TRUE(LastReply("[\"sheet\"]\n").contains("error"));
}

TEST(SheetCommand, WorkedExampleAnswersTheFiguresOfTheShownDesign) {
  const std::string reply = ReplyLines(kExample + kSheet).back();
  const json sheet = json::parse(reply)["sheet"];
  EXPECT_EQ(sheet["inputs"], json::parse(R"({"U1":230.0,"U2":12.0,"I2":2.0,"f":50.0})"));
  // Looked for in the raw text, because parsing would lose the order of the members. It also pins
  // that whole lengths are written as 1.0 and 0.0.
  EXPECT_NE(reply.find(R"(},"construction":{"former":1.0,"margin":0.0,"layerInsulation":0.05,)"
                       R"("windingInsulation":0.15,"wrap":0.1,"split":false},"cores":[)"),
            std::string::npos);
  // An ASSERT, since the loop below indexes both cores.
  ASSERT_EQ(sheet["cores"].size(), 2u);

  // The same design calculated without the command line gives the figures that the reply must
  // carry.
  DesignSession session;
  session.Calculate("230", "12", "2", "50");
  const SheetFigures figures = WindingSheetFigures(session.record);
  for (std::size_t i = 0; i < 2; ++i) {
    const json& core = sheet["cores"][i];
    const CoreFigures& expected = figures.cores[i];
    EXPECT_EQ(core["family"], i == 0 ? "EI" : "M");
    EXPECT_EQ(core["name"], std::string(expected.name));
    // Checked apart from the value, because json treats 1230 and 1230.0 as equal.
    EXPECT_TRUE(core["outlineWidthMm"].is_number_integer());
    EXPECT_EQ(core["outlineWidthMm"], expected.outlineWidthMm);
    // Doubles are compared exactly, so the reply has to write enough digits to read back as the
    // very same value.
    EXPECT_EQ(core["centreLegMm"].get<double>(), expected.centreLegMm);
    EXPECT_EQ(core["stackMm"].get<double>(), expected.stackMm);
    EXPECT_EQ(core["buildFill"].get<double>(), expected.buildFill);
    EXPECT_EQ(core["buildMm"].get<double>(), expected.buildMm);
    EXPECT_EQ(core["fits"], true);
    // Both proposals fit, but only the EI core counts as having a usual stack.
    EXPECT_EQ(core["stackUsual"], i == 0);
    EXPECT_EQ(core["lossW"].get<double>(), expected.lossW);
    const json& primary = core["windings"][0];
    const json& secondary = core["windings"][1];
    EXPECT_EQ(primary["role"], "primary");
    EXPECT_EQ(secondary["role"], "secondary");
    for (const char* whole : {"turns", "awg", "turnsPerLayer", "layers"}) {
      EXPECT_TRUE(primary[whole].is_number_integer()) << whole;
    }
    // The turns are the same on both cores. They give 230 * 75 / 1230 = 14.0244 V, the no-load
    // voltage of the independent estimates for this design.
    EXPECT_EQ(primary["turns"], 1230);
    EXPECT_EQ(secondary["turns"], 75);
    EXPECT_EQ(primary["awg"], 32);
    EXPECT_EQ(secondary["awg"], 20);
    EXPECT_EQ(primary["resistanceOhm"].get<double>(), expected.windings[0].resistanceOhm);
    EXPECT_EQ(secondary["copperG"].get<double>(), expected.windings[1].copperG);
    EXPECT_EQ(primary["strands"], 1);
    EXPECT_EQ(primary["wireMm"], 0.21);
    EXPECT_EQ(primary["overallMm"].get<double>(), expected.windings[0].overallMm);
    EXPECT_EQ(secondary["buyM"].get<double>(), expected.windings[1].buyM);
    EXPECT_EQ(secondary["buyG"].get<double>(), expected.windings[1].buyG);
  }
  // The worked example's figures of the independent model.
  const json& ei54 = sheet["cores"][0];
  // 1230 turns at 100 to a layer make 12.3 layers, and a started layer counts as a whole one,
  // hence 13 below.
  EXPECT_EQ(ei54["windings"][0]["turnsPerLayer"], 100);
  EXPECT_EQ(ei54["windings"][0]["layers"], 13);
  EXPECT_EQ(ei54["windings"][0]["widthMm"], 25.0);
  EXPECT_EQ(ei54["windings"][1]["turnsPerLayer"], 28);
  EXPECT_EQ(Fixed(ei54["buildMm"], 4), "7.8453");
  EXPECT_EQ(Fixed(ei54["windings"][0]["buyM"], 2), "174.16");
  EXPECT_EQ(Fixed(ei54["windings"][1]["buyG"], 2), "56.84");
  // M 42 takes the same 1230 turns in fewer layers, so it must hold more turns in each than EI 54
  // does.
  EXPECT_EQ(sheet["cores"][1]["windings"][0]["layers"], 11);
  EXPECT_EQ(Fixed(sheet["cores"][1]["buildFill"], 4), "0.8051");
}

// Opened as binary so that the bytes arrive unchanged on each platform. A file that cannot be
// opened gives an empty string, which is why callers assert that the text is not empty before
// using it.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The worked example's reply, to the byte.
TEST(SheetCommand, WorkedExampleAnswersItsRecordedReply) {
  // The macro is a string literal, joined to the file name by the compiler.
  std::string recorded = ReadFile(KORVANE_TEST_DATA "/worked_example_sheet_reply.json");
  ASSERT_FALSE(recorded.empty());
  // An editor or tool may end the file with a line break, while the lines of ReplyLines carry
  // none.
  if (recorded.ends_with('\n')) recorded.pop_back();
  EXPECT_EQ(ReplyLines(kExample + kSheet).back(), recorded);
}

// The keys of the reply's fields, in their order, and the other members.
std::vector<std::string> CoreKeys() {
  // The keys come from the visitors that list the fields, so a field added there joins the checks
  // of order and of the manual by itself. The design only supplies a core to visit; its values are
  // ignored.
  DesignSession session;
  session.Calculate("230", "12", "2", "50");
  const CoreFigures core = WindingSheetFigures(session.record).cores.at(0);
  // These two, and "windings" below, are no visited fields and are put in by hand at the places
  // where the reply has them.
  std::vector<std::string> keys = {"family", "name"};
  const auto add = [&keys](const SheetField& field, std::optional<double>) {
    // A field without a key has no member in the reply.
    if (!field.key.empty()) keys.emplace_back(field.key);
  };
  VisitLaminationFields(core, add);
  keys.emplace_back("windings");
  VisitTotalFields(core, add);
  VisitEstimateFields(core, add);
  return keys;
}

std::vector<std::string> WindingKeys() {
  std::vector<std::string> keys = {"role"};
  // Default figures will do, because only the keys are read here.
  VisitWindingFields(WindingFigures{}, [&keys](const SheetField& field, std::optional<double>) {
    if (!field.key.empty()) keys.emplace_back(field.key);
  });
  return keys;
}

// The estimates of a core of the reply, to the digits of the independent model.
void ExpectEstimated(const json& core, const EstimatedLamination& e) {
  // Adds the lamination's name to each failure below, which would otherwise not tell which case it
  // came from.
  SCOPED_TRACE(e.lamination);
  EXPECT_EQ(core["name"], e.lamination);
  // The decimals asked for here must match those of the texts in sheet_cases.h: with 3 instead of
  // 2, "536.37" could not match.
  EXPECT_EQ(Fixed(core["coreG"], 2), e.coreG);
  EXPECT_EQ(Fixed(core["coreLossW"], 4), e.coreLossW);
  EXPECT_EQ(Fixed(core["massG"], 2), e.massG);
  EXPECT_EQ(Fixed(core["surfaceCm2"], 2), e.surfaceCm2);
  EXPECT_EQ(Fixed(core["riseK"], 2), e.riseK);
  EXPECT_EQ(Fixed(core["hotLossW"], 4), e.hotLossW);
  EXPECT_EQ(Fixed(core["noLoadV"], 4), e.noLoadV);
  EXPECT_EQ(Fixed(core["fullLoadV"], 4), e.fullLoadV);
  EXPECT_EQ(Fixed(core["regulationPct"], 3), e.regulationPct);
  EXPECT_EQ(Fixed(core["efficiencyPct"], 3), e.efficiencyPct);
  EXPECT_TRUE(core["laminations"].is_number_integer());
  EXPECT_EQ(core["laminations"], e.laminations);
}

// The proposals EI 54 and M 42, the first two of the model's cases.
TEST(SheetCommand, WorkedExampleAnswersTheEstimatesOfTheIndependentModel) {
  const json cores = LastReply(kExample + kSheet)["sheet"]["cores"];
  ASSERT_EQ(cores.size(), 2u);
  // Relies on the order of the cases: EI 54 and M 42 must stay the first two, in the order in
  // which the reply lists the proposals.
  ExpectEstimated(cores[0], kIndependentEstimates.at(0));
  ExpectEstimated(cores[1], kIndependentEstimates.at(1));
}

TEST(SheetCommand, MembersComeInTheirOrder) {
  const std::string reply = ReplyLines(kExample + kSheet).back();
  EXPECT_EQ(KeysAtDepth(reply, 1), std::vector<std::string>{"sheet"});
  EXPECT_EQ(KeysAtDepth(reply, 2), (std::vector<std::string>{"inputs", "construction", "cores"}));
  // The inputs and the construction both lie at depth 3, so their keys arrive as one list, in the
  // order of the two objects.
  std::vector<std::string> inputsAndConstruction = {"U1", "U2", "I2", "f"};
  for (const ConstructionLength& length : kConstructionLengths) {
    inputsAndConstruction.emplace_back(length.key);
  }
  inputsAndConstruction.emplace_back(kSplitKey);
  EXPECT_EQ(KeysAtDepth(reply, 3), inputsAndConstruction);
  const std::vector<std::string> core = CoreKeys();
  // Two cores follow each other in the text, so the whole list of keys is expected twice.
  std::vector<std::string> twoCores = core;
  twoCores.insert(twoCores.end(), core.begin(), core.end());
  EXPECT_EQ(KeysAtDepth(reply, 4), twoCores);
  const std::vector<std::string> winding = WindingKeys();
  std::vector<std::string> fourWindings;
  // Two cores with two windings each.
  for (int i = 0; i < 4; ++i)
    fourWindings.insert(fourWindings.end(), winding.begin(), winding.end());
  EXPECT_EQ(KeysAtDepth(reply, 6), fourWindings);
}

// Each figure under its key, the very double, a whole number as an integer,
// an absent or infinite one as null.
auto FieldChecker(const json& object, const std::string& where) {
  // The object is held by reference and must outlive the returned function, so it is used at once
  // within the visiting call. The label is copied. The lambda returns nothing, which lets it use
  // ASSERT: a missing key ends the check of that field only, and the visitor goes on to the next.
  return [&object, where](const SheetField& field, std::optional<double> value) {
    if (field.key.empty()) return;
    const std::string key(field.key);
    ASSERT_TRUE(object.contains(key)) << where << ": " << key;
    const json& written = object[key];
    // JSON can write neither infinity nor NaN, so null stands for them as it does for a value that
    // is not there.
    if (!value || !std::isfinite(*value)) {
      EXPECT_TRUE(written.is_null()) << where << ": " << key;
    } else if (field.writing.style == FigureStyle::Flag) {
      EXPECT_TRUE(written.is_boolean()) << where << ": " << key;
      // A flag travels through the visitor as a number, where anything but 0 means true.
      EXPECT_EQ(written.get<bool>(), *value != 0) << where << ": " << key;
    } else if (field.writing.style == FigureStyle::Whole) {
      EXPECT_TRUE(written.is_number_integer()) << where << ": " << key;
      EXPECT_EQ(written.get<double>(), *value) << where << ": " << key;
    } else {
      // Holds even for a whole value: a width of 25 must be written 25.0, or it would be read back
      // as an integer.
      EXPECT_TRUE(written.is_number_float()) << where << ": " << key;
      EXPECT_EQ(written.get<double>(), *value) << where << ": " << key;
    }
  };
}

TEST(SheetCommand, AnswersEveryFigureUnderItsKey) {
  for (const BoxTexts& texts :
       {kWorkedExample, BoxTexts{"12", "3", "18", "50"}, BoxTexts{"230", "36", "10", "50"}}) {
    DesignSession session;
    session.Calculate(texts[0], texts[1], texts[2], texts[3]);
    const SheetFigures figures = WindingSheetFigures(session.record);
    // The same four texts go to the session directly and, dumped as a JSON array, to the command
    // line.
    const json command = texts;
    const json cores = LastReply(command.dump() + "\n" + kSheet)["sheet"]["cores"];
    // Must hold before the loop indexes both lists with one counter.
    ASSERT_EQ(cores.size(), figures.cores.size()) << command;
    for (std::size_t i = 0; i < cores.size(); ++i) {
      const CoreFigures& core = figures.cores[i];
      const std::string where = command.dump() + " " + std::string(core.name);
      VisitLaminationFields(core, FieldChecker(cores[i], where));
      VisitTotalFields(core, FieldChecker(cores[i], where));
      VisitEstimateFields(core, FieldChecker(cores[i], where));
      VisitWindingFields(core.windings[0],
                         FieldChecker(cores[i]["windings"][0], where + " primary"));
      VisitWindingFields(core.windings[1],
                         FieldChecker(cores[i]["windings"][1], where + " secondary"));
    }
  }
}

// The manual names every member of the reply.
TEST(SheetCommand, TheManualNamesEveryMember) {
  // The macro gives the path of the manual; an empty text would mean that it was not read.
  const std::string manual = ReadFile(KORVANE_MANUAL);
  ASSERT_FALSE(manual.empty());
  std::vector<std::string> keys = CoreKeys();
  const std::vector<std::string> winding = WindingKeys();
  keys.insert(keys.end(), winding.begin(), winding.end());
  keys.emplace_back("construction");
  for (const ConstructionLength& length : kConstructionLengths) keys.emplace_back(length.key);
  keys.emplace_back(kSplitKey);
  for (const std::string& key : keys) {
    // The asterisks are part of the search, so a short key such as "f", or an ordinary word such
    // as "name", does not count as found just because it occurs in the prose.
    EXPECT_NE(manual.find("*" + key + "*"), std::string::npos) << key;
  }
}

TEST(SheetCommand, ANoneFitsProposalHasNoCore) {
  // 36 V at 10 A is 360 VA, for which only the EI table has a proposal. The 576 VA below are too
  // much for both tables, and the answer is then an empty array and not null, since the panel is
  // still shown.
  const json sheet = LastReply("[\"230\",\"36\",\"10\",\"50\"]\n" + kSheet)["sheet"];
  ASSERT_EQ(sheet["cores"].size(), 1u);
  EXPECT_EQ(sheet["cores"][0]["name"], "EI 150");
  EXPECT_EQ(LastReply("[\"110\",\"48\",\"12\",\"50\"]\n" + kSheet)["sheet"]["cores"],
            json::array());
}

TEST(SheetCommand, AfterARefusedPassKeepingThePanelItIsTheEarlierDesign) {
  const std::string earlier = ReplyLines(kExample + kSheet).back();
  for (const char* refused : {"[\"115\",\"24\",\"1\",\"70\"]", "[\"1E308\",\"12\",\"2\",\"50\"]",
                              "[\"230\",\"400\",\"10\",\"50\"]"}) {
    const std::vector<std::string> replies = ReplyLines(kExample + refused + "\n" + kSheet);
    ASSERT_EQ(replies.size(), 3u);
    // Looking up a missing member also gives null, so the check fails both for a hidden panel and
    // for a reply without one.
    EXPECT_NE(json::parse(replies[1])["panel"], nullptr) << refused;
    // The refused inputs must not leak into the sheet, which stays the earlier one byte for byte.
    EXPECT_EQ(replies[2], earlier) << refused;
  }
}

// The sheet of one lamination of the tables, chosen by name: the same
// inputs, and that one lamination as the only core, fitting or not.
TEST(SheetCommand, OfALaminationAnswersItAlone) {
  for (const EstimatedLamination& c : kIndependentEstimates) {
    const json design = c.design;
    const json line = {{"sheet", c.lamination}};
    // The plain "sheet" comes last to supply the inputs for comparison. For the last design it has
    // no proposals, while the named lamination still answers with its one core.
    const std::vector<std::string> replies =
        ReplyLines(design.dump() + "\n" + line.dump() + "\n" + kSheet);
    ASSERT_EQ(replies.size(), 3u);
    const json sheet = json::parse(replies[1])["sheet"];
    EXPECT_EQ(sheet["inputs"], json::parse(replies[2])["sheet"]["inputs"]);
    ASSERT_EQ(sheet["cores"].size(), 1u) << line;
    ExpectEstimated(sheet["cores"][0], c);
    DesignSession session;
    session.Calculate(c.design[0], c.design[1], c.design[2], c.design[3]);
    // The optional is read unchecked, so each lamination in the cases must be in the tables.
    const CoreFigures core = *CoreFiguresFor(session.record, c.lamination);
    const json& answered = sheet["cores"][0];
    VisitLaminationFields(core, FieldChecker(answered, c.lamination));
    VisitTotalFields(core, FieldChecker(answered, c.lamination));
    VisitEstimateFields(core, FieldChecker(answered, c.lamination));
    VisitWindingFields(core.windings[0], FieldChecker(answered["windings"][0], c.lamination));
  }
  // A proposal by name is the proposal's entry, byte for byte.
  const json both = LastReply(kExample + kSheet)["sheet"]["cores"];
  // M 42 is the second proposal, hence index 1.
  EXPECT_EQ(LastReply(kExample + R"({"sheet":"M 42"})" + "\n")["sheet"]["cores"][0], both[1]);
  // The name read as JSON reads it.
  EXPECT_EQ(LastReply(kExample + R"({ "\u0073heet" : "EI\u0020108" })" +
                      "\n")["sheet"]["cores"][0]["name"],
            "EI 108");
}

TEST(SheetCommand, OfALaminationAnswersNullWhileThePanelIsHidden) {
  // The same three ways to a hidden panel as for the plain command: naming a lamination does not
  // bring a sheet about.
  for (const std::string& before :
       {std::string(), kExample + "\"new\"\n", std::string("[\"230\",\"\",\"2\",\"50\"]\n")}) {
    EXPECT_EQ(ReplyLines(before + R"({"sheet":"EI 54"})" + "\n").back(), "{\"sheet\":null}");
  }
}

// The error of a line: what follows "line N: ".
std::string ErrorWords(const std::string& reply) {
  // Parsing undoes the JSON escapes, so the expected errors can be written with plain quotes.
  const json parsed = json::parse(reply);
  // A reply that is no error gives empty words, which match none of the expected errors.
  if (!parsed.contains("error")) return {};
  const std::string error = parsed["error"];
  return error.substr(error.find(": ") + 2);
}

// A name no table holds, and any other member or value, gets an error reply
// whether or not a design is shown, and changes nothing.
// The names come from the tables themselves, rows in order, EI first.
TEST(UnknownLaminationLine, NamesEveryLaminationOfBothTables) {
  std::string names;
  const auto add = [&names](std::string_view name) {
    // The separator is chosen by whether anything is there yet, so the list neither starts nor
    // ends with a comma.
    names.append(names.empty() ? "\"" : ", \"").append(name).append("\"");
  };
  for (const EiCoreRow& row : EiCoreTable) add(row.name);
  for (const MCoreRow& row : MCoreTable) add(row.name);
  EXPECT_EQ(UnknownLaminationLine("EI 99"),
            "korvane-calc: no lamination \"EI 99\" in the tables, which hold " + names + "\n");
}

// What a line that is no command is told: every form a command takes.
const std::string kEveryForm =
    R"(expected an array of four strings, \"new\", \"sheet\" or {\"sheet\": NAME} with NAME a )"
    "lamination of the tables or null, and any keys of the construction";

TEST(SheetCommand, OfALaminationRefusesWhatNoTableHolds) {
  std::vector<std::string> lines;
  // dump escapes line breaks, tabs and the zero character, so each odd name stays on one valid
  // line and is refused as a name, not as bad JSON.
  for (const std::string& name : kNamesNoTableHolds) lines.push_back(json{{"sheet", name}}.dump());
  for (const std::string& before : {std::string(), kExample}) {
    const std::vector<std::string> shown = ReplyLines(before + kSheet);
    for (const std::string& line : lines) {
      const std::vector<std::string> replies = ReplyLines(before + line + "\n" + kSheet);
      ASSERT_EQ(replies.size(), shown.size() + 1) << line.substr(0, 60);
      const std::string number = std::to_string(shown.size());
      // Compared with the raw reply, in which the quotes around the names are still escaped. The
      // start and the end together show that the list runs from the first EI lamination to the
      // last M one.
      EXPECT_TRUE(
          replies[shown.size() - 1].starts_with("{\"error\":\"line " + number +
                                                ": no lamination of that name in the tables, which "
                                                "hold \\\"EI 30\\\", \\\"EI 36\\\""))
          << line.substr(0, 60) << " " << replies[shown.size() - 1];
      EXPECT_TRUE(replies[shown.size() - 1].ends_with("\\\"M 102 a,b\\\"\"}"));
      // Only the start of the line is printed, as one of the names is 100000 characters long.
      EXPECT_EQ(replies.back(), shown.back()) << line.substr(0, 60);
    }
  }
  // A line without "sheet" is no sheet line: it is told every form, and
  // 1e400 is no JSON number.
  EXPECT_EQ(ReplyLines(R"({"former":-1})"
                       "\n")
                .back(),
            "{\"error\":\"line 1: " + kEveryForm + "\"}");
  // With "sheet" in the line the same number gets an error that names its key, as the faulty lines
  // of sheet_cases.h show.
  EXPECT_EQ(ReplyLines(R"({"former":1e400})"
                       "\n")
                .back(),
            R"({"error":"line 1: not valid JSON"})");
}

// Every other line that is no command is told every form too, a near miss of
// a sheet command as much as any other.
TEST(SheetCommand, ALineThatIsNoCommandIsToldEveryForm) {
  const std::vector<std::string> replies =
      ReplyLines("\"sheets\"\n{\"Sheet\": \"EI 54\"}\n{}\n{\"command\":\"new\"}\n\"Sheet\"\n");
  ASSERT_EQ(replies.size(), 5u);
  for (std::size_t i = 0; i < replies.size(); ++i) {
    // No design comes first here, so the reply at index i belongs to line i + 1.
    EXPECT_EQ(replies[i], "{\"error\":\"line " + std::to_string(i + 1) + ": " + kEveryForm + "\"}");
  }
}

// Whether or not a design is shown, a sheet line with a fault gets the error
// that names the member at fault first from the left, and changes nothing.
TEST(SheetCommand, AFaultySheetLineGetsTheErrorThatNamesItsKey) {
  // A copy, to which each length key paired with each bad value is added. A new length of the
  // construction is covered without a change here.
  std::vector<FaultySheetLine> cases = kFaultySheetLines;
  for (const ConstructionLength& length : kConstructionLengths) {
    for (const std::string& value : kBadLengths) {
      // Put together as text, because values such as 1e400 fit no double and a json object could
      // not carry them into the line.
      cases.push_back({R"({"sheet":null,")" + std::string(length.key) + "\":" + value + "}",
                       "\"" + std::string(length.key) + "\": " + kNotALength});
    }
  }
  for (const std::string& before : {std::string(), kExample}) {
    const std::vector<std::string> shown = ReplyLines(before + kSheet);
    for (const FaultySheetLine& faulty : cases) {
      const std::vector<std::string> replies = ReplyLines(before + faulty.line + "\n" + kSheet);
      ASSERT_EQ(replies.size(), shown.size() + 1) << faulty.line;
      const std::string& reply = replies[shown.size() - 1];
      EXPECT_TRUE(reply.starts_with("{\"error\":\"line " + std::to_string(shown.size()) + ": "))
          << reply;
      const std::string words = ErrorWords(reply);
      // The error for an unknown name goes on to list the laminations, so the case holds only its
      // beginning. The other errors must match in full.
      EXPECT_TRUE(words == faulty.error ||
                  (faulty.error.starts_with("no lamination") && words.starts_with(faulty.error)))
          << faulty.line << "\n"
          << words;
      EXPECT_EQ(replies.back(), shown.back()) << faulty.line;
    }
  }
}

// The sheet built as the line says: each key optional, the others at their
// defaults; null and the plain string are the proposals.
TEST(SheetCommand, BuildsTheSheetAsTheLineSays) {
  DesignSession session;
  session.Calculate("230", "12", "2", "50");
  // The order is former, margin, layer insulation, winding insulation, wrap and split. Only the
  // margin and the split differ from the defaults, as in the line below.
  const Construction split{1, 1.5, 0.05, 0.15, 0.1, true};
  // The members come in another order than in the reply, with "sheet" last, because their order
  // must not matter.
  const json reply =
      LastReply(kExample + R"({"margin":1.5,"split":true,"sheet":"EI 66"})" + "\n")["sheet"];
  EXPECT_EQ(reply["construction"],
            json::parse(R"({"former":1.0,"margin":1.5,"layerInsulation":0.05,)"
                        R"("windingInsulation":0.15,"wrap":0.1,"split":true})"));
  const CoreFigures ei66 = *CoreFiguresFor(session.record, "EI 66", split);
  const json& core = reply["cores"].at(0);
  VisitLaminationFields(ei66, FieldChecker(core, "EI 66 split"));
  VisitEstimateFields(ei66, FieldChecker(core, "EI 66 split"));
  VisitWindingFields(ei66.windings[1], FieldChecker(core["windings"][1], "EI 66 split"));
  EXPECT_EQ(Fixed(core["buildFill"], 4), "0.8043");
  EXPECT_EQ(Fixed(core["fullLoadV"], 4), "12.5824");
  // 1230 turns at 48 to a layer make 25.6 layers, so 26 are wound.
  EXPECT_EQ(core["windings"][0]["turnsPerLayer"], 48);
  EXPECT_EQ(core["windings"][0]["layers"], 26);
  // Every length 0: the proposals on the bare leg.
  const json bare = LastReply(kExample +
                              R"({"sheet":null,"former":0,"margin":0,"layerInsulation":0,)"
                              R"("windingInsulation":0,"wrap":0})" +
                              "\n")["sheet"];
  ASSERT_EQ(bare["cores"].size(), 2u);
  // With the default former a layer on EI 54 holds 100 turns; without it 8 more fit.
  EXPECT_EQ(bare["cores"][0]["windings"][0]["turnsPerLayer"], 108);
  EXPECT_EQ(Fixed(bare["cores"][0]["fullLoadV"], 4), "12.5803");
  // The plain string and null answer the same, with the default construction.
  EXPECT_EQ(ReplyLines(kExample + R"({"sheet":null})" + "\n").back(),
            ReplyLines(kExample + kSheet).back());
}

// No room on the leg: layers and builds are null, and the line is answered.
TEST(SheetCommand, NoRoomAnswersNullLayersAndBuilds) {
  // The former and the margins use up the small leg of EI 30. With 0 turns to a layer there is no
  // finite number of layers, hence null for the layers and the builds that depend on them.
  const json core = LastReply(kExample + R"({"sheet":"EI 30","former":5,"margin":2.5})" +
                              "\n")["sheet"]["cores"][0];
  EXPECT_EQ(core["fits"], false);
  EXPECT_TRUE(core["buildMm"].is_null());
  for (const json& winding : core["windings"]) {
    EXPECT_EQ(winding["turnsPerLayer"], 0);
    EXPECT_TRUE(winding["layers"].is_null());
    EXPECT_TRUE(winding["buildMm"].is_null());
  }
}

// The session keeps no construction from one line to the next.
TEST(SheetCommand, RemembersNoConstruction) {
  // The line with its own construction comes between the design and the two sheets that must show
  // the defaults again.
  const std::vector<std::string> replies =
      ReplyLines(kExample + R"({"sheet":null,"former":0,"split":true})" + "\n" + kSheet +
                 R"({"sheet":"EI 54"})" + "\n");
  ASSERT_EQ(replies.size(), 4u);
  // Makes sure that the construction had an effect at all; otherwise the checks below would prove
  // nothing.
  EXPECT_NE(replies[1], replies[2]);
  EXPECT_EQ(replies[2], ReplyLines(kExample + kSheet).back());
  EXPECT_EQ(json::parse(replies[3])["sheet"]["construction"],
            json::parse(replies[2])["sheet"]["construction"]);
}

// An error reply names its line, which the sheet commands in between move.
std::string WithoutLineNumber(const std::string& reply) {
  const std::string prefix = "{\"error\":\"line ";
  if (!reply.starts_with(prefix)) return reply;
  // Searching from behind the prefix finds the colon right after the number, not the one that
  // follows "error".
  const std::size_t colon = reply.find(':', prefix.size());
  return colon == std::string::npos ? reply : prefix + "N" + reply.substr(colon);
}

// Every other reply is what it was without the sheet commands in between.
TEST(SheetCommand, ChangesNothingElse) {
  // Both runs get the same commands in the same order; only the second has sheet lines in between.
  const std::vector<std::string> commands = CommandStream(3000, 18);
  std::string plain;
  // One sheet line stands before the first command, which explains the 1 added to the count below.
  std::string withSheets = kSheet;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    plain += commands[i] + '\n';
    // Taken in turn: the plain command, a named lamination, the proposals with another
    // construction, and a line that is refused for its length.
    const char* const sheets[] = {R"("sheet")", R"({"sheet":"EI 66"})",
                                  R"({"sheet":null,"split":true,"margin":1})",
                                  R"({"sheet":null,"former":-1})"};
    withSheets += commands[i] + '\n' + sheets[i % 4] + '\n';
  }
  std::vector<std::string> expected = ReplyLines(plain);
  std::vector<std::string> others;
  std::size_t sheets = 0;
  std::size_t shown = 0;
  std::size_t refused = 0;
  for (const std::string& reply : ReplyLines(withSheets)) {
    // The refused sheet lines are told apart by the key they name, still escaped in the raw reply.
    // Without this they would land among the replies to the other commands.
    if (reply.find(R"(: \"former\": )") != std::string::npos) {
      ++refused;
    } else if (reply.starts_with("{\"sheet\":")) {
      ++sheets;
      // Adds 1 for a sheet that is there and 0 for null.
      shown += reply != "{\"sheet\":null}";
    } else {
      others.push_back(WithoutLineNumber(reply));
    }
  }
  for (std::string& reply : expected) reply = WithoutLineNumber(reply);
  EXPECT_EQ(sheets + refused, commands.size() + 1);
  // Each fourth command is followed by the refused line, at i = 3, 7 and so on. Of 7 commands only
  // i = 3 qualifies, which is 7 / 4 rounded down.
  EXPECT_EQ(refused, commands.size() / 4);
  // If the panel were hidden nearly all the time, the sheet lines would have no design to disturb
  // and the comparison would show little.
  EXPECT_GT(shown, commands.size() / 4);
  ASSERT_EQ(others.size(), expected.size());
  // Stops at the first difference, because one changed state could make thousands of later replies
  // differ as well.
  for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(others[i], expected[i]) << i;
}

}  // namespace
}  // namespace korvane::testing
