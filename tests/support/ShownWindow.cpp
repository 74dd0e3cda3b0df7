#include "ShownWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

}  // namespace

std::vector<uint8_t> ShownWindowPicture(int width, int height) {
  std::vector<uint8_t> rgba;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return rgba;
  // Requests of other connections (the program's swap) that reached the
  // server before this one are done by the time it answers.
  XSync(display, False);
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(display, root, &root, &parent, &children, &count);
  for (unsigned int i = 0; i < count && rgba.empty(); ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable || a.width != width ||
        a.height != height)
      continue;
    XImage* image = XGetImage(display, children[i], 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) continue;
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
  }
  if (children) XFree(children);
  XCloseDisplay(display);
  return rgba;
}

bool SpoilShownWindow(int width, int height) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(display, root, &root, &parent, &children, &count);
  bool spoiled = false;
  for (unsigned int i = 0; i < count && !spoiled; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable || a.width != width ||
        a.height != height)
      continue;
    GC gc = XCreateGC(display, children[i], 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    XFillRectangle(display, children[i], gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(display, gc);
    // With no background the clear leaves the black, and sends the expose.
    XClearArea(display, children[i], 0, 0, 0, 0, True);
    spoiled = true;
  }
  if (children) XFree(children);
  XSync(display, False);
  XCloseDisplay(display);
  return spoiled;
}

}  // namespace testsupport
