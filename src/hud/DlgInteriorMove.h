#pragma once
// The nine rows of the interior affairs tab (dialog 248), each bound to one
// task kind until its reward is claimed.
#include "hud/AffairsFamily.h"
#include "hud/DlgInterior.h"

class CAffairPosMgr : public CAffairRowSlots {};

class CDlgInteriorMove : public CAffairsRows {
 public:
  enum { IDD = 248 };

  CDlgInteriorMove() : CAffairsRows(kInteriorFamily) {}
  int GetTemplateID() override { return IDD; }
  CAffairRowSlots& PosMgr() override { return m_posMgr; }

  void ShowInterAffair(const struInterAffair* affair, int row) { ShowAffair(affair, row); }

  CAffairPosMgr m_posMgr;
};
