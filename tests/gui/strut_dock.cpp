// A dock along the bottom edge of the X screen that reserves its height, as
// a desktop's panel does: _NET_WM_WINDOW_TYPE_DOCK, _NET_WM_STRUT and
// _NET_WM_STRUT_PARTIAL. Runs until it is killed.
// Usage: strut_dock [HEIGHT]   (40 pixels when not given)
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <xcb/xcb.h>

namespace {

// Puts a window along the bottom of the first screen, tells the window manager through properties
// to keep that strip free, then waits on the connection until it ends. Atom asks the server for
// the number behind a name, creating it if needed, and gives XCB_ATOM_NONE when no reply comes;
// SetCardinals builds on it to store lists of 32-bit numbers. The properties are set before the
// window is mapped, so that a window manager finds them when it first handles the window.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void SetCardinals(xcb_connection_t* connection, xcb_window_t window, const char* name,
                  const uint32_t* values, uint32_t count) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, name),
                      XCB_ATOM_CARDINAL, 32, count, values);
}

}  // namespace

int main(int argc, char** argv) {
  int height = 40;
  if (argc > 1) {
    const std::string_view given(argv[1]);
    // Parsing stops at the first character that is no digit, so "40px" leaves end short of the
    // text's end and is refused, as is a number too large for int.
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), height);
    if (error != std::errc() || end != given.data() + given.size() || height <= 0) {
      std::fprintf(stderr, "strut_dock: the height must be a whole number of pixels\n");
      return 2;
    }
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "strut_dock: cannot open the X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const uint16_t width = screen->width_in_pixels;
  // X counts y downwards from the top: a screen 1080 high with a dock of 40 puts it at 1040.
  const auto top = static_cast<int16_t>(screen->height_in_pixels - height);
  const xcb_window_t dock = xcb_generate_id(connection);
  const uint32_t background = 0x884400;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, dock, screen->root, 0, top, width,
                    static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL, &background);
  const xcb_atom_t dockType = Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, dock,
                      Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dockType);
  const auto reserved = static_cast<uint32_t>(height);
  const std::array<uint32_t, 4> strut{0, 0, 0, reserved};
  SetCardinals(connection, dock, "_NET_WM_STRUT", strut.data(), strut.size());
  // left, right, top, bottom, then the start and end of each along its edge
  const std::array<uint32_t, 12> partial{0, 0, 0, reserved, 0, 0, 0, 0, 0, 0, 0, width - 1U};
  SetCardinals(connection, dock, "_NET_WM_STRUT_PARTIAL", partial.data(), partial.size());
  const std::string title = "strut_dock";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, dock, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      title.size(), title.data());
  xcb_map_window(connection, dock);
  // Requests may still wait in xcb's buffer; unsent, the window might not appear.
  xcb_flush(connection);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
  // Reached when xcb_wait_for_event returns null, as it does once the connection is lost.
  xcb_disconnect(connection);
  return 0;
}
