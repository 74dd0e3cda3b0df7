#pragma once
// The nation choice (dialog 291): up to six nations of the last defection
// reply with flag and name, the details of the one selected, and Join,
// which sends the choice (op 219) after a confirmation. A defection the
// server accepts logs the player out to the login scene.
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgChooseInfluence : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 291,
    IDC_IMG_BG = 1001,
    IDC_BTN_HELP = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_STATIC_TITLE = 1004,
    IDC_IMG_LIST_BG = 1006,
    IDC_BTN_CLOSE = 1007,
    IDC_IMG_DETAIL_BG = 1008,
    IDC_IMG_FLAG_FRAME = 1009,
    IDC_IMG_FLAG0 = 1010,  // ... 1015
    IDC_IMG_SELECTED_FLAG = 1016,
    IDC_IMG_SLOT0 = 1017,  // ... 1022
    IDC_IMG_RULE1 = 1023,
    IDC_IMG_RULE2 = 1024,
    IDC_STATIC_NAME = 1025,
    IDC_STATIC_YIELD_LABEL = 1026,
    IDC_STATIC_YIELD = 1027,
    IDC_STATIC_RECRUIT_LABEL = 1028,
    IDC_STATIC_RECRUIT = 1029,
    IDC_STATIC_DESC = 1030,
    IDC_BTN_JOIN = 1031,
    IDC_STATIC_NAME0 = 1032,  // ... 1037
    IDC_STATIC_SELECTED_NAME = 1038,
  };
  enum { kSlots = 6, kOpJoin = 219, kOpResult = 104, kSpriteFlag = 14 };
  static constexpr int kTextConfirm = 53041101;

  ~CDlgChooseInfluence() override = default;

  int GetTemplateID() override { return IDD; }
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  // Shows the store's first six nations and selects the first.
  void Intialize();
  void ShowBriefInfo(int slot);
  void ShowSelectedInfo(int slot);
  void OnBtnJoinClick();
  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnHelpClick() {}

  int GetSelectedNationId() const { return m_nSelectedId; }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnHelp;
  CMyUIImage m_imgTitle;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgListBg;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgDetailBg;
  CMyUIImage m_imgFlagFrame;
  CMyUIImage m_imgFlags[kSlots];
  CMyUIImage m_imgSelectedFlag;
  CMyUIImage m_imgSlots[kSlots];
  CMyUIImage m_imgRule1;
  CMyUIImage m_imgRule2;
  CCtrlStatic m_stName;
  CCtrlStatic m_stYieldLabel;
  CCtrlStatic m_stYield;
  CCtrlStatic m_stRecruitLabel;
  CCtrlStatic m_stRecruit;
  CCtrlStatic m_stDesc;
  CMyUIButton m_btnJoin;
  CCtrlStatic m_stNames[kSlots];
  CCtrlStatic m_stSelectedName;

 private:
  // Nothing is sent before a nation has been selected.
  int m_nSelectedId = 0;
};
