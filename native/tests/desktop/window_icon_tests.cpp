// Under an X server of its own (xvfb-run): windows that set no icon carry the
// embedded one in _NET_WM_ICON, which window managers and taskbars show.
#include <gtest/gtest.h>
// After GoogleTest: X11's macros (None, Bool) clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "accent.hpp"
#include "config.hpp"
#include "gtk_icon.hpp"

namespace {

struct XIcon {
  unsigned long width = 0;
  unsigned long height = 0;
  std::vector<unsigned long> argb;  // one pixel a long, as Xlib hands 32-bit data

  unsigned long at(double x, double y) const {
    return argb[static_cast<unsigned long>(y * height) * width +
                static_cast<unsigned long>(x * width)];
  }
};

struct XFreeDeleter {
  void operator()(unsigned char* data) const { XFree(data); }
};

// The icons of the window's X11 surface: width, height and the pixels of
// each, one after the other.
std::vector<XIcon> net_wm_icon(GtkWidget* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  GdkDisplay* display = gdk_surface_get_display(surface);
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* raw = nullptr;
  const int status =
      XGetWindowProperty(xdisplay, gdk_x11_surface_get_xid(surface),
                         gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_ICON"), 0,
                         1L << 24, False, XA_CARDINAL, &type, &format, &count, &after, &raw);
  const std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
  std::vector<XIcon> icons;
  if (status != Success || type != XA_CARDINAL || format != 32) {
    return icons;
  }
  const auto* longs = reinterpret_cast<const unsigned long*>(data.get());
  for (unsigned long i = 0; i + 2 <= count;) {
    XIcon icon{longs[i], longs[i + 1], {}};
    i += 2;
    if (icon.width * icon.height > count - i) {
      break;
    }
    icon.argb.assign(longs + i, longs + i + icon.width * icon.height);
    i += icon.width * icon.height;
    icons.push_back(std::move(icon));
  }
  return icons;
}

unsigned alpha(unsigned long argb) { return argb >> 24 & 0xFF; }

bool of_accent(unsigned long argb) {
  static const resources::Rgb accent = resources::parse_colour("#" ORVANE_PRODUCT_ACCENT);
  return resources::of_accent(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF, alpha(argb),
                              accent);
}

struct WindowDestroyer {
  void operator()(GtkWidget* window) const { gtk_window_destroy(GTK_WINDOW(window)); }
};

TEST(WindowIcon, WindowsThatSetNoIconCarryTheEmbeddedOne) {
  ASSERT_TRUE(gtk_init_check()) << "no display";
  ASSERT_TRUE(GDK_IS_X11_DISPLAY(gdk_display_get_default())) << "not an X11 display";
  const shell::Config config = orvane::build_config();
  shell::gtk::install_default_icon(config.info.identifier, config.icon_resource_path);

  // The main window and one that a page opens later: both take the default.
  for (int window_number = 1; window_number <= 2; ++window_number) {
    SCOPED_TRACE("window " + std::to_string(window_number));
    const std::unique_ptr<GtkWidget, WindowDestroyer> window(gtk_window_new());
    gtk_widget_realize(window.get());

    const std::vector<XIcon> icons = net_wm_icon(window.get());
    ASSERT_FALSE(icons.empty()) << "no _NET_WM_ICON";
    for (const XIcon& icon : icons) {
      SCOPED_TRACE(std::to_string(icon.width) + " px");
      EXPECT_EQ(icon.width, icon.height);
      EXPECT_EQ(alpha(icon.at(0, 0)), 0u) << "corner";
      // The symbol and its bar, in the product's accent.
      EXPECT_GT(std::ranges::count_if(icon.argb, of_accent), std::ssize(icon.argb) / 10)
          << "too little of the accent";
    }
  }
}

}  // namespace
