#pragma once
// Frame-animated sprites cut from one picture (a grid of equal cells, the
// first n in reading order being the frames), drawn at screen points or at
// world points of a map; rising texts of sprite frames and digits (the
// battle's numbers over armies); and a plain list of sprites by id.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MyPos.h"
#include "ui/GeoHelpers.h"

class IGameMapObj;
class IImageObj;

class CMySprite {
 public:
  CMySprite();
  virtual ~CMySprite();
  CMySprite(const CMySprite&) = delete;
  CMySprite& operator=(const CMySprite&) = delete;

  // Each Init returns whether the sprite has a picture; zero rows or
  // columns fail. A picture the sprite loads itself is its own; one handed
  // in stays the caller's.
  // Frame 0 of a section of an animation file of the bundle.
  bool Init(IGameMapObj* map, const char* aniFile, const char* section, int rows, int columns, int frames);
  // A picture file of the bundle.
  bool Init(const char* file, int rows, int columns, int frames);
  bool Init(IGameMapObj* map, IImageObj* image, int rows, int columns, int frames);

  bool CalSize(std::vector<tagRECT>& frames, int rows, int columns, int count);
  // Frames a second; 0 or less is ignored.
  void SetFrameRate(int fps);
  // Advance by time (one frame at most per call) and draw the current
  // frame. True when the frames wrapped; with stopAtEnd the wrap draws
  // nothing.
  bool Play(tagPOINT* point, CMySize* size, bool stopAtEnd);
  bool Play(int first, int count, tagPOINT* point, CMySize* size, bool stopAtEnd, bool convert);
  // False for a frame the sprite does not have.
  bool Draw(int frame, tagPOINT* point, CMySize* size, bool convert);
  bool Draw(int frame, tagPOINT* point, CMySize* size) { return Draw(frame, point, size, true); }
  // A world point of the map to the screen, in place; unchanged without a map.
  void World2Screen(tagPOINT* point);
  bool GetFrameRect(int frame, tagRECT* rect) const;

  int GetImgWidth() const;
  int GetImgHeight() const;
  int GetSpriteWidth() const { return m_frameWidth; }
  int GetSpriteHeight() const { return m_frameHeight; }
  int GetFrames() const { return m_frameCount; }
  int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
  int GetCurrentFrame() const { return m_current; }
  // Starts playing again from a frame, its time counted from now.
  void SetCurrentFrame(int frame);
  IImageObj* GetImageObj() const { return m_image; }
  int GetSpriteId() const { return m_id; }
  void SetSpriteId(int id) { m_id = id; }

 private:
  // Advances the play clock; true when a frame change is due.
  bool Tick();
  bool Cut(int rows, int columns, int frames);

  std::vector<tagRECT> m_frames;  // right and bottom inclusive
  IImageObj* m_image = nullptr;
  std::unique_ptr<IImageObj> m_ownImage;
  IGameMapObj* m_map = nullptr;
  float m_interval = 1000.0f / 30.0f;  // ms
  uint32_t m_lastTick;
  int32_t m_elapsed = 0;
  int32_t m_current = 0;
  int32_t m_frameCount = 0;
  int32_t m_frameWidth = 0;
  int32_t m_frameHeight = 0;
  int32_t m_rows = 0;
  int32_t m_columns = 0;
  int32_t m_id = -1;
};

struct sprite_attribute {
  int32_t listIndex = 0;
  int32_t id = 0;
  CMySprite* body = nullptr;
  CMySprite* digits = nullptr;
  std::vector<int32_t> frameList;  // -1: the number here
  std::vector<int32_t> numberDigits;
  bool flag1 = false;
  bool flag2 = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t x2 = 0;
  int32_t x3 = 0;
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
  int32_t duration = 0;  // ms
  uint32_t lastTick = 0;
  int32_t elapsed = 0;
  int32_t state = 0;  // 0 none, 1 added, 2 running, 3 finished
};

// Short-lived rising texts made of sprite frames and digits.
class CSpriteEffect {
 public:
  CSpriteEffect() = default;
  virtual ~CSpriteEffect() = default;

  // -1 when the id is taken; the entry count (nothing added) without a
  // body sprite; else the new entry count.
  int AddSpriteEffect(CMySprite* body, CMySprite* digits, const std::vector<int>& frameList, int number, int id,
                      bool flag1, bool flag2, int durationMs);
  bool MoveTo(int id, int x, int y, int, int);
  // Each frame: advances, rises and draws every running entry.
  void Process();
  bool IsFinish() const;
  void DeleteAll() { m_list.clear(); }
  int GetCount() const { return static_cast<int>(m_list.size()); }
  const std::vector<sprite_attribute>& GetEntries() const { return m_list; }

 private:
  void DrawEntry(const sprite_attribute& entry);

  std::vector<int> m_unused;
  std::vector<sprite_attribute> m_list;
  int32_t m_dtCount = 0;  // time gathered towards the next one-pixel rise
};

// Sprites looked up by id; not owned.
class CSpriteManage {
 public:
  virtual ~CSpriteManage() = default;
  int AddSprite(CMySprite* sprite);
  CMySprite* GetSpriteViaID(int id) const;
  int GetCount() const { return static_cast<int>(m_sprites.size()); }

 private:
  std::vector<CMySprite*> m_sprites;
};
