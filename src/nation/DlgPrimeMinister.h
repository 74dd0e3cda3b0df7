/*
 * Declares the page together with the one piece of state it keeps, whether a record has arrived
 * since creation or the last reset. It acts as delegate for its own impeachment question.
 */
#pragma once
// The prime minister page (dialog 267) of the nation introduction: the
// minister's head, name, tips and two figures, a fixed description, and
// Impeach, disabled for the minister himself.
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgPrimeMinister : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 267,
    IDC_IMG_DECO1 = 1001,
    IDC_IMG_DECO2 = 1002,
    IDC_IMG_HEAD = 1003,
    IDC_IMG_DECO3 = 1004,
    IDC_STATIC_LABEL1 = 1005,
    IDC_STATIC_NAME = 1006,
    IDC_STATIC_TIPS = 1007,
    IDC_IMG_DECO4 = 1008,
    IDC_STATIC_LABEL2 = 1009,
    IDC_STATIC_LEFT = 1010,
    IDC_STATIC_LABEL3 = 1011,
    IDC_STATIC_RIGHT = 1012,
    IDC_EDIT_DESC = 1013,
    IDC_BTN_IMPEACH = 1014,
  };
  // kOpMinister is answered by kOpMinisterReply, while kOpImpeach is answered by the general
  // result that offices::Succeeded recognises.
  enum { kOpMinister = 1139, kOpMinisterReply = 1140, kOpImpeach = 1117 };
  // kTextDesc is run through the chat parser, so its text may carry chat markup; the other two are
  // shown as plain message texts.
  enum { kTextAsk = 53044701, kTextImpeached = 53045201, kTextDesc = 54220002 };

  ~CDlgPrimeMinister() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnDelateClick();
  bool IsLoaded() const { return m_bLoaded; }

  // Indexes 0 to 3 hold IDC_IMG_DECO1 to IDC_IMG_DECO4, whose control ids are not consecutive.
  CMyUIImage m_imgDeco[4];
  CMyUIImage m_imgHead;
  CCtrlStatic m_stLabel[3];
  CCtrlStatic m_stName;
  CCtrlStatic m_stTips;
  CCtrlStatic m_stLeft;
  CCtrlStatic m_stRight;
  CCtrlEdit m_editDesc;
  CMyUIButton m_btnImpeach;

 private:
  // Set by a minister reply and cleared by the reset code; DoShow asks the server only while it is
  // false.
  bool m_bLoaded = false;
};
