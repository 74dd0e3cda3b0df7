#pragma once
// CAniX: the frame animation behind CAni; owns at most 64 pictures.
#include <vector>

#include "engine/Ani.h"
#include "engine/AniFile.h"

class CAniX : public CAni {
 public:
  CAniX() = default;
  ~CAniX() override;
  CAniX(const CAniX&) = delete;
  CAniX& operator=(const CAniX&) = delete;

  int Release() override;
  bool Create(const char* file, const char* section) override;
  // Builds the frames of a section's entries; all or nothing.
  bool Create(const AniIndexInfo* info);
  bool Show(int frame, int x, int y, uint8_t alpha, int blendMode) override;
  bool ShowEx(int frame, int x, int y, const K5_RECT* source, int width, int height, uint8_t alpha,
              int blendMode) override;
  IMyBitmap* GetFrame(int frame) override;
  int GetFrameAmount() override;
  int GetSize() override;
  K5_SIZE GetSize(int frame) override;
  bool ShowLinear(int frame, int x, int y, int width, int height, const K5_RECT* source, uint8_t alpha,
                  int rotation) override;
  bool ShowOverlaid(int frame, int x, int y, int width, int height, IMyBitmap* overlay) override;

 private:
  // The frame's index in 0 .. count - 1, negative numbers included.
  int Wrap(int frame) const;
  void Destroy();

  std::vector<IMyBitmap*> m_frames;  // owned
};
