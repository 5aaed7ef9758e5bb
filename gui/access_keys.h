#pragma once

#include <QObject>

class QAbstractButton;

namespace korvane {

// Qt answers a button's access key (Alt and the underlined letter) by showing
// the button pressed and clicking it only about 100 ms later, so keys typed
// meanwhile are handled before the click, in a state the click then
// changes. The buttons given to this are clicked the moment their access key
// is handled, as Enter and Escape click theirs; the focus stays where it was.
class ImmediateAccessKeys final : public QObject {
 public:
  explicit ImmediateAccessKeys(QObject* parent) : QObject(parent) {}

  void Watch(QAbstractButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace korvane
