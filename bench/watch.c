/* Starts one candidate and watches it from outside, as the operator sees it:
 * the time from process start until a window with the given title shows the
 * given colour, the CPU time the whole process tree spent until then, the
 * tree's total PSS a few seconds later, its idle CPU, and its PSS again after
 * reloads sent as Ctrl+R key presses.
 *
 *   watch --title T --colour RRGGBB [--settle S] [--idle S] [--reloads N]
 *         [--loads FILE] [--timeout S] [--trace] -- COMMAND ARGS...
 *
 * A reload counts as done when the window's title is set to T again, or,
 * with --loads, when FILE (written by serve) grows. --trace writes to
 * standard error when each process of the tree and the title first showed.
 *
 * Prints one line of key=value pairs. Exit status 0 when the window was
 * seen, 1 when not within the time limit, 2 on a usage error. Every process
 * of the tree is ended afterwards, by pid. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_PIDS 512

static double now_s(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void sleep_s(double s) {
  struct timespec t = {(time_t)s, (long)((s - (double)(time_t)s) * 1e9)};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

/* The tree: the started pid and its descendants, read from the kernel's
 * list of each task's children. */
static int add_tree(pid_t pid, pid_t* pids, int n) {
  if (n >= MAX_PIDS) return n;
  pids[n++] = pid;
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* tasks = opendir(path);
  if (!tasks) return n;
  struct dirent* task;
  while ((task = readdir(tasks))) {
    if (task->d_name[0] == '.') continue;
    char children_path[320];
    snprintf(children_path, sizeof children_path, "/proc/%d/task/%s/children", (int)pid,
             task->d_name);
    FILE* f = fopen(children_path, "r");
    if (!f) continue;
    int child;
    while (fscanf(f, "%d", &child) == 1) n = add_tree((pid_t)child, pids, n);
    fclose(f);
  }
  closedir(tasks);
  return n;
}

static FILE* open_proc(pid_t pid, const char* name) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, name);
  return fopen(path, "r");
}

/* CPU seconds of the tree, children that were waited for included. */
static double tree_cpu(pid_t root) {
  pid_t pids[MAX_PIDS];
  const int n = add_tree(root, pids, 0);
  const double tick = (double)sysconf(_SC_CLK_TCK);
  double total = 0;
  for (int i = 0; i < n; ++i) {
    char buf[2048];
    FILE* f = open_proc(pids[i], "stat");
    if (!f) continue;
    const size_t len = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[len] = 0;
    /* Fields after the command name, which may hold spaces and brackets. */
    const char* p = strrchr(buf, ')');
    if (!p) continue;
    unsigned long utime, stime;
    long cutime, cstime;
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu %ld %ld", &utime, &stime,
               &cutime, &cstime) == 4)
      total += (double)(utime + stime + (unsigned long)cutime + (unsigned long)cstime) / tick;
  }
  return total;
}

/* Total PSS of the tree in MB (1e6 bytes). */
static double tree_pss(pid_t root, int* count) {
  pid_t pids[MAX_PIDS];
  const int n = add_tree(root, pids, 0);
  double kb = 0;
  for (int i = 0; i < n; ++i) {
    char line[256];
    FILE* f = open_proc(pids[i], "smaps_rollup");
    if (!f) continue;
    while (fgets(line, sizeof line, f)) {
      unsigned long v;
      if (sscanf(line, "Pss: %lu kB", &v) == 1) kb += (double)v;
    }
    fclose(f);
  }
  if (count) *count = n;
  return kb * 1024 / 1e6;
}

/* With --trace: when each process of the tree first showed, by name. */
static pid_t traced[MAX_PIDS];
static int n_traced;

static void trace_tree(pid_t root, double since) {
  pid_t pids[MAX_PIDS];
  const int n = add_tree(root, pids, 0);
  for (int i = 0; i < n; ++i) {
    int known = 0;
    for (int k = 0; k < n_traced && !known; ++k) known = traced[k] == pids[i];
    if (known || n_traced >= MAX_PIDS) continue;
    traced[n_traced++] = pids[i];
    char name[64] = "?";
    FILE* f = open_proc(pids[i], "comm");
    if (f) {
      if (fgets(name, sizeof name, f)) name[strcspn(name, "\n")] = 0;
      fclose(f);
    }
    fprintf(stderr, "trace %7.1f ms  process %s\n", since * 1e3, name);
  }
}

static char* window_title(Display* d, Window w) {
  static Atom net_wm_name, utf8;
  if (!net_wm_name) {
    net_wm_name = XInternAtom(d, "_NET_WM_NAME", False);
    utf8 = XInternAtom(d, "UTF8_STRING", False);
  }
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = NULL;
  if (XGetWindowProperty(d, w, net_wm_name, 0, 1024, False, utf8, &type, &format, &items, &after,
                         &data) == Success &&
      data)
    return (char*)data;
  if (data) XFree(data);
  char* name = NULL;
  if (XFetchName(d, w, &name) && name) return name;
  return NULL;
}

static Window find_titled(Display* d, const char* title) {
  Window root_return, parent, *children = NULL;
  unsigned int n = 0;
  Window found = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root_return, &parent, &children, &n)) return 0;
  for (unsigned int i = n; i-- > 0 && !found;) {
    /* Toolkits keep hidden helper windows with the same title. */
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    char* t = window_title(d, children[i]);
    if (t && strcmp(t, title) == 0) found = children[i];
    if (t) XFree(t);
  }
  if (children) XFree(children);
  return found;
}

static int near(unsigned long pixel, unsigned long want) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = (int)((pixel >> shift) & 0xff), b = (int)((want >> shift) & 0xff);
    if (abs(a - b) > 6) return 0;
  }
  return 1;
}

/* Both lower corners of the window, a little inside, hold the colour: the
 * page has been painted, not just the window mapped. */
static int shows_colour(Display* d, Window w, unsigned long colour) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 64 || a.height < 64)
    return 0;
  const int xs[2] = {24, a.width - 24};
  for (int i = 0; i < 2; ++i) {
    XImage* img = XGetImage(d, w, xs[i], a.height - 24, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0;
    const unsigned long p = XGetPixel(img, 0, 0) & 0xffffff;
    XDestroyImage(img);
    if (!near(p, colour)) return 0;
  }
  return 1;
}

static int ignore_x_error(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

static void end_tree(pid_t root) {
  pid_t pids[MAX_PIDS];
  const int n = add_tree(root, pids, 0);
  kill(root, SIGTERM);
  const double limit = now_s() + 3;
  int status;
  while (now_s() < limit && waitpid(root, &status, WNOHANG) == 0) sleep_s(0.02);
  for (int i = 0; i < n; ++i) kill(pids[i], SIGKILL);
  waitpid(root, &status, 0);
}

/* Sends Ctrl+R and waits until the window's title is set again to the page's
 * title: the page was loaded again and ran its script. (A browser may set the
 * same title again without changing it in between.) */
static long file_size(const char* path) {
  FILE* f = path ? fopen(path, "r") : NULL;
  if (!f) return -1;
  fseek(f, 0, SEEK_END);
  const long size = ftell(f);
  fclose(f);
  return size;
}

static int reload_once(Display* d, Window w, const char* title, const char* loads, double limit_s) {
  const long loads_before = file_size(loads);
  const Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L), r = XKeysymToKeycode(d, XK_r);
  XTestFakeKeyEvent(d, ctrl, True, 0);
  XTestFakeKeyEvent(d, r, True, 0);
  XTestFakeKeyEvent(d, r, False, 0);
  XTestFakeKeyEvent(d, ctrl, False, 0);
  XFlush(d);
  const double limit = now_s() + limit_s;
  while (now_s() < limit) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type != PropertyNotify || e.xproperty.atom != net_wm_name) continue;
      char* t = window_title(d, w);
      const int same = t && strcmp(t, title) == 0;
      if (t) XFree(t);
      if (same) return 1;
    }
    if (loads && file_size(loads) > loads_before) return 1;
    sleep_s(0.002);
  }
  return 0;
}

int main(int argc, char** argv) {
  const char *title = NULL, *loads = NULL;
  unsigned long colour = 0;
  double settle = 3, idle = 5, timeout = 30;
  int reloads = 0, trace = 0, i = 1;
  for (; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      ++i;
      break;
    }
    if (strcmp(argv[i], "--trace") == 0) {
      trace = 1;
      continue;
    }
    if (i + 1 >= argc) return 2;
    if (strcmp(argv[i], "--title") == 0)
      title = argv[++i];
    else if (strcmp(argv[i], "--colour") == 0)
      colour = strtoul(argv[++i], NULL, 16);
    else if (strcmp(argv[i], "--settle") == 0)
      settle = atof(argv[++i]);
    else if (strcmp(argv[i], "--idle") == 0)
      idle = atof(argv[++i]);
    else if (strcmp(argv[i], "--reloads") == 0)
      reloads = atoi(argv[++i]);
    else if (strcmp(argv[i], "--loads") == 0)
      loads = argv[++i];
    else if (strcmp(argv[i], "--timeout") == 0)
      timeout = atof(argv[++i]);
    else
      return 2;
  }
  if (!title || i >= argc) {
    fprintf(stderr, "usage: watch --title T --colour RRGGBB [options] -- COMMAND ARGS...\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "watch: no display\n");
    return 2;
  }
  XSetErrorHandler(ignore_x_error);

  const double start = now_s();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[i], argv + i);
    _exit(127);
  }
  Window w = 0;
  double seen = -1;
  while (now_s() - start < timeout) {
    if (waitpid(pid, NULL, WNOHANG) == pid) {
      fprintf(stderr, "watch: %s ended before its window showed\n", argv[i]);
      return 1;
    }
    if (trace) trace_tree(pid, now_s() - start);
    if (!w) {
      w = find_titled(d, title);
      if (w && trace) fprintf(stderr, "trace %7.1f ms  title\n", (now_s() - start) * 1e3);
    }
    if (w && shows_colour(d, w, colour)) {
      seen = now_s() - start;
      break;
    }
    /* A title seen on a window that later changes again: look afresh. */
    if (w) {
      char* t = window_title(d, w);
      if (!t || strcmp(t, title) != 0) w = 0;
      if (t) XFree(t);
    }
    sleep_s(0.002);
  }
  if (seen < 0) {
    end_tree(pid);
    printf("seen_ms=none\n");
    return 1;
  }
  const double cpu = tree_cpu(pid);
  printf("seen_ms=%.1f cpu_ms=%.0f", seen * 1e3, cpu * 1e3);
  fflush(stdout);

  sleep_s(settle);
  int processes = 0;
  const double pss = tree_pss(pid, &processes);
  const double cpu0 = tree_cpu(pid), t0 = now_s();
  sleep_s(idle);
  const double idle_pct = (tree_cpu(pid) - cpu0) / (now_s() - t0) * 100;
  printf(" pss_mb=%.1f processes=%d idle_cpu_pct=%.2f", pss, processes, idle_pct);

  if (reloads > 0) {
    XSelectInput(d, w, PropertyChangeMask);
    int done = 0;
    /* A candidate that does not reload on Ctrl+R is given up on early. */
    for (int k = 0, missed = 0; k < reloads && missed < 3; ++k) {
      const int ok = reload_once(d, w, title, loads, 2);
      done += ok;
      missed = ok ? 0 : missed + 1;
      sleep_s(0.02);
    }
    sleep_s(settle);
    printf(" reloads=%d pss_reloaded_mb=%.1f", done, tree_pss(pid, NULL));
  }
  printf("\n");
  end_tree(pid);
  XCloseDisplay(d);
  return 0;
}
