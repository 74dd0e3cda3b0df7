#pragma once
// The military affairs tab of the task window (page 336, tab 3) and its
// list of the last reply's affairs.
#include "hud/AffairsFamily.h"

struct struMilitaryAffair : struAffair {};

// The military affairs of the last reply; one for the program.
class CMilitaryAffairsMgr : public CAffairsList<struMilitaryAffair> {
 public:
  static CMilitaryAffairsMgr& GetInstance();

  void AddMilitaryAffair(const struAffair& affair) { Append(affair); }
  bool GetMilitaryAffair(int index, struMilitaryAffair*& out) {
    out = At(index);
    return out != nullptr;
  }
  bool GetMilitaryAffairByTaskID(int kind, struMilitaryAffair*& out) {
    out = ByTaskKind(kind);
    return out != nullptr;
  }
};

extern const AffairFamily kMilitaryFamily;

class CDlgMilitaryInterior : public CAffairsPage {
 public:
  enum { IDD = 336, kTab = 3 };

  CDlgMilitaryInterior() : CAffairsPage(kMilitaryFamily) {}
  int GetTemplateID() override { return IDD; }
};
