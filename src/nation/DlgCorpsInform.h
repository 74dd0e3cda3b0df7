#pragma once
// The corps card (dialog 257): one corps' name, master with his picture,
// member count and declaration, and a join button for a player without a
// corps looking at a corps of his own nation. Opened on a corps id (code
// 233); it fills itself only from the reply about that corps.
#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCorpsInform : public CMyDialog {
 public:
  enum {
    IDD = 257,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_PANEL1 = 1005,  // ... 1010
    IDC_IMG_HEAD = 1011,
    IDC_STATIC_NAME = 1012,
    IDC_STATIC_LABEL1 = 1013,  // ... 1016
    IDC_STATIC_MASTER_TOP = 1017,
    IDC_STATIC_MASTER = 1018,
    IDC_STATIC_MEMBERS = 1019,
    IDC_STATIC_DECLARATION = 1020,
    IDC_BTN_JOIN = 1021,
  };
  static constexpr int kPanels = 6;
  static constexpr int kLabels = 4;

  ~CDlgCorpsInform() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 233 with a corps id: shows that corps.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void Reset();
  int CorpsId() const { return m_nCorpsId; }

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnJoinClick();

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgPanels[kPanels];
  CMyUIImage m_imgHead;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLabels[kLabels];
  CCtrlStatic m_stMasterTop;
  CCtrlStatic m_stMaster;
  CCtrlStatic m_stMembers;
  CCtrlStatic m_stDeclaration;
  CMyUIButton m_btnJoin;

 private:
  void OnCorps(const Json::Value& reply);

  int m_nCorpsId = 0;
};
