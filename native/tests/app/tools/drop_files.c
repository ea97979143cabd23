/* Drops files on a window as another program's drag would, by the X drag
 * and drop protocol (XDND): offers their addresses as text/uri-list, moves
 * over the window's middle, drops, and serves the list when asked. Exits 0
 * once the window has finished with the drop, 1 when it refused it. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static Display* display;
static Window source, target;

static Atom atom(const char* name) { return XInternAtom(display, name, False); }

static void send(const char* type, long l1, long l2, long l3, long l4) {
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = atom(type);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)source;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// The next client message of `type` to the source, serving requests for
// the list meanwhile; false after `seconds` without one.
static int await_message(const char* type, const char* list, XEvent* got, int seconds) {
  const time_t deadline = time(NULL) + seconds;
  while (time(NULL) < deadline) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) {
        XSelectionRequestEvent* request = &event.xselectionrequest;
        XEvent reply = {0};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request->requestor;
        reply.xselection.selection = request->selection;
        reply.xselection.target = request->target;
        reply.xselection.time = request->time;
        reply.xselection.property = None;
        if (request->target == atom("text/uri-list")) {
          XChangeProperty(display, request->requestor, request->property, request->target, 8,
                          PropModeReplace, (const unsigned char*)list, (int)strlen(list));
          reply.xselection.property = request->property;
        }
        XSendEvent(display, request->requestor, False, NoEventMask, &reply);
        XFlush(display);
      } else if (event.type == ClientMessage && event.xclient.message_type == atom(type)) {
        *got = event;
        return 1;
      }
    }
    struct timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, NULL);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s WINDOW-ID FILE-URI...\n", argv[0]);
    return 2;
  }
  display = XOpenDisplay(NULL);
  if (!display) return 2;
  target = (Window)strtoul(argv[1], NULL, 0);
  char list[8192] = "";
  for (int i = 2; i < argc; ++i) {
    strncat(list, argv[i], sizeof list - strlen(list) - 3);
    strcat(list, "\r\n");
  }
  source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, atom("XdndSelection"), source, CurrentTime);

  XWindowAttributes attributes;
  XGetWindowAttributes(display, target, &attributes);
  int x, y;
  Window child;
  XTranslateCoordinates(display, target, DefaultRootWindow(display), attributes.width / 2,
                        attributes.height / 2, &x, &y, &child);
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);

  send("XdndEnter", 5L << 24, (long)atom("text/uri-list"), 0, 0);
  // The window may take a while to read what is offered before it accepts.
  XEvent status;
  int accepted = 0;
  for (int move = 0; move < 50 && !accepted; ++move) {
    send("XdndPosition", 0, ((long)x << 16) | (y + move % 2), CurrentTime,
         (long)atom("XdndActionCopy"));
    if (!await_message("XdndStatus", list, &status, 5)) return 1;
    accepted = status.xclient.data.l[1] & 1;
    if (!accepted) {
      struct timespec pause = {0, 100 * 1000 * 1000};
      nanosleep(&pause, NULL);
    }
  }
  if (!accepted) {
    send("XdndLeave", 0, 0, 0, 0);
    return 1;
  }
  send("XdndDrop", 0, CurrentTime, 0, 0);
  XEvent finished;
  const int done = await_message("XdndFinished", list, &finished, 10);
  XCloseDisplay(display);
  return done ? 0 : 1;
}
