#pragma once
// One corps science in the science page (dialog 256): icon, name, level,
// description and the resources it holds and costs, with Assign, which
// opens the allotment dialog for it; a science that cannot be raised shows
// why instead of the figures.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CCtrlImage;

class CDlgCorpsScienceInside : public CMyDialog {
 public:
  enum {
    IDD = 256,
    IDC_IMG_BG = 1001,
    IDC_IMG_ICON = 1002,
    IDC_STATIC_NAME = 1003,
    IDC_STATIC_LEVEL = 1004,
    IDC_STATIC_DESC = 1005,
    IDC_STATIC_REASON = 1006,
    IDC_IMG_DECO1 = 1007,
    IDC_STATIC_RES = 1008,
    IDC_STATIC_LABEL = 1009,
    IDC_IMG_DECO2 = 1010,
    IDC_STATIC_COST = 1011,
    IDC_BTN_ASSIGN = 1012,
  };
  enum { kDlgAllot = 338, kSpriteIcon = 30 };
  // Widening of the reason label over the hidden figures.
  static constexpr int kReasonWiden = 100;

  ~CDlgCorpsScienceInside() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void SetTechID(int id);
  void SetLevel(int level);
  void SetCorpsRes(int res);
  void SetCanUpgrade(int flag, const char* reasonUtf8);
  void SetCostRes(int cost);
  void SetResLimit(int limit) { m_nResLimit = limit; }

  void OnBtnAssignClick();

  CMyUIImage m_imgBg;
  CMyUIImage m_imgIcon;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLevel;
  CCtrlStatic m_stDesc;
  CCtrlStatic m_stReason;
  CMyUIImage m_imgDeco1;
  CCtrlStatic m_stRes;
  CCtrlStatic m_stLabel;
  CMyUIImage m_imgDeco2;
  CCtrlStatic m_stCost;
  CMyUIButton m_btnAssign;

 private:
  int m_nId = 0;
  int m_nLevel = 0;
  int m_nCorpsRes = 0;
  int m_nCostRes = 0;
  int m_nResLimit = 0;
};

// The language ids of a corps science's name and description.
int CorpsScienceNameId(int id);
int CorpsScienceDescId(int id);
// Draws frame id of the corps science icons into an image; a missing
// sprite leaves the image as it was.
void ShowCorpsScienceIcon(CCtrlImage& image, int id);
