#pragma once
// One nation on the present relations tab (dialog 277): its flag and two
// lines of relation text; the king proposes a relation from here.
#include <string>
#include <vector>

#include "ui/CtrlEdit.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgDiplomatismInside : public CMyDialog {
 public:
  enum {
    IDD = 277,
    IDC_IMG_BG = 1001,
    IDC_IMG_FLAG = 1002,
    IDC_EDIT_TEXT = 1003,
    IDC_BTN_ACCEPT = 1004,
    IDC_BTN_REFUSE = 1005,
    IDC_BTN_PROPOSE = 1006,
  };
  enum { kDlgPalaver = 285, kSpriteFlag = 14 };
  enum { kTextLine1 = 57040018, kTextLine2 = 57040031, kTextPropose = 57040040 };
  static constexpr unsigned kTextColour = 0xD2C2B2;

  ~CDlgDiplomatismInside() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}

  void SetNationIcon(int nationId);
  void SetNationName(const std::string& name) { m_strName = name; }
  void SetRelationType(int type);
  void SetRelationContent(const std::vector<std::string>& lines);

  void OnBtnAcceptClick();
  void OnBtnRefuseClick();
  void OnBtnAccept3Click();

  int NationId() const { return m_nNationId; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgFlag;
  CCtrlEdit m_editText;
  CMyUIButton m_btnAccept;
  CMyUIButton m_btnRefuse;
  CMyUIButton m_btnPropose;

 private:
  int m_nNationId = 0;
  std::string m_strName;
};

// Draws the small flag of a nation into an image; a nation beyond the
// flags leaves the image as it was.
void ShowRelationFlag(CCtrlImage& image, int nationId);
