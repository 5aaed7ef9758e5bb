#include "gui/desktop/window_hints.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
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

// Atoms never change for the life of the connection; each is asked for once.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  static std::map<std::string, xcb_atom_t, std::less<>> known;
  if (const auto found = known.find(std::string_view(name)); found != known.end()) {
    return found->second;
  }
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  if (atom != XCB_ATOM_NONE) known.emplace(name, atom);
  return atom;
}

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
  return {reply, &std::free};
}

xcb_window_t NativeWindow(QWidget* window) {
  return static_cast<xcb_window_t>(NativeWindowId(window));
}

xcb_window_t Root(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// A property of 32-bit items; empty when the window has none.
std::vector<uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                const char* name) {
  const auto reply = Owned(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, window, InternAtom(connection, name),
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                             nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

std::vector<xcb_window_t> Children(xcb_connection_t* connection, xcb_window_t window) {
  const auto reply =
      Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  if (!reply) return {};
  const xcb_window_t* children = xcb_query_tree_children(reply.get());
  return {children, children + xcb_query_tree_children_length(reply.get())};
}

// The space a dock reserves along each edge of the root window, from
// _NET_WM_STRUT_PARTIAL or else _NET_WM_STRUT (left, right, top, bottom).
QMargins StrutOf(const std::vector<uint32_t>& partial, const std::vector<uint32_t>& full) {
  const std::vector<uint32_t>& strut = partial.size() >= 4 ? partial : full;
  if (strut.size() < 4) return {};
  return QMargins(static_cast<int>(strut[0]), static_cast<int>(strut[2]),
                  static_cast<int>(strut[1]), static_cast<int>(strut[3]));
}

QMargins Widest(QMargins a, QMargins b) {
  return QMargins(std::max(a.left(), b.left()), std::max(a.top(), b.top()),
                  std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
}

std::vector<uint32_t> CardinalsOf(xcb_get_property_reply_t* reply) {
  const auto owned = Owned(reply);
  if (!owned || owned->format != 32) return {};
  const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(owned.get()));
  return {items, items + xcb_get_property_value_length(owned.get()) / 4};
}

// The widest struts of the shown windows among these; all questions go out
// before the first answer is awaited.
QMargins StrutsOf(xcb_connection_t* connection, const std::vector<xcb_window_t>& windows) {
  const xcb_atom_t partial = InternAtom(connection, "_NET_WM_STRUT_PARTIAL");
  const xcb_atom_t full = InternAtom(connection, "_NET_WM_STRUT");
  struct Questions {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t partial, full;
  };
  std::vector<Questions> asked;
  asked.reserve(windows.size());
  for (const xcb_window_t window : windows) {
    asked.push_back({xcb_get_window_attributes(connection, window),
                     xcb_get_property(connection, 0, window, partial, XCB_ATOM_CARDINAL, 0, 12),
                     xcb_get_property(connection, 0, window, full, XCB_ATOM_CARDINAL, 0, 4)});
  }
  QMargins struts;
  for (const Questions& questions : asked) {
    const auto attributes =
        Owned(xcb_get_window_attributes_reply(connection, questions.attributes, nullptr));
    const std::vector<uint32_t> partialStrut =
        CardinalsOf(xcb_get_property_reply(connection, questions.partial, nullptr));
    const std::vector<uint32_t> fullStrut =
        CardinalsOf(xcb_get_property_reply(connection, questions.full, nullptr));
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
      struts = Widest(struts, StrutOf(partialStrut, fullStrut));
    }
  }
  return struts;
}

// The struts of the shown windows at the top of the tree, and of the windows
// that reparenting window managers put one level below them.
QMargins DockStruts(xcb_connection_t* connection) {
  const std::vector<xcb_window_t> top = Children(connection, Root(connection));
  std::vector<xcb_query_tree_cookie_t> trees;
  trees.reserve(top.size());
  for (const xcb_window_t window : top) trees.push_back(xcb_query_tree(connection, window));
  std::vector<xcb_window_t> inner;
  for (const xcb_query_tree_cookie_t tree : trees) {
    const auto reply = Owned(xcb_query_tree_reply(connection, tree, nullptr));
    if (!reply) continue;
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    inner.insert(inner.end(), children, children + xcb_query_tree_children_length(reply.get()));
  }
  // Viewable: the window and every window around it are mapped.
  return Widest(StrutsOf(connection, top), StrutsOf(connection, inner));
}

// Outer geometry, the border included.
QRect Geometry(xcb_connection_t* connection, xcb_window_t window) {
  const auto reply =
      Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!reply) return {};
  const int border = reply->border_width;
  return {reply->x, reply->y, reply->width + 2 * border, reply->height + 2 * border};
}

// The window's place on the root window.
QPoint OnRoot(xcb_connection_t* connection, xcb_window_t window) {
  const auto reply = Owned(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, Root(connection), 0, 0), nullptr));
  return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
}

// The outermost ancestor below the root: the frame a reparenting window
// manager draws, or the window itself.
xcb_window_t OutermostWindow(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_window_t root = Root(connection);
  for (;;) {
    const auto reply =
        Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!reply || reply->parent == root || reply->parent == XCB_WINDOW_NONE) return window;
    window = reply->parent;
  }
}

std::string WindowManagerName(xcb_connection_t* connection) {
  const std::vector<uint32_t> check =
      Cardinals(connection, Root(connection), "_NET_SUPPORTING_WM_CHECK");
  if (check.empty()) return {};
  const auto reply = Owned(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, check[0], InternAtom(connection, "_NET_WM_NAME"),
                       XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
      nullptr));
  if (!reply || reply->format != 8) return {};
  const auto* name = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return {name, static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// xfwm4 reports only its title bar in _NET_FRAME_EXTENTS and draws a border
// around the window besides; its frame window is what it draws. Elsewhere the
// report holds, and the frame window can be larger than what is drawn
// (metacity's and mutter's invisible borders).
bool DrawsMoreFrameThanItReports(xcb_connection_t* connection) {
  return WindowManagerName(connection) == "Xfwm4";
}

// The current desktop's work area, where the window manager publishes one.
std::optional<QRect> WorkArea(xcb_connection_t* connection) {
  const std::vector<uint32_t> areas = Cardinals(connection, Root(connection), "_NET_WORKAREA");
  if (areas.size() < 4) return std::nullopt;
  const std::vector<uint32_t> current =
      Cardinals(connection, Root(connection), "_NET_CURRENT_DESKTOP");
  std::size_t desktop = current.empty() ? 0 : current[0];
  if ((desktop + 1) * 4 > areas.size()) desktop = 0;
  const uint32_t* area = &areas[desktop * 4];
  return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
               static_cast<int>(area[3]));
}

// The layout of the _MOTIF_WM_HINTS property and the bits this program uses.
struct MotifHints {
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

// QWidget::winId() makes the widget native, and by default a native widget
// that has a parent makes all its siblings native too: a message box over the
// main window would leave every child of the main window a native window.
// Siblings of a window never need to be native.
WId NativeWindowId(QWidget* window) {
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  return window->winId();
}

bool IsX11() { return X11Connection() != nullptr; }

// The X server of a Wayland session, whose clients find the compositor's
// socket in WAYLAND_DISPLAY.
bool OnXwaylandWithoutWorkArea() {
  xcb_connection_t* connection = X11Connection();
  return connection != nullptr && !WorkArea(connection) &&
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::optional<QMargins> X11FrameMargins(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window->windowHandle() == nullptr) return std::nullopt;
  const xcb_window_t client = NativeWindow(window);
  const std::vector<uint32_t> extents = Cardinals(connection, client, "_NET_FRAME_EXTENTS");
  if (extents.size() == 4 && !DrawsMoreFrameThanItReports(connection)) {
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                    static_cast<int>(extents[1]), static_cast<int>(extents[3]));
  }
  const xcb_window_t frame = OutermostWindow(connection, client);
  if (frame == client) return QMargins();
  const QRect outer = Geometry(connection, frame);
  const QRect inner(OnRoot(connection, client), Geometry(connection, client).size());
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QSize X11SizeIncrement(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window->windowHandle() == nullptr) return {1, 1};
  // WM_SIZE_HINTS: flags, 4 obsolete fields, min and max size, then the steps.
  constexpr uint32_t kHasSteps = 1U << 6;
  const std::vector<uint32_t> hints =
      Cardinals(connection, NativeWindow(window), "WM_NORMAL_HINTS");
  if (hints.size() < 11 || !(hints[0] & kHasSteps)) return {1, 1};
  return {std::max(1, static_cast<int>(hints[9])), std::max(1, static_cast<int>(hints[10]))};
}

std::optional<QRect> X11WindowOnScreen(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window->windowHandle() == nullptr) return std::nullopt;
  const xcb_window_t client = NativeWindow(window);
  return QRect(OnRoot(connection, client), Geometry(connection, client).size());
}

bool X11PointerButtonHeld() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return false;
  const auto reply = Owned(xcb_query_pointer_reply(
      connection, xcb_query_pointer(connection, Root(connection)), nullptr));
  constexpr uint16_t kAnyButton = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 |
                                  XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
  return reply && (reply->mask & kAnyButton) != 0;
}

void X11GiveKeyboardFocus(WId window, uint32_t time) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  // A window not shown any more answers with an error, which is of no use.
  const xcb_void_cookie_t request = xcb_set_input_focus_checked(
      connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window), time);
  xcb_discard_reply(connection, request.sequence);
  xcb_flush(connection);
}

QRect ToNativePixels(const QRect& logical, qreal ratio) {
  return {QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)),
          QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

std::optional<QRect> X11FreeArea(QScreen* screen) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || screen == nullptr) return std::nullopt;
  const QRect native = ToNativePixels(screen->geometry(), screen->devicePixelRatio());
  if (const std::optional<QRect> workArea = WorkArea(connection)) {
    return native.intersected(*workArea);
  }
  // Struts count from the edges of the root window, which spans every screen.
  const QRect root(QPoint(0, 0), Geometry(connection, Root(connection)).size());
  return native.intersected(root.marginsRemoved(DockStruts(connection)));
}

void KeepOutOfTaskbar(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  // Qt merges the states it sets on mapping with those already on the window.
  const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
  const std::array<xcb_atom_t, 2> skip{InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                       InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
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
  xcb_flush(connection);
}

WindowManagerWatch::WindowManagerWatch(QWidget* window, QObject* owner,
                                       std::function<void()> changed)
    : QObject(owner), window_(window), changed_(std::move(changed)) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  extentsAtom_ = InternAtom(connection, "_NET_FRAME_EXTENTS");
  extents_ = Cardinals(connection, NativeWindow(window), "_NET_FRAME_EXTENTS");
  qGuiApp->installNativeEventFilter(this);
}

bool WindowManagerWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || window_.isNull()) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const uint8_t type = event->response_type & 0x7f;
  if (type == XCB_PROPERTY_NOTIFY) {
    // The event is of the type its response_type names.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->atom == extentsAtom_ && notify->window == NativeWindow(window_)) {
      // Qt reads the event after this filter; the call waits until it has.
      QTimer::singleShot(0, this, [this] { ExtentsTold(); });
    }
  } else if (type == XCB_FOCUS_IN) {
    // The event is of the type its response_type names.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
    if (focus->mode == XCB_NOTIFY_MODE_UNGRAB && focus->event == NativeWindow(window_)) {
      QTimer::singleShot(0, this, changed_);
    }
  }
  return false;
}

// Only another frame counts: were the same one written again as the window
// manager answers a request it does not carry out, the answer would ask for
// the request again.
void WindowManagerWatch::ExtentsTold() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window_.isNull()) return;
  std::vector<uint32_t> extents =
      Cardinals(connection, NativeWindow(window_), "_NET_FRAME_EXTENTS");
  if (extents == extents_) return;
  extents_ = std::move(extents);
  changed_();
}

}  // namespace korvane
