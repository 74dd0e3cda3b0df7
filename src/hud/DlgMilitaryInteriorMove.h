#pragma once
// The nine rows of the military affairs tab (dialog 337), each bound to one
// task kind until its reward is claimed.
#include "hud/AffairsFamily.h"
#include "hud/DlgMilitaryInterior.h"

class CPosMgr : public CAffairRowSlots {};

class CDlgMilitaryInteriorMove : public CAffairsRows {
 public:
  enum { IDD = 337 };

  CDlgMilitaryInteriorMove() : CAffairsRows(kMilitaryFamily) {}
  int GetTemplateID() override { return IDD; }
  CAffairRowSlots& PosMgr() override { return m_posMgr; }

  void ShowMilitaryAffair(const struMilitaryAffair* affair, int row) { ShowAffair(affair, row); }

  CPosMgr m_posMgr;
};
