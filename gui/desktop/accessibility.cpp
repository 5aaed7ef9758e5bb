/*
 * Marks a window with a dynamic property and registers one accessibility factory that answers for
 * marked top-level widgets alone, giving them the role of a window.
 */
#include "gui/desktop/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace korvane {
namespace {

constexpr char kFrameProperty[] = "korvaneAccessibleFrame";

// Qt would describe a plain widget as a filler, whatever its place.
QAccessibleInterface* FrameInterface(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->isWindow() || !widget->property(kFrameProperty).toBool()) {
    // Null lets Qt go on to its other factories, so unmarked widgets keep their usual description.
    return nullptr;
  }
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void ExposeAsFrame(QWidget* window) {
  static const bool installed = [] {
    QAccessible::installFactory(FrameInterface);
    return true;
  }();
  (void)installed;
  window->setProperty(kFrameProperty, true);
}

}  // namespace korvane
