/*
 * Carries a Construction to and from one section of the settings file. Both directions walk
 * kConstructionLengths, so a length added to that table is read and written without a change here;
 * the split is handled apart from it.
 */
#include "gui/sheet/construction_settings.h"

#include <string_view>
#include <utility>

#include "gui/files/program_settings.h"

namespace korvane {
namespace {

constexpr QByteArrayView kSection = "Construction";

constexpr SettingName NameOf(std::string_view key) {
  return {kSection, QByteArrayView(key.data(), static_cast<qsizetype>(key.size()))};
}

Setting LengthSetting(const Construction& construction, std::size_t length) {
  const ConstructionLength& of = kConstructionLengths[length];
  return {NameOf(of.key), construction.*of.member};
}

// Every length of the table, then the split, in one write.
template <std::size_t... Lengths>
std::optional<QString> WriteAll(const Construction& construction,
                                std::index_sequence<Lengths...> /*lengths*/) {
  // The index pack unfolds into one setting for each length inside the braced list, so the list's
  // size follows the table at compile time.
  return WriteSettings(
      {LengthSetting(construction, Lengths)..., {NameOf(kSplitKey), construction.split}});
}

}  // namespace

Construction RememberedConstruction() {
  const ProgramSettings settings = ProgramSettings::Read();
  if (settings.Problem()) qWarning("%s", qPrintable(*settings.Problem()));
  Construction construction;
  for (const ConstructionLength& length : kConstructionLengths) {
    double& value = construction.*length.member;
    const double remembered = settings.Number(NameOf(length.key), value);
    // Until here value is the default, so a number that fails the check simply leaves it: 12 is
    // over 10 mm and is passed over.
    if (IsConstructionLength(remembered)) value = remembered + 0.0;  // -0 is 0
  }
  construction.split = settings.Flag(NameOf(kSplitKey), construction.split);
  return construction;
}

std::optional<QString> RememberConstruction(const Construction& construction) {
  return WriteAll(construction, std::make_index_sequence<kConstructionLengths.size()>{});
}

}  // namespace korvane
