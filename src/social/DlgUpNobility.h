#pragma once
// The nobility dialog (dialog 202): the table of the nine nobility ranks,
// the player's rank, his court tribute against the next rank's
// requirement, and the tribute items he owns, which he contributes by using
// them (the item-use request of the bag) to raise his court tribute.
#include <json/json.h>

#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgUpNobility : public CMyDialog {
 public:
  enum {
    IDD = 202,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_STATIC_RANK = 1004,
    IDC_STATIC_OWNED = 1006,
    IDC_STATIC_PROGRESS = 1008,
    IDC_IMG_DECO = 1010,
    IDC_EDIT_NUM = 1011,
    IDC_BTN_MAX = 1012,
    IDC_BTN_CONTRIBUTE = 1013,
    IDC_LIST = 1015,
  };
  // Labels from the layout.
  static constexpr int kLabelIds[] = {1003, 1005, 1007, 1009, 1014};
  enum { kLabels = 5, kRanks = 9, kColumns = 7 };
  // The texts of rank n: kTextRankBase + 100 n + column; its name and the
  // requirement shown for it as the next rank.
  static constexpr int kTextRankBase = 32000001;
  static constexpr int kTextRankNameBase = 32000002;
  static constexpr int kTextRankNeedBase = 32000005;
  static constexpr int kOpOwnRecord = 201;
  static constexpr int kOpTributeItem = 227;
  static constexpr int kOpUseItem = 1401;

  ~CDlgUpNobility() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnMaxClick();
  void OnBtnContributeClick();

  int Owned() const { return m_nOwned; }
  int ItemId() const { return m_nItemId; }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CCtrlStatic m_stLabels[kLabels];
  CCtrlStatic m_stRank;
  CCtrlStatic m_stOwned;
  CCtrlStatic m_stProgress;
  CMyUIImage m_imgDeco;
  CCtrlEdit m_editNum;
  CMyUIButton m_btnMax;
  CMyUIButton m_btnContribute;
  CMyListCtrl m_list;

 private:
  void ShowOwned(int owned);

  int m_nOwned = 0;
  int m_nItemId = 0;
  int m_nCourtTribute = 0;
};
