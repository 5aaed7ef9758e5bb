/*
 * Reads window state straight from the X server and injects input through it, on the same xcb
 * connection that Qt opened. Queries block for their reply, and a failed one turns into an empty
 * list, a null rectangle or id, or false. Senders queue their requests and flush at the end
 * without waiting, so the effects show some time later; WindowManagerCaughtUp waits for a window
 * manager to work through them. Places and sizes are in server pixels, except the point given to
 * ClickAt, which is in the widget's own coordinates.
 */
#include "tests/gui/x11_test_support.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QGuiApplication>
#include <QMargins>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace korvane::testing {
namespace {

// nativeInterface is null on a platform other than xcb, so a QGuiApplication must be running
// there. The connection stays Qt's and must not be closed here.
xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Xcb allocates replies with malloc and leaves freeing them to the caller. A null reply may be
// wrapped too, as unique_ptr skips the deleter for it.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
  return {reply, &std::free};
}

// The first key code whose unshifted symbol is keysym.
xcb_keycode_t KeyCodeOf(uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(Connection());
  const int first = setup->min_keycode;
  // Both ends count: codes 8 to 255 make 248.
  const int count = setup->max_keycode - setup->min_keycode + 1;
  auto reply = Owned(xcb_get_keyboard_mapping_reply(
      Connection(), xcb_get_keyboard_mapping(Connection(), first, count), nullptr));
  // Legal key codes start at 8, so 0 can stand for none.
  if (!reply) return 0;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
  const std::ptrdiff_t perCode = reply->keysyms_per_keycode;
  for (int code = 0; code < count; ++code) {
    // The symbols lie in one flat array, perCode to a key, with the unshifted one first: at 7 per
    // code, the third key's row starts at index 14.
    if (symbols[code * perCode] == keysym) return static_cast<xcb_keycode_t>(first + code);
  }
  return 0;
}

}  // namespace

// The 0 after the connection is only_if_exists, so a name the server does not know yet is created
// and still gets an atom.
uint32_t Atom(const char* name) {
  auto reply = Owned(xcb_intern_atom_reply(
      Connection(), xcb_intern_atom(Connection(), 0, static_cast<uint16_t>(strlen(name)), name),
      nullptr));
  return reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
}

uint32_t NativeWindow(const QWidget& window) {
  // A top-level window's own id; QWidget::winId() would make it native at
  // the widget level.
  const QWindow* handle = window.windowHandle();
  // The handle is null while the widget has no native window of its own; winId() then creates one.
  return handle != nullptr ? static_cast<uint32_t>(handle->winId())
                           : static_cast<uint32_t>(window.winId());
}

uint32_t RootWindow() { return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root; }

// The length of 256 counts 32-bit units, so at most the first 1024 bytes of the value are read.
std::vector<uint32_t> Property(uint32_t window, const char* name) {
  auto reply = Owned(xcb_get_property_reply(
      Connection(),
      xcb_get_property(Connection(), 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
      nullptr));
  // A property the window lacks comes back as a reply of format 0, so this check covers it too.
  if (!reply || reply->format != 32) return {};
  const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 16 bytes make 4 items. They are copied out before the reply is freed.
  return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

bool PropertyHasAtom(uint32_t window, const char* property, const char* atom) {
  const std::vector<uint32_t> atoms = Property(window, property);
  const uint32_t wanted = Atom(atom);
  for (uint32_t item : atoms) {
    if (item == wanted) return true;
  }
  return false;
}

std::vector<int> SizeLimits(uint32_t window) {
  // WM_SIZE_HINTS: flags, 4 obsolete fields, then min w/h and max w/h.
  constexpr uint32_t kMinSize = 1U << 4;
  constexpr uint32_t kMaxSize = 1U << 5;
  const std::vector<uint32_t> hints = Property(window, "WM_NORMAL_HINTS");
  // Index 8 is read below, hence nine items. Both flags must be set; a window that gives just a
  // minimum size yields an empty list.
  if (hints.size() < 9 || (hints[0] & (kMinSize | kMaxSize)) != (kMinSize | kMaxSize)) return {};
  return {int(hints[5]), int(hints[6]), int(hints[7]), int(hints[8])};
}

namespace {

// The position counts from the parent window, not from the screen. The border lies outside the
// reported size on both sides: 100 wide with a border of 1 gives 102.
QRect Geometry(uint32_t window) {
  auto reply =
      Owned(xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), window), nullptr));
  if (!reply) return {};
  const int border = reply->border_width;
  return {reply->x, reply->y, reply->width + 2 * border, reply->height + 2 * border};
}

// Translates the window's own origin to the root, which holds however deeply the window is nested.
QPoint OnRoot(uint32_t window) {
  auto reply = Owned(xcb_translate_coordinates_reply(
      Connection(), xcb_translate_coordinates(Connection(), window, RootWindow(), 0, 0), nullptr));
  return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
}

std::vector<uint32_t> Children(uint32_t window) {
  auto reply =
      Owned(xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), window), nullptr));
  if (!reply) return {};
  const xcb_window_t* children = xcb_query_tree_children(reply.get());
  return {children, children + xcb_query_tree_children_length(reply.get())};
}

uint32_t Parent(uint32_t window) {
  auto reply =
      Owned(xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), window), nullptr));
  return reply ? reply->parent : uint32_t{XCB_WINDOW_NONE};
}

}  // namespace

std::vector<uint32_t> ChildWindows(uint32_t window) {
  std::vector<uint32_t> children;
  for (uint32_t child : Children(window)) {
    const QRect place = Geometry(child);
    // A child destroyed since the tree was read has a null rectangle and drops out here as well.
    if (place.width() > 1 || place.height() > 1) children.push_back(child);
  }
  return children;
}

// The position cannot come from Geometry, which would give it relative to the frame once a window
// manager has reparented the window.
QRect WindowOnScreen(uint32_t window) { return {OnRoot(window), Geometry(window).size()}; }

QRect ReportedFrame(uint32_t window) {
  const QRect client = WindowOnScreen(window);
  const std::vector<uint32_t> extents = Property(window, "_NET_FRAME_EXTENTS");
  if (extents.size() != 4) return client;
  // The property's order is left, right, top, bottom, while QMargins takes left, top, right,
  // bottom. Extents {4, 4, 30, 4} around a 200x100 client at (104, 130) give 208x134 at (100,
  // 100).
  return client.marginsAdded(
      QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])));
}

QRect FrameWindow(uint32_t window) {
  uint32_t frame = window;
  // Climbs until the next parent is the root, so the geometry returned is relative to the screen.
  // A failed query gives no parent and ends the climb as well.
  for (uint32_t parent = Parent(frame); parent != RootWindow() && parent != XCB_WINDOW_NONE;
       parent = Parent(frame)) {
    frame = parent;
  }
  return Geometry(frame);
}

int CoveringOverreach(qreal ratio) {
  // Ratio 1.25 gives 2, 1.5 gives 3 and 2 gives 4.
  return ratio == 1 ? 0 : static_cast<int>(std::floor(2 * ratio));
}

bool IsViewable(uint32_t window) {
  auto reply = Owned(xcb_get_window_attributes_reply(
      Connection(), xcb_get_window_attributes(Connection(), window), nullptr));
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool WindowManagerSupports(const char* atom) {
  return PropertyHasAtom(RootWindow(), "_NET_SUPPORTED", atom);
}

// The server may also answer None or PointerRoot, which are not windows.
uint32_t KeyboardFocus() {
  auto reply =
      Owned(xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr));
  return reply ? reply->focus : uint32_t{XCB_WINDOW_NONE};
}

bool HasKeyboardFocus(const QWidget& window) { return KeyboardFocus() == NativeWindow(window); }

void AskWindowManager(uint32_t window, const char* message, std::vector<uint32_t> data) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = Atom(message);
  // The message has five slots; unused ones stay zero from the initialiser, and further items are
  // dropped.
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) event.data.data32[i] = data[i];
  // Xcb sends the event as bytes.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  const auto* bytes = reinterpret_cast<const char*>(&event);
  // The event goes to the root, with the masks a window manager selects there, while event.window
  // names the window meant.
  xcb_send_event(Connection(), 0, RootWindow(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, bytes);
  xcb_flush(Connection());
}

namespace {

// Looks the key code up anew for each event, so a changed keyboard map is followed. A time of
// XCB_CURRENT_TIME means no delay.
void FakeKey(uint8_t type, uint32_t keysym) {
  xcb_test_fake_input(Connection(), type, KeyCodeOf(keysym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

}  // namespace

void PressKey(uint32_t keysym) {
  FakeKey(XCB_KEY_PRESS, keysym);
  FakeKey(XCB_KEY_RELEASE, keysym);
  xcb_flush(Connection());
}

// The modifier goes down first and comes up last, so both events of the other key happen while it
// is held.
void PressChord(uint32_t modifier, uint32_t keysym) {
  FakeKey(XCB_KEY_PRESS, modifier);
  FakeKey(XCB_KEY_PRESS, keysym);
  FakeKey(XCB_KEY_RELEASE, keysym);
  FakeKey(XCB_KEY_RELEASE, modifier);
  xcb_flush(Connection());
}

// Where the X server has the window, not where Qt last heard it was.
void ClickAt(const QWidget& widget, QPoint at) {
  const QWidget& window = *widget.window();
  // mapTo gives logical pixels, the server's are physical: a window at (100, 50) and a mapped
  // point (10, 20) at ratio 1.5 give (115, 80).
  const QPoint onScreen = WindowOnScreen(NativeWindow(window)).topLeft() +
                          widget.mapTo(&window, at) * widget.devicePixelRatioF();
  xcb_test_fake_input(Connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, RootWindow(),
                      static_cast<int16_t>(onScreen.x()), static_cast<int16_t>(onScreen.y()), 0);
  // Button events carry no place of their own and land where the motion before them left the
  // pointer.
  xcb_test_fake_input(Connection(), XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(Connection(), XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(Connection());
}

// KeyCodeOf matches unshifted symbols, so the characters must be ones typed without Shift.
void TypeText(const QString& digits) {
  // Digits, the point and the letters have the Latin-1 code as key symbol.
  for (QChar c : digits) PressKey(c.toLatin1());
}

void MovePointer(QPoint onRoot) {
  // Motion with detail 0 goes to an absolute place on the root window.
  xcb_test_fake_input(Connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, RootWindow(),
                      static_cast<int16_t>(onRoot.x()), static_cast<int16_t>(onRoot.y()), 0);
  xcb_flush(Connection());
}

// The button stays down until ReleaseButton, so MovePointer calls in between make a drag.
void PressButton(uint8_t button) {
  xcb_test_fake_input(Connection(), XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(Connection());
}

void ReleaseButton(uint8_t button) {
  xcb_test_fake_input(Connection(), XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                      0);
  xcb_flush(Connection());
}

void RequestMove(uint32_t window, QPoint onRoot) {
  const std::array<int32_t, 2> place{onRoot.x(), onRoot.y()};
  // The values must follow the order of the mask bits, x before y.
  xcb_configure_window(Connection(), window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                       place.data());
  xcb_flush(Connection());
}

// Relies on the window manager taking requests in order: once the flipped state shows, earlier
// ones have been handled. The window keeps the flipped state, and a second successful call turns
// it back. Without support for the state it returns true at once, having waited for nothing.
bool WindowManagerCaughtUp(uint32_t window, int patienceMs) {
  if (!WindowManagerSupports("_NET_WM_STATE_BELOW")) return true;
  const auto below = [window] {
    return PropertyHasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_BELOW");
  };
  const bool wasBelow = below();
  AskWindowManager(
      window, "_NET_WM_STATE",
      {wasBelow ? kStateRemove : kStateAdd, Atom("_NET_WM_STATE_BELOW"), 0, kFromPager});
  // qWaitFor keeps Qt's event loop running between polls, so the application can answer events
  // meanwhile.
  return QTest::qWaitFor([&] { return below() != wasBelow; }, patienceMs);
}

}  // namespace korvane::testing
