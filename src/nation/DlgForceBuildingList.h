#pragma once
// One nation building in the buildings page (dialog 280): icon, name,
// level, description, the coin needed and given, and Contribute, which
// opens the contribution dialog for it.
#include <string>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgForceBuildingList : public CMyDialog {
 public:
  enum {
    IDD = 280,
    IDC_IMG_BG = 1001,
    IDC_IMG_ICON = 1002,
    IDC_STATIC_NAME = 1003,
    IDC_STATIC_LEVEL = 1004,
    IDC_EDIT_DESC = 1005,
    IDC_STATIC_NEED_LABEL = 1006,
    IDC_STATIC_NEED = 1007,
    IDC_STATIC_GIVEN_LABEL = 1008,
    IDC_STATIC_GIVEN = 1009,
    IDC_IMG_DECO1 = 1010,
    IDC_IMG_DECO2 = 1011,
    IDC_BTN_CONTRIBUTE = 1012,
  };
  enum { kDlgContribute = 286, kSpriteIcon = 34 };
  static constexpr unsigned kDescColour = 0xD2C2B2;

  ~CDlgForceBuildingList() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}

  void SetBuildingName(const char* utf8);
  void SetLevel(const char* utf8);
  void SetDescInfo(const char* utf8);
  void SetNeedCoin(int need);
  void SetContributed(int given);
  void SetLeftCoin(int left) { m_nLeft = left; }
  void SetIcon(int id);
  void SetAllowPower(int allow);

  void OnBtnContributeClick();

  CMyUIImage m_imgBg;
  CMyUIImage m_imgIcon;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLevel;
  CCtrlEdit m_editDesc;
  CCtrlStatic m_stNeedLabel;
  CCtrlStatic m_stNeed;
  CCtrlStatic m_stGivenLabel;
  CCtrlStatic m_stGiven;
  CMyUIImage m_imgDeco1;
  CMyUIImage m_imgDeco2;
  CMyUIButton m_btnContribute;

 private:
  int m_nNeed = 0;
  int m_nGiven = 0;
  int m_nLeft = 0;
  int m_nId = 0;
  std::string m_strDesc;  // UTF-8 markup, the line breaks taken out
};

// Draws frame id of the nation building icons into an image; a missing
// sprite leaves the image as it was.
void ShowNationBuildingIcon(CCtrlImage& image, int id);
