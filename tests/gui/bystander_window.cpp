// Another program's window on the X screen, as a terminal is on any desktop:
// a small normal window that takes keys, to be given the keyboard by a click so
// that the window manager knows it as a window that had the keyboard. Prints
// its window id on the first line, then a line "key" for every key press it
// gets. Runs until it is killed or the X server goes.
// Usage: bystander_window
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "bystander_window: cannot open the X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const char title[] = "bystander_window";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, std::strlen(title), title);
  // WM_HINTS: the input field set and true, as a window that takes keys has it.
  const uint32_t hints[9] = {1, 1};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                      XCB_ATOM_WM_HINTS, 32, 9, hints);
  xcb_map_window(connection, window);
  xcb_flush(connection);
  std::printf("0x%x\n", window);
  std::fflush(stdout);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    switch (event->response_type & 0x7f) {
      case XCB_KEY_PRESS:
        std::printf("key\n");
        std::fflush(stdout);
        break;
      default:
        break;
    }
    std::free(event);
  }
  xcb_disconnect(connection);
  return 0;
}
