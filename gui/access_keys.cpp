#include "gui/access_keys.h"

#include <QAbstractButton>
#include <QShortcutEvent>

namespace korvane {

void ImmediateAccessKeys::Watch(QAbstractButton* button) { button->installEventFilter(this); }

// An ambiguous key, one that several buttons share, is left to Qt, which
// moves the focus between them without clicking.
bool ImmediateAccessKeys::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (button == nullptr || event->type() != QEvent::Shortcut) return false;
  const auto* shortcut = static_cast<QShortcutEvent*>(event);
  if (shortcut->isAmbiguous() || shortcut->key() != button->shortcut()) return false;
  if (button->isEnabled()) button->click();
  return true;
}

}  // namespace korvane
