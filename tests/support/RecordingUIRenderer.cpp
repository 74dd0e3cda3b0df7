/*
 * Turns draw calls into lines of text in calls and computes text sizes by arithmetic instead of
 * from a font. Images share that list through a reference to their renderer, so image draws, clips
 * and texts stay in the order they were made. Drawing and measuring both go through Extent, so
 * they agree on a text's size, but they add to separate byte counters.
 */
#include "RecordingUIRenderer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace testsupport {

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // vsnprintf cuts a longer line to 1023 bytes and still ends it with a null.
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

class RecordingUIRenderer::Image : public IUIImage {
 public:
  Image(RecordingUIRenderer& owner, std::string name, std::vector<K5_SIZE> frames)
      : m_owner(owner), m_name(std::move(name)), m_frames(std::move(frames)) {}

  K5_SIZE GetSize(int frame) override { return m_frames.empty() ? K5_SIZE{0, 0} : m_frames[Wrap(frame)]; }
  void Show(int frame, int x, int y) override {
    m_owner.calls.push_back(Format("show %s f%d at %d,%d", m_name.c_str(), Wrap(frame), x, y));
  }
  void ShowEx(int frame, int x, int y, const K5_RECT& s, int width, int height) override {
    m_owner.calls.push_back(Format("showex %s f%d at %d,%d src %d,%d,%d,%d size %d,%d", m_name.c_str(), Wrap(frame),
                                   x, y, s.left, s.top, s.right, s.bottom, width, height));
  }

 private:
  int Wrap(int frame) const {
    const int n = static_cast<int>(m_frames.size());
    // The second modulo brings negative frames into range: with 3 frames, -1 gives 2 and 4 gives
    // 1. An image without frames uses 0, avoiding a division by zero.
    return n ? ((frame % n) + n) % n : 0;
  }
  RecordingUIRenderer& m_owner;
  std::string m_name;
  std::vector<K5_SIZE> m_frames;
};

RecordingUIRenderer::RecordingUIRenderer() { SetUIRenderer(this); }
RecordingUIRenderer::~RecordingUIRenderer() { SetUIRenderer(nullptr); }

void RecordingUIRenderer::AddImage(const std::string& name, std::vector<K5_SIZE> frames) {
  // Adding a name again destroys the earlier image, so pointers GetUIImage gave out for it become
  // invalid.
  m_images[name] = std::make_unique<Image>(*this, name, std::move(frames));
}

IUIImage* RecordingUIRenderer::GetUIImage(const char* section) {
  if (!section) return nullptr;
  auto it = m_images.find(section);
  return it == m_images.end() ? nullptr : it->second.get();
}

void RecordingUIRenderer::BeginClip(const K5_RECT& r) {
  calls.push_back(Format("clip %d,%d,%d,%d", r.left, r.top, r.right, r.bottom));
}

void RecordingUIRenderer::EndClip() { calls.push_back("endclip"); }

void RecordingUIRenderer::ShowLine(int x1, int y1, int x2, int y2, uint32_t) {
  calls.push_back(Format("line %d,%d-%d,%d", x1, y1, x2, y2));
}

void RecordingUIRenderer::ShowRect(int left, int top, int right, int bottom, uint32_t) {
  calls.push_back(Format("rect %d,%d,%d,%d", left, top, right, bottom));
}

void RecordingUIRenderer::ShowBlock(int left, int top, int right, int bottom, uint32_t argb) {
  calls.push_back(Format("block %d,%d,%d,%d colour %08X", left, top, right, bottom, argb));
}

K5_SIZE RecordingUIRenderer::ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size,
                                          bool, int, uint32_t, K5_POS) {
  // The mask drops alpha, so 0xFF102030 is recorded as 102030, whereas ShowBlock keeps all eight
  // digits.
  calls.push_back(Format("text '%s' at %d,%d colour %06X size %d face %s", text ? text : "", x, y, argb & 0xFFFFFF,
                         size, face && *face ? face : "-"));
  if (text) drawn += static_cast<long>(std::strlen(text));
  return Extent(text, size);
}

K5_SIZE RecordingUIRenderer::CalcuTextExtent(const char* text, const char*, int size) {
  if (text) measured += static_cast<long>(std::strlen(text));
  return Extent(text, size);
}

K5_SIZE RecordingUIRenderer::Extent(const char* text, int size) const {
  if (!text) return {0, 0};
  if (size <= 0) size = fontSize;
  int widest = 0, width = 0, lines = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '\n') {
      widest = std::max(widest, width);
      width = 0;
      ++lines;
    } else if (IsLead(*p) && p[1]) {
      // A lead byte that ends the text falls to the half-width case instead, since skipping a
      // second byte there would step over the terminator.
      width += size;
      ++p;
    } else {
      width += size / 2;
    }
  }
  widest = std::max(widest, width);
  // Each newline adds a line and a quarter of the size. For "abc", a newline and "d" at size 12,
  // the widths are 18 and 6 and the height is 15 + 12, giving 18 by 27.
  return {widest, lines * (size + size / 4) + size};
}

K5_RECT RecordingUIRenderer::CalcuTextInk(const char* text, const char* face, int size, bool) {
  if (text) measured += static_cast<long>(std::strlen(text));
  // An empty rectangle stands both for inks being off and for a text that is null, empty or only
  // spaces.
  if (!inks || !text || std::strspn(text, " ") == std::strlen(text)) return {0, 0, 0, 0};
  (void)face;
  const K5_SIZE extent = Extent(text, size);
  // The overhang widens the ink alone: "ab" at size 12 with overhang 2 has an extent of 12 but ink
  // up to 14.
  return {0, 0, extent.width + (std::strlen(text) > 1 ? overhang : 0), extent.height};
}

std::vector<std::string> RecordingUIRenderer::Take() {
  std::vector<std::string> taken;
  // The swap leaves calls empty, so the next Take returns only what was drawn since.
  taken.swap(calls);
  return taken;
}

}  // namespace testsupport
