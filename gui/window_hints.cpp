/*
 * Writes window manager hints straight onto a widget's X11 window and listens for news of its
 * frame. The two hint functions and the watch first ask for Qt's own X connection and do nothing
 * more where there is none. A hint then takes interned atoms, a property change and a flush; the
 * watch filters Qt's native events for one property of one window.
 */
#include "gui/window_hints.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace korvane {
namespace {

xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Waits for the server's reply, so each name costs a round trip. The 0 has the server create an
// atom it does not know yet. A failed request gives XCB_ATOM_NONE; the reply belongs to the
// caller, and free accepts null.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

// Asking for winId creates the native window if need be, so properties can be set before the
// widget is shown.
xcb_window_t NativeWindow(QWidget* window) { return static_cast<xcb_window_t>(window->winId()); }

// The layout of the _MOTIF_WM_HINTS property and the bits this program uses.
struct MotifHints {
  // Five 32-bit fields without padding, so the struct can be sent as it lies as five items of
  // format 32; their order must stay.
  uint32_t flags;
  uint32_t functions;
  uint32_t decorations;
  int32_t inputMode;
  uint32_t status;
};
constexpr uint32_t kMotifHasFunctions = 1U << 0;
constexpr uint32_t kMotifHasDecorations = 1U << 1;
constexpr uint32_t kMotifFunctionMove = 1U << 2;
constexpr uint32_t kMotifFunctionClose = 1U << 5;
constexpr uint32_t kMotifDecorBorder = 1U << 1;
constexpr uint32_t kMotifDecorTitle = 1U << 3;

}  // namespace

void KeepOutOfTaskbar(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  // Qt merges the states it sets on mapping with those already on the window.
  const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
  const std::array<xcb_atom_t, 2> skip{InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                       InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  // Appending keeps the states already in the property; replacing would drop them.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, NativeWindow(window), state, XCB_ATOM_ATOM,
                      32, skip.size(), skip.data());
  xcb_flush(connection);
}

void AllowOnlyMoveAndClose(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const MotifHints hints{kMotifHasFunctions | kMotifHasDecorations,
                         kMotifFunctionMove | kMotifFunctionClose,
                         kMotifDecorBorder | kMotifDecorTitle, 0, 0};
  const xcb_atom_t motif = InternAtom(connection, "_MOTIF_WM_HINTS");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, NativeWindow(window), motif, motif, 32,
                      sizeof(hints) / sizeof(uint32_t), &hints);
  // xcb buffers requests; the flush sends this one now rather than with some later request.
  xcb_flush(connection);
}

FrameExtentsWatch::FrameExtentsWatch(QWidget* window, std::function<void()> changed)
    : window_(window), changed_(std::move(changed)) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  extentsAtom_ = InternAtom(connection, "_NET_FRAME_EXTENTS");
  qGuiApp->installNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || window_.isNull()) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks events sent by another client; masking it off leaves the event's type.
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  if (notify->atom == extentsAtom_ && notify->window == NativeWindow(window_)) {
    // Qt reads the event after this filter; the call waits until it has.
    QTimer::singleShot(0, window_, changed_);
  }
  return false;
}

}  // namespace korvane
