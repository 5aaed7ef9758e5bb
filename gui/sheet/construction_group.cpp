#include "gui/sheet/construction_group.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "gui/widgets/flash_signals.h"
#include "gui/widgets/qt_text.h"

namespace korvane {
namespace {

// Each label's key is the key of the length in the same place.
consteval bool WordsFollowTheLengths() {
  for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
    if (kConstructionLengthWords[i].key != kConstructionLengths[i].key) return false;
  }
  return true;
}
static_assert(WordsFollowTheLengths());

// Far more than any length takes; a longer text is cut as it is typed.
constexpr int kLongestLengthText = 24;
// The digits a box is wide enough to show at once.
constexpr int kShownDigits = 6;
// Two lengths a row, so that the group fits a small screen at twice the
// scale; the split beside the last one.
constexpr int kLengthsARow = 2;
constexpr int kColumnsALength = 3;  // label, box, unit
// The tint of a refused box: a pale red that keeps its text legible.
const QColor kRefusedTint(255, 214, 214);

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The label's words without the access key's ampersand and the colon.
QString NameOf(const ConstructionLengthWords& words) {
  QString name = ToQString(words.label).remove(QLatin1Char('&'));
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name;
}

QString MmText(double mm) {
  return ToQString(ConstructionLengthText(mm)) + QLatin1Char(' ') + ToQString(kConstructionUnit);
}

// A length's box. Enter takes what was typed there and goes no further: the
// window's default button is not pressed by it.
class LengthEntry final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
  }
};

}  // namespace

std::optional<double> ReadConstructionLength(std::string_view typed) {
  while (!typed.empty() && IsBlank(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && IsBlank(typed.back())) typed.remove_suffix(1);
  std::string number(typed);
  const auto commas = std::count(number.begin(), number.end(), ',');
  if (commas > 1 || (commas == 1 && number.find('.') != std::string::npos)) return std::nullopt;
  std::replace(number.begin(), number.end(), ',', '.');
  double mm = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, mm, std::chars_format::general);
  if (number.empty() || error != std::errc() || stop != end || !IsConstructionLength(mm)) {
    return std::nullopt;
  }
  return mm + 0.0;  // -0 is 0
}

std::string ConstructionLengthText(double mm) {
  std::array<char, 32> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), mm);
  return {digits.data(), result.ptr};
}

ConstructionGroup::ConstructionGroup(const Construction& start, Listeners listeners,
                                     QWidget* parent)
    : QGroupBox(ToQString(kConstructionTitle), parent),
      construction_(start),
      listeners_(std::move(listeners)) {
  setObjectName(QStringLiteral("Construction"));
  auto* grid = new QGridLayout(this);
  for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
    kept_[i] = construction_.*kConstructionLengths[i].member;
    const int place = static_cast<int>(i);
    boxes_[i] = AddLength(i, place / kLengthsARow, place % kLengthsARow * kColumnsALength);
  }
  split_ = new QCheckBox(ToQString(kSplitLabel), this);
  split_->setObjectName(QStringLiteral("split"));
  split_->setToolTip(ToQString(kSplitHint));
  split_->setChecked(construction_.split);
  const int lastRow = static_cast<int>(kConstructionLengths.size() - 1) / kLengthsARow;
  const int splitColumn =
      static_cast<int>(kConstructionLengths.size()) % kLengthsARow * kColumnsALength;
  grid->addWidget(split_, lastRow, splitColumn, 1, kColumnsALength);
  defaults_ = new QPushButton(ToQString(kDefaultsLabel), this);
  defaults_->setObjectName(QStringLiteral("Defaults"));
  defaults_->setAutoDefault(true);
  const int defaultsColumn = kLengthsARow * kColumnsALength + 1;
  grid->setColumnStretch(defaultsColumn - 1, 1);
  grid->addWidget(defaults_, lastRow, defaultsColumn);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("RefusalNote"));
  note_->setWordWrap(true);
  note_->setVisible(false);
  grid->addWidget(note_, lastRow + 1, 0, 1, defaultsColumn + 1);

  connect(split_, &QCheckBox::toggled, this, [this](bool split) {
    construction_.split = split;
    listeners_.changed(construction_);
    listeners_.settled(construction_);
  });
  connect(defaults_, &QPushButton::clicked, this, &ConstructionGroup::PutBackDefaults);
}

QLineEdit* ConstructionGroup::AddLength(std::size_t length, int row, int column) {
  const ConstructionLengthWords& words = kConstructionLengthWords[length];
  auto* box = new LengthEntry(
      ToQString(ConstructionLengthText(construction_.*kConstructionLengths[length].member)), this);
  box->setObjectName(ToQString(words.key));
  box->setMaxLength(kLongestLengthText);
  box->setToolTip(ToQString(words.hint));
  box->setAccessibleName(NameOf(words) + QStringLiteral(", ") + ToQString(kConstructionUnit));
  const int digitWidth = box->fontMetrics().horizontalAdvance(QString(kShownDigits, u'0'));
  box->setMinimumWidth(digitWidth);
  box->setMaximumWidth(2 * digitWidth);
  auto* label = new QLabel(ToQString(words.label), this);
  label->setBuddy(box);
  auto* unit = new QLabel(ToQString(kConstructionUnit), this);
  auto* grid = static_cast<QGridLayout*>(layout());
  grid->addWidget(label, row, column);
  grid->addWidget(box, row, column + 1);
  grid->addWidget(unit, row, column + 2);
  connect(box, &QLineEdit::textEdited, this, [this, length] { Typed(length); });
  connect(box, &QLineEdit::editingFinished, this, [this, length] { Finished(length); });
  return box;
}

// A length applies as it is typed, where it is one; where the box holds none,
// the value it had before this edit holds.
void ConstructionGroup::Typed(std::size_t length) {
  const std::optional<double> mm = ReadConstructionLength(boxes_[length]->text().toStdString());
  refused_[length] = !mm.has_value();
  ShowRefusals();
  double& value = construction_.*kConstructionLengths[length].member;
  const double shown = mm.value_or(kept_[length]);
  if (shown == value) return;
  value = shown;
  listeners_.changed(construction_);
}

// The edit is over (Enter, or the focus went on): a length the box holds is
// kept, and shown as it was read.
void ConstructionGroup::Finished(std::size_t length) {
  Typed(length);
  if (refused_[length]) return;
  kept_[length] = construction_.*kConstructionLengths[length].member;
  const QString read = ToQString(ConstructionLengthText(kept_[length]));
  if (boxes_[length]->text() != read) boxes_[length]->setText(read);
  listeners_.settled(construction_);
}

void ConstructionGroup::PutBackDefaults() {
  const Construction defaults;
  for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
    kept_[i] = defaults.*kConstructionLengths[i].member;
    boxes_[i]->setText(ToQString(ConstructionLengthText(kept_[i])));
    refused_[i] = false;
  }
  ShowRefusals();
  const bool changed = construction_ != defaults;
  construction_ = defaults;
  // One change, not two: the check box's own signal is held back.
  const QSignalBlocker quiet(split_);
  split_->setChecked(defaults.split);
  if (changed) listeners_.changed(construction_);
  listeners_.settled(construction_);
}

// Each refused box is tinted and named in the note, with the value that holds.
void ConstructionGroup::ShowRefusals() {
  QStringList lines;
  for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
    QLineEdit* box = boxes_[i];
    const QString description =
        refused_[i] ? QStringLiteral("%1: no length from %2 to %3 %4; the sheet keeps %5.")
                          .arg(NameOf(kConstructionLengthWords[i]),
                               ToQString(ConstructionLengthText(kThinnestConstructionMm)),
                               ToQString(ConstructionLengthText(kThickestConstructionMm)),
                               ToQString(kConstructionUnit), MmText(kept_[i]))
                    : QString();
    if (refused_[i]) lines << description;
    SetBoxColour(box, refused_[i] ? kRefusedTint : palette().color(QPalette::Base));
    box->setAccessibleDescription(refused_[i] ? description
                                              : ToQString(kConstructionLengthWords[i].hint));
  }
  note_->setText(lines.join(QLatin1Char('\n')));
  note_->setVisible(!lines.isEmpty());
}

}  // namespace korvane
