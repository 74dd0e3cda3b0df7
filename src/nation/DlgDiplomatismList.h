#pragma once
// One change of a relation on the history tab (dialog 278): the flag of
// the first nation, the sentence and the time.
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgDiplomatismList : public CMyDialog {
 public:
  enum { IDD = 278, IDC_IMG_BG = 1001, IDC_IMG_FLAG = 1002, IDC_EDIT_TEXT = 1003, IDC_STATIC_TIME = 1004 };
  static constexpr unsigned kTextColour = 0xD2C2B2;

  ~CDlgDiplomatismList() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}

  void SetWord(const char* utf8);
  void SetTime(const char* utf8) { m_stTime.SetWindowTextWithUTF8(utf8 ? utf8 : ""); }
  void SetNationIcon(int nationId);

  CMyUIImage m_imgBg;
  CMyUIImage m_imgFlag;
  CCtrlEdit m_editText;
  CCtrlStatic m_stTime;
};
