// Time of one whole Calculate pass over the headless window (captions
// included), of the design steps alone, of the winding sheet's figures with
// their estimates, drawing description and text, and of number reading and
// writing, the latter beside the library's conversions.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true
// to get medians.
#include <array>
#include <charconv>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "cli/headless_window.h"
#include "design/design_record.h"
#include "design/input_checks.h"
#include "design/read_number.h"
#include "design/winding_sheet.h"
#include "window/commands.h"
#include "window/design_text.h"
#include "window/number_text.h"
#include "window/sheet_choice.h"
#include "window/sheet_drawing.h"
#include "window/sheet_text.h"

namespace {

using namespace korvane;

const BoxTexts kWorkedExample{"230", "12", "2", "50"};

void BM_CalculatePass(benchmark::State& state) {
  DesignRecord record;
  HeadlessWindow window;
  for (auto _ : state) {
    window.SetBoxTexts(kWorkedExample);
    benchmark::DoNotOptimize(CalculateCommand(record, window));
  }
}
BENCHMARK(BM_CalculatePass);

void BM_DesignSteps(benchmark::State& state) {
  DesignRecord record;
  ReadInputs(record, kWorkedExample);
  CheckInputs(record);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunDesignSteps(record));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DesignSteps);

// The design a panel shows after the worked example.
DesignRecord ShownWorkedExample() {
  DesignRecord record;
  HeadlessWindow window;
  window.SetBoxTexts(kWorkedExample);
  CalculateCommand(record, window);
  return record;
}

void BM_SheetFigures(benchmark::State& state) {
  const DesignRecord shown = ShownWorkedExample();
  for (auto _ : state) benchmark::DoNotOptimize(WindingSheetFigures(shown));
}
BENCHMARK(BM_SheetFigures);

// What opening the sheet computes before any text or painting: to set beside
// BM_CalculatePass.
void BM_SheetFiguresAndDrawings(benchmark::State& state) {
  const DesignRecord shown = ShownWorkedExample();
  for (auto _ : state) benchmark::DoNotOptimize(SheetDrawings(WindingSheetFigures(shown)));
}
BENCHMARK(BM_SheetFiguresAndDrawings);

// Everything opening the sheet computes, the estimates with the figures:
// the figures, the text and the drawings, to set beside BM_CalculatePass.
void BM_WholeSheet(benchmark::State& state) {
  const DesignRecord shown = ShownWorkedExample();
  const DesignInputs inputs = DesignInputsOf(shown);
  for (auto _ : state) {
    const SheetFigures sheet = WindingSheetFigures(shown);
    benchmark::DoNotOptimize(SheetText(inputs, sheet));
    benchmark::DoNotOptimize(SheetDrawings(sheet));
  }
}
BENCHMARK(BM_WholeSheet);

// The same on a split bobbin with margins: the construction's own cost.
void BM_WholeSheetSplit(benchmark::State& state) {
  const DesignRecord shown = ShownWorkedExample();
  const DesignInputs inputs = DesignInputsOf(shown);
  const Construction split{1, 1.5, 0.05, 0.15, 0.1, true};
  for (auto _ : state) {
    const SheetFigures sheet = WindingSheetFigures(shown, split);
    benchmark::DoNotOptimize(SheetText(inputs, sheet));
    benchmark::DoNotOptimize(SheetDrawings(sheet));
  }
}
BENCHMARK(BM_WholeSheetSplit);

// The same for one lamination chosen by name, at 1:2.
void BM_SheetForOneLamination(benchmark::State& state) {
  const DesignRecord shown = ShownWorkedExample();
  const DesignInputs inputs = DesignInputsOf(shown);
  for (auto _ : state) {
    const SheetFigures sheet = SheetFor(shown, "M 102 a,b");
    benchmark::DoNotOptimize(SheetText(inputs, sheet));
    benchmark::DoNotOptimize(SheetDrawings(sheet, 2));
  }
}
BENCHMARK(BM_SheetForOneLamination);

void BM_ReadNumber(benchmark::State& state) {
  const std::string_view texts[] = {"230", " 2.5E1 V", "49.999996", "&HFF"};
  for (auto _ : state) {
    for (std::string_view text : texts) benchmark::DoNotOptimize(ReadNumber(text));
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ReadNumber);

void BM_NumberText(benchmark::State& state) {
  const Number numbers[] = {Number::Double(1229.25586754952), Number::Single(0.7990307f),
                            Number::Whole(20000), Number::Double(1.5e-5)};
  for (auto _ : state) {
    for (const Number& number : numbers) benchmark::DoNotOptimize(NumberText(number));
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_NumberText);

// The conversions of the same numbers by the library alone: the scientific
// form NumberText lays out, to 14 and 6 digits after the point, and the
// general form to 15 and 7 significant digits, which it does not use.
void LibraryForm(benchmark::State& state, std::chars_format form, int doubleDigits,
                 int singleDigits) {
  std::array<char, 32> room{};
  char* const end = room.data() + room.size();
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(room.data(), end, 1229.25586754952, form, doubleDigits));
    benchmark::DoNotOptimize(std::to_chars(room.data(), end, 0.7990307f, form, singleDigits));
    benchmark::DoNotOptimize(std::to_chars(room.data(), end, std::int64_t{20000}));
    benchmark::DoNotOptimize(std::to_chars(room.data(), end, 1.5e-5, form, doubleDigits));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
void BM_LibraryScientificForm(benchmark::State& state) {
  LibraryForm(state, std::chars_format::scientific, 14, 6);
}
BENCHMARK(BM_LibraryScientificForm);
void BM_LibraryGeneralForm(benchmark::State& state) {
  LibraryForm(state, std::chars_format::general, 15, 7);
}
BENCHMARK(BM_LibraryGeneralForm);

}  // namespace

BENCHMARK_MAIN();
