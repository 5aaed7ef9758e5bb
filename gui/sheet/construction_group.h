#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QGroupBox>

#include "design/construction.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane {

// The sheet window's words for the lengths of a construction, in the order
// of kConstructionLengths: the label with its access key, and what the
// length is, for the tooltip and a screen reader.
struct ConstructionLengthWords {
  std::string_view key;
  std::string_view label;
  std::string_view hint;
};
inline constexpr std::array<ConstructionLengthWords, kConstructionLengths.size()>
    kConstructionLengthWords{{
        {"former", "&Former:",
         "The wall of the bobbin or former, under the first winding and at both ends of the "
         "window; 0 for windings on the bare leg"},
        {"margin", "&Margin:", "Left free at each end of every winding"},
        {"layerInsulation",
         "Layer &insulation:", "Paper after every layer of a winding but its last"},
        {"windingInsulation",
         "&Winding insulation:", "Between the windings: three layers of 0.05 mm tape by default"},
        {"wrap", "W&rap:", "Around the outside of the windings"},
    }};

inline constexpr std::string_view kConstructionTitle = "Construction";
inline constexpr std::string_view kConstructionUnit = "mm";
inline constexpr std::string_view kSplitLabel = "Split &bobbin";
inline constexpr std::string_view kSplitHint =
    "The windings side by side in two chambers, with a wall between them as thick as the former";
inline constexpr std::string_view kDefaultsLabel = "D&efaults";

// A length as a user types it into its box, read alike in every locale: a
// number of mm with a point or a comma before its fraction, blanks around it
// allowed; nothing for anything else, and for a length outside 0 to 10 mm.
//   "0.05", "0,05", " .5 ", "1e-1", "10"  -> 0.05, 0.05, 0.5, 0.1, 10
//   "", "1,000.5", "1.2.3", "1 mm", "-1", "10.01", "1e400", "inf"  -> nothing
std::optional<double> ReadConstructionLength(std::string_view typed);

// A length as its box shows it: the fewest digits that read back to it, with
// a point: "1", "0.05", "0.15".
std::string ConstructionLengthText(double mm);

// The "Construction" group of the sheet window: a box for each length in mm
// and the split as a check box, each with its access key, then "Defaults",
// which puts every value back. A length applies as it is typed. A box whose
// text is no length is refused: it is tinted, a note under the boxes says so
// and which value holds instead, the last good one: the value the box had
// when its last edit ended. An edit ends with Enter, which presses no
// button, or as the focus leaves the box; the box then shows the length as
// it was read ("0,05" becomes "0.05").
class ConstructionGroup final : public QGroupBox {
 public:
  // What the group tells of the construction: changed runs whenever it
  // changes, as a length is typed too; settled once an edit has ended, a
  // check box or Defaults has been pressed, with what the group then keeps.
  struct Listeners {
    std::function<void(const Construction&)> changed;
    std::function<void(const Construction&)> settled;
  };
  ConstructionGroup(const Construction& start, Listeners listeners, QWidget* parent);

  const Construction& Value() const { return construction_; }

  // By the index of the length in kConstructionLengths.
  QLineEdit* LengthBox(std::size_t length) const { return boxes_.at(length); }
  bool Refused(std::size_t length) const { return refused_.at(length); }
  QCheckBox* SplitBox() const { return split_; }
  QPushButton* DefaultsButton() const { return defaults_; }
  // Says which boxes are refused; hidden while none is.
  QLabel* RefusalNote() const { return note_; }

 private:
  QLineEdit* AddLength(std::size_t length, int row, int column);
  void Typed(std::size_t length);
  void Finished(std::size_t length);
  void PutBackDefaults();
  void ShowRefusals();

  Construction construction_;
  Listeners listeners_;
  std::array<QLineEdit*, kConstructionLengths.size()> boxes_{};
  std::array<bool, kConstructionLengths.size()> refused_{};
  // Each length as its last edit left it, which a refused box keeps.
  std::array<double, kConstructionLengths.size()> kept_{};
  QCheckBox* split_ = nullptr;
  QPushButton* defaults_ = nullptr;
  QLabel* note_ = nullptr;
};

}  // namespace korvane
