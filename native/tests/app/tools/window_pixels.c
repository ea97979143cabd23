/* Prints the colours of a window at the points given, one "rrggbb" a line,
 * as the X server holds them: what the operator sees. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s WINDOW-ID X,Y...\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "cannot open display\n");
    return 1;
  }
  const Window window = (Window)strtoul(argv[1], NULL, 0);
  for (int i = 2; i < argc; ++i) {
    int x = 0, y = 0;
    if (sscanf(argv[i], "%d,%d", &x, &y) != 2) {
      fprintf(stderr, "not a point: %s\n", argv[i]);
      return 2;
    }
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
      fprintf(stderr, "cannot read %d,%d\n", x, y);
      return 1;
    }
    printf("%06lx\n", XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return 0;
}
