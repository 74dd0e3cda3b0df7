#include "ShownWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace testsupport {
namespace {

// The lowest bit of a channel's mask and its width, to read that channel.
int Shift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

uint8_t Channel(unsigned long pixel, unsigned long mask) {
  const unsigned long value = (pixel & mask) >> Shift(mask);
  const unsigned long max = mask >> Shift(mask);
  return static_cast<uint8_t>(max ? value * 255 / max : 0);
}

// The process that made the window, as the window says (0 when it does
// not say).
unsigned long WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data && format == 32 && items == 1)
    pid = *reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return pid;
}

// Calls fn(display, window) on the mapped top-level window of the given
// size that this process made (tests beside it may show windows of the same
// size on the display); false when there is no display or no such window.
template <typename Fn>
bool WithShownWindow(int width, int height, Fn fn) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // Requests of other connections (the program's swap) that reached the
  // server before this one are done by the time it answers.
  XSync(display, False);
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(display, root, &root, &parent, &children, &count);
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable || a.width != width ||
        a.height != height || WindowPid(display, children[i]) != static_cast<unsigned long>(getpid()))
      continue;
    // The server keeps what the window shows while other windows (of tests
    // beside this one) cover it, and gives that back; drawn from now on.
    if (a.backing_store != Always) {
      XSetWindowAttributes keep = {};
      keep.backing_store = Always;
      XChangeWindowAttributes(display, children[i], CWBackingStore, &keep);
    }
    fn(display, children[i]);
    found = true;
  }
  if (children) XFree(children);
  XSync(display, False);
  XCloseDisplay(display);
  return found;
}

}  // namespace

std::vector<uint8_t> ShownWindowPicture(int width, int height) {
  std::vector<uint8_t> rgba;
  WithShownWindow(width, height, [&](Display* display, Window window) {
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x, out += 4) {
        const unsigned long pixel = XGetPixel(image, x, y);
        out[0] = Channel(pixel, image->red_mask);
        out[1] = Channel(pixel, image->green_mask);
        out[2] = Channel(pixel, image->blue_mask);
        out[3] = 255;
      }
    }
    XDestroyImage(image);
  });
  return rgba;
}

bool SpoilShownWindow(int width, int height) {
  return WithShownWindow(width, height, [&](Display* display, Window window) {
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(display, gc);
    // With no background the clear leaves the black, and sends the expose.
    XClearArea(display, window, 0, 0, 0, 0, True);
  });
}

bool ResizeShownWindow(int width, int height, int newWidth, int newHeight) {
  return WithShownWindow(width, height, [&](Display* display, Window window) {
    XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(newWidth), static_cast<unsigned>(newHeight));
  });
}

bool PressShownWindow(int width, int height, int x, int y, bool down) {
  return WithShownWindow(width, height, [&](Display* display, Window window) {
    Window root = DefaultRootWindow(display), child = 0;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child);
    // The pointer's move, then its button, at the point.
    const auto send = [&](auto& pointer, int type, long mask) {
      pointer.type = type;
      pointer.display = display;
      pointer.window = window;
      pointer.root = root;
      pointer.x = x;
      pointer.y = y;
      pointer.x_root = rootX;
      pointer.y_root = rootY;
      pointer.state = down ? 0 : Button1Mask;
      pointer.same_screen = True;
      XSendEvent(display, window, True, mask, reinterpret_cast<XEvent*>(&pointer));
    };
    XEvent motion = {}, button = {};
    send(motion.xmotion, MotionNotify, PointerMotionMask);
    button.xbutton.button = Button1;
    send(button.xbutton, down ? ButtonPress : ButtonRelease, down ? ButtonPressMask : ButtonReleaseMask);
  });
}

void ShownScreenSize(int& width, int& height) {
  width = height = 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  width = DisplayWidth(display, DefaultScreen(display));
  height = DisplayHeight(display, DefaultScreen(display));
  XCloseDisplay(display);
}

}  // namespace testsupport
