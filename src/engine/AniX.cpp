/*
 * Builds an animation from the entries of one .ani section and draws its frames by number.
 * AniCreate makes the object, Create fetches the entries from CAniFileMgr and loads one picture
 * for each, and the drawing methods pass the call on to the picture that Wrap selects. The object
 * owns its pictures until Destroy releases them.
 */
#include "engine/AniX.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/BaseFunc.h"
#include "engine/MyBitmapX.h"
#include "engine/SoftCheck.h"

CAni* AniCreate(const char* file, const char* section) {
  auto ani = std::make_unique<CAniX>();
  // On failure the unique_ptr deletes the half-made animation; on success the caller takes it over
  // and ends it with Release.
  if (file && section && !ani->Create(file, section)) return nullptr;
  return ani.release();
}

CAniX::~CAniX() { Destroy(); }

void CAniX::Destroy() {
  for (IMyBitmap* frame : m_frames) frame->Release();
  m_frames.clear();
}

int CAniX::Release() {
  // There is no reference count: the first Release ends the object.
  delete this;
  return 0;
}

bool CAniX::Create(const char* file, const char* section) {
  const AniIndexInfo* info = CAniFileMgr::Instance().GetAniIndexInfo(file, section);
  if (!info) {
    LogMsg("AniIndexInfo Not Found %s", section ? section : "");
    return false;
  }
  return Create(info);
}

bool CAniX::Create(const AniIndexInfo* pInfo) {
  if (IF_NOT(pInfo)) return false;
  const int nFrameAmount = static_cast<int>(pInfo->frames.size());
  if (IF_NOT(nFrameAmount <= kMaxAniFrames)) return false;
  // Runs after the checks, so a null or oversized section leaves the present frames alone.
  Destroy();
  for (const std::string& entry : pInfo->frames) {
    std::string name = entry;
    std::string mask;
    int x = -1, y = -1, w = -1, h = -1;
    const size_t comma = entry.find(',');
    if (comma != std::string::npos) {
      char maskToken[kMaxAniEntry + 1] = {};
      // "hero,0,32,64,64,mask" reads 5 items: picture "hero", the rectangle 0,32,64,64 and the
      // mask "mask". The 255 limit leaves room for the terminator in maskToken.
      const int read = std::sscanf(entry.c_str() + comma, ",%d,%d,%d,%d,%255s", &x, &y, &w, &h, maskToken);
      if (read >= 4) {
        name.resize(comma);
        if (read == 5) mask = maskToken;
      } else {
        // With fewer than four numbers the whole entry, comma included, stays the picture name,
        // and a width already read is dropped.
        w = h = -1;
      }
    }
    auto picture = std::make_unique<CMyBitmapX>();
    if (!picture->Load(name.c_str(), x, y, w, h, false, mask.c_str())) {
      LogMsg("Error: %s load failed in CAniX::Create().", entry.c_str());
      // Releases the frames loaded so far, which keeps the build all or nothing.
      Destroy();
      return false;
    }
    m_frames.push_back(picture.release());
  }
  return true;
}

int CAniX::Wrap(int frame) const {
  const int count = static_cast<int>(m_frames.size());
  // Needs at least one frame, or this divides by zero; callers test for empty first. With 8
  // frames, 17 gives 1, and -1 stays -1 here and becomes 7 below.
  const int i = frame % count;
  return i < 0 ? i + count : i;
}

bool CAniX::Show(int frame, int x, int y, uint8_t alpha, int blendMode) {
  if (m_frames.empty()) return false;
  const int i = Wrap(frame);
  m_frames[i]->Show(x, y, alpha, blendMode);
  // Compares the wrapped index: of 4 frames, number 7 shows index 3 and returns true.
  return i + 1 >= static_cast<int>(m_frames.size());
}

bool CAniX::ShowEx(int frame, int x, int y, const K5_RECT* source, int width, int height, uint8_t alpha,
                   int blendMode) {
  if (m_frames.empty()) return false;
  const int i = Wrap(frame);
  m_frames[i]->ShowEx(x, y, source, width, height, alpha, blendMode, 0);
  return i + 1 >= static_cast<int>(m_frames.size());
}

bool CAniX::ShowLinear(int frame, int x, int y, int width, int height, const K5_RECT* source, uint8_t alpha,
                       int rotation) {
  if (m_frames.empty()) return false;
  const int i = Wrap(frame);
  m_frames[i]->ShowLinear(x, y, width, height, source, alpha, rotation, 5, 6);
  return i + 1 >= static_cast<int>(m_frames.size());
}

bool CAniX::ShowOverlaid(int frame, int x, int y, int width, int height, IMyBitmap* overlay) {
  if (m_frames.empty()) return false;
  const int i = Wrap(frame);
  m_frames[i]->ShowOverlaid(x, y, width, height, overlay);
  return i + 1 >= static_cast<int>(m_frames.size());
}

IMyBitmap* CAniX::GetFrame(int frame) { return m_frames.empty() ? nullptr : m_frames[Wrap(frame)]; }

int CAniX::GetFrameAmount() { return static_cast<int>(m_frames.size()); }

int CAniX::GetSize() {
  int total = 0;
  for (IMyBitmap* frame : m_frames) total += frame->GetSize();
  return total;
}

K5_SIZE CAniX::GetSize(int frame) {
  if (m_frames.empty()) return {0, 0};
  IMyBitmap* picture = m_frames[Wrap(frame)];
  return {picture->GetWidth(), picture->GetHeight()};
}
