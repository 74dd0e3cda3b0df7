#pragma once
// The rights dialog (dialog 290): sets another member's rights value, 0 to
// 8, chosen from nine named ranks, then tells the window that opened it to
// refresh. Openers pass the member's rights and user id packed in the code
// (rights << 16 | low 16 bits of the id) and their window handle; since an
// id does not fit in 16 bits, they first hand over the full id with
// SetUserID, which the packed code's low bits then confirm.
#include "ui/CtrlComboBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgPopedom : public CMyDialog {
 public:
  enum {
    IDD = 290,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_DECO1 = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_DECO2 = 1005,
    IDC_STATIC_LABEL = 1006,
    IDC_COMBO_DROIT = 1007,
    IDC_BTN_AMEND = 1008,
  };
  enum { kOpSetDroit = 1167, kRanks = 9, kTextRankFirst = 28000201 };

  ~CDlgPopedom() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  // The member's full user id, given before SetParam.
  void SetUserID(int userId) { m_nPresetUserID = userId; }
  // The packed code of a member for SetParam.
  static int Pack(int userId, int droit) { return (userId & 0xFFFF) | (droit << 16); }

  void OnBtnAmendClick();
  void OnBtnCloseClick() { SetVisible(false); }

  int UserID() const { return m_nUserID; }
  int Droit() const { return m_nDroit; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgDeco[2];
  CCtrlStatic m_stTitle;
  CCtrlStatic m_stLabel;
  CMyUIButton m_btnClose;
  CCtrlComboBox m_comboDroit;
  CMyUIButton m_btnAmend;

 private:
  int m_nPresetUserID = -1;
  int m_nUserID = 0;
  int m_nDroit = 0;
  int m_hCaller = 0;
};

namespace offices {
// Opens the rights dialog on a member for the window caller.
void OpenPopedom(int userId, int droit, int callerHandle);
}  // namespace offices
