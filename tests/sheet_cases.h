#pragma once

#include <string>
#include <vector>

#include "design/input_checks.h"

namespace korvane::testing {

// What the estimates of a lamination come to for a design with the default
// construction, to the digits of an independent model of the formulas: the
// worked example's proposals EI 54 and M 42 (whose figures came with the
// formulas), laminations chosen beside them, and one for a design that no
// lamination holds.
struct EstimatedLamination {
  BoxTexts design;
  const char* lamination;
  const char* coreG;      // 2 decimals
  const char* coreLossW;  // 4 decimals
  const char* massG;      // 2 decimals
  const char* surfaceCm2;
  const char* riseK;
  const char* hotLossW;  // 4 decimals
  const char* noLoadV;   // 4 decimals
  const char* fullLoadV;
  const char* regulationPct;  // 3 decimals
  const char* efficiencyPct;
  int laminations;
};

inline const std::vector<EstimatedLamination> kIndependentEstimates = {
    {{"230", "12", "2", "50"},
     "EI 54",
     "536.37",
     "1.8194",
     "639.66",
     "159.01",
     "26.10",
     "3.2425",
     "14.0244",
     "12.4631",
     "12.527",
     "83.120",
     73},
    {{"230", "12", "2", "50"},
     "M 42",
     "506.57",
     "1.7183",
     "627.93",
     "160.61",
     "27.92",
     "3.8292",
     "14.0244",
     "12.1819",
     "15.125",
     "81.453",
     109},
    {{"230", "12", "2", "50"},
     "EI 66",
     "655.56",
     "2.2237",
     "751.20",
     "185.56",
     "23.48",
     "2.9730",
     "14.0244",
     "12.5932",
     "11.365",
     "82.896",
     60},
    {{"230", "12", "2", "50"},
     "M 102 a,b",
     "1182.00",
     "4.0094",
     "1272.33",
     "331.47",
     "18.06",
     "2.7475",
     "14.0244",
     "12.7032",
     "10.401",
     "78.992",
     39},
    {{"230", "115", "18", "60"},
     "EI 150",
     "12848.69",
     "57.2910",
     "19596.05",
     "1477.71",
     "44.73",
     "33.0156",
     "116.7969",
     "115.0191",
     "1.546",
     "95.820",
     224},
};

// Names that no lamination table holds: case, blanks, the selections' "None
// Fits", empty, numbers, near names, control characters, a very long one.
inline const std::vector<std::string> kNamesNoTableHolds = {"ei 54",
                                                            "EI54",
                                                            "EI  54",
                                                            " EI 54",
                                                            "EI 54 ",
                                                            "None Fits",
                                                            "",
                                                            "54",
                                                            "EI 84",
                                                            "EI 84 a, b",
                                                            "M 102",
                                                            "EI 55",
                                                            "EI 54\n",
                                                            "EI 54\t",
                                                            std::string("EI \0", 4),
                                                            "\u00c9I 54",
                                                            std::string(100000, 'x')};

// Session sheet lines with a fault, and the error each gets after "line N: ":
// the member at fault first from the left, named, and why.
struct FaultySheetLine {
  std::string line;
  std::string error;
};

inline const std::string kTakenKeys =
    R"(a sheet line takes "sheet", "former", "margin", "layerInsulation", )"
    R"("windingInsulation", "wrap" and "split")";
inline const std::string kNoNameOrNull = "expected the name of a lamination of the tables, or null";
inline const std::string kNotALength = "expected a length from 0 to 10 mm";

inline const std::vector<FaultySheetLine> kFaultySheetLines = {
    {R"({"sheet":54})", R"("sheet": )" + kNoNameOrNull},
    {R"({"sheet":-1e300})", R"("sheet": )" + kNoNameOrNull},
    {R"({"sheet":1e400})", R"("sheet": )" + kNoNameOrNull},
    {R"({"sheet":true})", R"("sheet": )" + kNoNameOrNull},
    {R"({"sheet":["EI 54"]})", R"("sheet": )" + kNoNameOrNull},
    {R"({"sheet":{"name":"EI 54"}})", R"("sheet": )" + kNoNameOrNull},
    {R"({"sheet":"EI 54","core":"M 42"})", R"("core": )" + kTakenKeys},
    {R"({"core":"M 42","sheet":"EI 54"})", R"("core": )" + kTakenKeys},
    {R"({"core":"M 42","sheet":5})", R"("core": )" + kTakenKeys},
    {R"({"sheet":null,"Former":1})", R"("Former": )" + kTakenKeys},
    {R"({"sheet":null,"x":[1e400]})", R"("x": )" + kTakenKeys},
    {R"({"sheet":"EI 54","sheet":"EI 54"})", R"("sheet": given twice)"},
    {R"({"sheet":null,"wrap":0.1,"wrap":0.1})", R"("wrap": given twice)"},
    {R"({"sheet":null,"split":true,"split":true})", R"("split": given twice)"},
    {R"({"sheet":null,"split":1})", R"("split": expected true or false)"},
    {R"({"sheet":null,"split":"true"})", R"("split": expected true or false)"},
    {R"({"sheet":null,"split":null})", R"("split": expected true or false)"},
    // The first fault from the left.
    {R"({"sheet":null,"former":-1,"margin":11})", R"("former": )" + kNotALength},
    {R"({"margin":11,"sheet":3})", R"("margin": )" + kNotALength},
    {R"({"sheet":"EI 99","former":-1})",
     "no lamination of that name in the tables, which hold \"EI 30\""},
    {R"({"sheet":null,"x":1,"sheet":null})", R"("x": )" + kTakenKeys},
    // A key as the line writes it, escapes and all.
    {R"({"sheet":null,"a\"b\\c\u0001":1})", R"("a\"b\\c\x01": )" + kTakenKeys},
};

// What a length of the construction must not be, as a session line writes
// it; each gets the error that names its key.
inline const std::vector<std::string> kBadLengths = {
    R"("1")", "-1",   "-0.001", "10.000001", "11",          "1e400", "-1e400",
    "1e309",  "true", "null",   "[1]",       R"({"mm":1})", "1E+2"};

// Lengths a session line may give, and the length each is.
struct GoodLength {
  std::string json;
  double mm;
};
inline const std::vector<GoodLength> kGoodLengths = {
    {"0", 0}, {"-0", 0}, {"10", 10}, {"1e-400", 0}, {"0.05", 0.05}, {"5E-1", 0.5}, {"2.5e0", 2.5}};

}  // namespace korvane::testing
