/* Writes what a mapped window shows to standard output as a binary PPM
 * image (P6), read from the X server. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* Scales one colour channel to 0..255 whatever its width: for mask 0xF800 the shift is 11 and the
   mask ends as 0x1F, so a field of 16 gives 16 * 255 / 31 = 131. */
static int channel(unsigned long pixel, unsigned long mask) {
  /* Without a set bit the loop below would never end. */
  if (!mask) return 0;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return (int)(((pixel >> shift) & mask) * 255 / mask);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "cannot open display\n");
    return 1;
  }
  /* Base 0 takes the id in decimal or, with 0x, in hexadecimal. */
  Window window = (Window)strtoul(argv[1], NULL, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                            (unsigned)attributes.height, AllPlanes, ZPixmap);
  if (!image) {
    fprintf(stderr, "cannot read the window\n");
    return 1;
  }
  /* The P6 header; three bytes a pixel must follow, row by row. */
  printf("P6\n%d %d\n255\n", image->width, image->height);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      putchar(channel(pixel, image->red_mask));
      putchar(channel(pixel, image->green_mask));
      putchar(channel(pixel, image->blue_mask));
    }
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
