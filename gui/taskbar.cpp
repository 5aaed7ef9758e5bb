/*
 * Adds the skip-taskbar and skip-pager hints to a window's X11 state property over Qt's own XCB
 * connection, and returns early on other platforms or without a connection.
 */
#include "gui/taskbar.h"

#include <array>

#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <xcb/xcb.h>

namespace korvane {
namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  // This waits for the server's answer. The reply is allocated with malloc, hence free; a failed
  // request gives XCB_ATOM_NONE.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

}  // namespace

void KeepOutOfTaskbar(QWidget* window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  // Qt merges the states it sets on mapping with those already on the window.
  const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
  const std::array<xcb_atom_t, 2> skip{InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                       InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  // Asking for winId() creates the native window if there is none yet; appending keeps the states
  // already listed.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->winId()),
                      state, XCB_ATOM_ATOM, 32, skip.size(), skip.data());
  // XCB buffers requests, so the change is pushed out now.
  xcb_flush(connection);
}

}  // namespace korvane
