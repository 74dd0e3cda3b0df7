#pragma once
// The interior affairs tab of the task window (page 247, tab 2) and its
// list of the last reply's affairs.
#include "hud/AffairsFamily.h"

struct struInterAffair : struAffair {};

// The interior affairs of the last reply; one for the program.
class CInterAffairsMgr : public CAffairsList<struInterAffair> {
 public:
  static CInterAffairsMgr& GetInstance();

  void AddInterAffair(const struAffair& affair) { Append(affair); }
  bool GetInterAffair(int index, struInterAffair*& out) {
    out = At(index);
    return out != nullptr;
  }
  bool GetInterAffairByTaskID(int kind, struInterAffair*& out) {
    out = ByTaskKind(kind);
    return out != nullptr;
  }
};

extern const AffairFamily kInteriorFamily;

class CDlgInterior : public CAffairsPage {
 public:
  enum { IDD = 247, kTab = 2 };

  CDlgInterior() : CAffairsPage(kInteriorFamily) {}
  int GetTemplateID() override { return IDD; }
};
