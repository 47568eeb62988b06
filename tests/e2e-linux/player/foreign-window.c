/* A plain top-level X window of another program for the --window-id tests: no children, a
   grey background, its id printed in hex on standard output once it is mapped. It lives
   until it is killed or `seconds` pass. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: foreign-window WIDTH HEIGHT SECONDS\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "foreign-window: no display\n");
    return 1;
  }
  const int s = DefaultScreen(d);
  Window w = XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, (unsigned)atoi(argv[1]),
                                 (unsigned)atoi(argv[2]), 0, 0, 0x808080);
  XStoreName(d, w, "foreign-window");
  XSelectInput(d, w, StructureNotifyMask);
  XMapWindow(d, w);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify) break;
  }
  printf("0x%lx\n", (unsigned long)w);
  fflush(stdout);
  const time_t end = time(NULL) + atoi(argv[3]);
  while (time(NULL) < end) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
    }
    usleep(50000);
  }
  XCloseDisplay(d);
  return 0;
}
