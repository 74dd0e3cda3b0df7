/*
 * Cuts a picture into equal cells, plays them as frames, and builds rising texts out of such
 * sprites. Each Init that passes its checks ends in Cut, which lays out the rectangles that Draw
 * looks up; Play moves the current frame on by the clock and hands it to Draw. CSpriteEffect
 * borrows its sprites, so they must outlive its entries; Process ages, lifts and draws the
 * entries, and finished ones stay in the list until DeleteAll. CSpriteManage searches a list of
 * borrowed sprites by id.
 */
#include "ui/MySprite.h"

#include "core/GameMapObj.h"
#include "core/ImageObj.h"
#include "engine/BaseFunc.h"
#include "platform/CIniFile.h"
#include "platform/Paths.h"
#include "ui/MyFile.h"

namespace {

constexpr int kRisePeriodMs = 30;

std::string InBundle(const char* file) { return platform::BundleDir() + "/" + file; }

}  // namespace

CMySprite::CMySprite() : m_lastTick(TimeGetTime()) {}

CMySprite::~CMySprite() = default;

bool CMySprite::Cut(int rows, int columns, int frames) {
  m_frameCount = frames;
  // The rectangles are laid out even without a picture, so there can be frames although the result
  // is false.
  CalSize(m_frames, rows, columns, frames);
  return m_image != nullptr;
}

bool CMySprite::Init(IGameMapObj* map, const char* aniFile, const char* section, int rows, int columns, int frames) {
  if (rows <= 0 || columns <= 0 || !aniFile || !section) return false;
  m_map = map;
  const std::string path = InBundle(aniFile);
  {
    // The inner scope closes this stream before the file is read again below.
    CMyFile file;
    if (!file.IsFileExist(path.c_str())) return false;
  }
  CIniFile ini;
  if (!ini.ReadFile(path)) return false;
  std::unique_ptr<IAniObj> ani(CreateAniObject(aniFile, section));
  // If the animation cannot be made the sprite is left without a picture, and Cut returns false.
  m_ownImage.reset(ani ? ani->GetImageObj(0) : nullptr);
  m_image = m_ownImage.get();
  return Cut(rows, columns, frames);
}

bool CMySprite::Init(const char* file, int rows, int columns, int frames) {
  if (rows <= 0 || columns <= 0 || !file) return false;
  {
    CMyFile probe;
    if (!probe.IsFileExist(InBundle(file).c_str())) return false;
  }
  m_ownImage.reset(CreateImgObject(file));
  m_image = m_ownImage.get();
  return Cut(rows, columns, frames);
}

bool CMySprite::Init(IGameMapObj* map, IImageObj* image, int rows, int columns, int frames) {
  if (rows <= 0 || columns <= 0) return false;
  m_map = map;
  // A null image keeps the present picture and only cuts it anew.
  if (image) {
    m_ownImage.reset();
    m_image = image;
  }
  return Cut(rows, columns, frames);
}

// A 256 x 128 picture in 2 rows and 4 columns has cells of 64 x 64; frame 5 falls in row 1, column
// 1 and gets {64, 64, 127, 127}. Pixels left over by the division belong to no frame. The
// rectangles go to the given vector, but the grid and cell size of the sprite itself are
// overwritten too.
bool CMySprite::CalSize(std::vector<tagRECT>& frames, int rows, int columns, int count) {
  m_rows = rows;
  m_columns = columns;
  const int w = GetImgWidth();
  const int h = GetImgHeight();
  m_frameWidth = columns > 0 ? w / columns : 0;
  m_frameHeight = rows > 0 ? h / rows : 0;
  frames.clear();
  int column = 0, row = 0;
  for (int i = 0; i < count; ++i) {
    if (column > columns - 1) {
      ++row;
      column = 0;
    }
    const int left = column * m_frameWidth;
    const int top = row * m_frameHeight;
    frames.push_back({left, top, left + m_frameWidth - 1, top + m_frameHeight - 1});
    ++column;
  }
  return true;
}

void CMySprite::SetFrameRate(int fps) {
  // 25 frames a second make an interval of 40 ms.
  if (fps > 0) m_interval = static_cast<float>(1000.0 / fps);
}

bool CMySprite::Tick() {
  const uint32_t now = TimeGetTime();
  // The unsigned difference stays right when the 32-bit tick counter wraps round to zero.
  m_elapsed += static_cast<int32_t>(now - m_lastTick);
  m_lastTick = now;
  if (static_cast<float>(static_cast<uint32_t>(m_elapsed)) <= m_interval) return false;
  // One frame per call; the rest of the time is dropped.
  m_elapsed = 0;
  return true;
}

bool CMySprite::Play(tagPOINT* point, CMySize* size, bool stopAtEnd) {
  bool wrapped = false;
  // The frame moves on only when Tick says so; otherwise the current one is drawn again.
  if (Tick() && ++m_current >= m_frameCount) {
    m_current = 0;
    if (stopAtEnd) return true;
    wrapped = true;
  }
  Draw(m_current, point, size, true);
  return wrapped;
}

bool CMySprite::Play(int first, int count, tagPOINT* point, CMySize* size, bool stopAtEnd, bool convert) {
  const bool due = Tick();
  if (m_current < first) m_current = first;
  bool wrapped = false;
  // The range runs from first to first + count - 1: with first 4 and count 3 the frames go 4, 5, 6
  // and back to 4. A frame beyond the range returns to first at the next change.
  if (due && ++m_current >= first + count) {
    m_current = first;
    if (stopAtEnd) return true;
    wrapped = true;
  }
  if (m_frames.empty()) return false;
  Draw(m_current, point, size, convert);
  return wrapped;
}

void CMySprite::SetCurrentFrame(int frame) {
  m_current = frame;
  m_elapsed = 0;
  m_lastTick = TimeGetTime();
}

bool CMySprite::Draw(int frame, tagPOINT* point, CMySize* size, bool convert) {
  if (frame < 0 || frame >= GetFrameCount() || !point) return false;
  // The caller's point is converted in place. Passing the same point again with convert set would
  // convert it twice, so it needs its world position back before each call.
  if (convert) World2Screen(point);
  // A valid frame counts as drawn even when there is no picture to show.
  if (!m_image) return true;
  // A copy, so the call below gets no pointer into m_frames.
  tagRECT rect = m_frames[static_cast<size_t>(frame)];
  const unsigned w = static_cast<unsigned>(size ? size->width : m_frameWidth);
  const unsigned h = static_cast<unsigned>(size ? size->height : m_frameHeight);
  m_image->ShowEx(point->x, point->y, &rect, w, h, 0, 0, 0);
  return true;
}

void CMySprite::World2Screen(tagPOINT* point) {
  if (!m_map || !point) return;
  int sx = 0, sy = 0;
  m_map->World2d2Screen(point->x, point->y, &sx, &sy);
  point->x = sx;
  point->y = sy;
}

bool CMySprite::GetFrameRect(int frame, tagRECT* rect) const {
  if (!rect || frame < 0 || frame >= GetFrameCount()) return false;
  *rect = m_frames[static_cast<size_t>(frame)];
  return true;
}

int CMySprite::GetImgWidth() const { return m_image ? m_image->GetWidth() : -1; }

int CMySprite::GetImgHeight() const { return m_image ? m_image->GetHeight() : -1; }

// ---------------------------------------------------------------------------

int CSpriteEffect::AddSpriteEffect(CMySprite* body, CMySprite* digits, const std::vector<int>& frameList, int number,
                                   int id, bool flag1, bool flag2, int durationMs) {
  // Tested before the body, so a taken id gives -1 even without a body sprite.
  for (const sprite_attribute& entry : m_list) {
    if (entry.id == id) return -1;
  }
  if (!body) return GetCount();
  sprite_attribute entry;
  entry.listIndex = GetCount();
  entry.id = id;
  entry.body = body;
  entry.digits = digits;
  entry.frameList.assign(frameList.begin(), frameList.end());
  std::vector<int> split;
  NumberSplit(number, split);
  entry.numberDigits.assign(split.begin(), split.end());
  entry.flag1 = flag1;
  entry.flag2 = flag2;
  entry.duration = durationMs;
  entry.lastTick = TimeGetTime();
  entry.elapsed = 0;
  entry.state = 1;
  m_list.push_back(entry);
  return GetCount();
}

bool CSpriteEffect::MoveTo(int id, int x, int y, int, int) {
  for (sprite_attribute& entry : m_list) {
    if (entry.id != id) continue;
    entry.x = x;
    entry.y = y;
    entry.x2 = x + 100;
    entry.x3 = x;
    return true;
  }
  return false;
}

void CSpriteEffect::Process() {
  const uint32_t now = TimeGetTime();
  for (sprite_attribute& entry : m_list) {
    // Finished entries are passed over, neither aged nor drawn.
    if (entry.state == 0 || entry.state == 3) continue;
    const int32_t dt = static_cast<int32_t>(now - entry.lastTick);
    entry.lastTick = now;
    entry.elapsed += dt;
    // The duration itself still draws; only a longer age ends the entry, and that call no longer
    // draws it.
    if (entry.elapsed > entry.duration) {
      entry.state = 3;
      continue;
    }
    entry.state = 2;
    m_dtCount += dt;
    // With a single entry and calls 16 ms apart, the count goes 16, 32 and the entry rises on
    // every second call. The excess over the period is dropped.
    if (m_dtCount > kRisePeriodMs) {
      entry.y -= 1;
      m_dtCount = 0;
    }
    DrawEntry(entry);
  }
}

void CSpriteEffect::DrawEntry(const sprite_attribute& entry) {
  CMySprite* body = entry.body;
  // Digits are drawn at the body's cell size too, so they are scaled to it and the text keeps an
  // even step.
  CMySize size;
  size.width = body->GetSpriteWidth();
  size.height = body->GetSpriteHeight();
  int x = entry.x;
  // The entry's points are screen points: nothing is converted.
  for (int32_t f : entry.frameList) {
    // With x 100, a width of 20, the frame list {3, -1} and the digits {1, 2}, frame 3 is drawn at
    // 100, digit 1 at 120 and digit 2 at 140. Without a digit sprite the places stay blank but
    // still take up their width.
    if (f == -1) {
      for (int32_t d : entry.numberDigits) {
        tagPOINT p = {x, entry.y};
        if (entry.digits) entry.digits->Draw(d, &p, &size, false);
        x += size.width;
      }
    } else {
      tagPOINT p = {x, entry.y};
      body->Draw(f, &p, &size, false);
      x += size.width;
    }
  }
}

// An empty list counts as finished; an entry not yet processed does not.
bool CSpriteEffect::IsFinish() const {
  for (const sprite_attribute& entry : m_list) {
    if (entry.state != 3) return false;
  }
  return true;
}

int CSpriteManage::AddSprite(CMySprite* sprite) {
  if (sprite) m_sprites.push_back(sprite);
  return GetCount();
}

// The first match wins when ids repeat. Sprites start with the id -1, so asking for -1 finds the
// first one whose id was never set.
CMySprite* CSpriteManage::GetSpriteViaID(int id) const {
  for (CMySprite* sprite : m_sprites) {
    if (sprite->GetSpriteId() == id) return sprite;
  }
  return nullptr;
}
