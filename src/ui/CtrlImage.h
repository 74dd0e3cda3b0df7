#pragma once
// A picture: the window's background image (its frame follows the touch
// status) or a part of a game image object.
#include "ui/GeoHelpers.h"
#include "ui/StatusCtrl.h"

class IImageObj;

class CCtrlImage : public CStatusCtrl {
 public:
  CCtrlImage() = default;
  ~CCtrlImage() override = default;

  int GetType() const override { return enWNDTYPE_IMAGE; }
  void DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  // The image object is not owned.
  void SetImage(IImageObj* image, const tagRECT& src, bool stretch);

  tagRECT m_rcSrc = {0, 0, 0, 0};
  bool m_bStretch = false;
  IImageObj* m_pImage = nullptr;
};
