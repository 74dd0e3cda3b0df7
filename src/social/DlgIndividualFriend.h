#pragma once
// The friends page of the own information window (dialog 199) and, as its
// twin, the black-list page (dialog 349, laid out from the same template):
// one table of players, a check box per row, and buttons to tick every row,
// delete the ticked players from the list (the list is asked again at once,
// so they disappear) and write one mail to the ticked players. The window
// asks for the list when its tab is chosen; the page only reads the reply
// meant for it.
#include <json/json.h>

#include <string>

#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CCtrlCheckBox;

class CDlgIndividualFriend : public CMyDialog {
 public:
  enum {
    IDD = 199,
    IDC_IMG_BG = 1001,
    IDC_BTN_SELECT_ALL = 1002,
    IDC_BTN_DELETE = 1003,
    IDC_BTN_MAIL = 1004,
    IDC_LIST = 1005,
    IDC_BTN_ADD = 1006,
  };
  static constexpr int kOpList = 2002;
  static constexpr int kOpDelete = 2005;
  static constexpr int kOpAsk = 2001;
  static constexpr int kDlgMailbox = 206;
  static constexpr int kCodeMailTo = 2331;
  static constexpr size_t kNameMax = 99;
  static constexpr int kEmptyRows = 10;

  CDlgIndividualFriend() = default;
  ~CDlgIndividualFriend() override = default;

  // Both twins lay out from this template.
  int GetTemplateID() override { return IDD; }
  void Create(int templateId, CWndObject* parent) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnSelectAllClick();
  void OnBtnDeleteClick();
  void OnBtnmailClick();
  virtual void OnBtnAddFriendsClick() {}

  // The list this page shows: 0 friends, 1 black list.
  virtual int ListType() const { return 0; }
  CCtrlCheckBox* RowBox(int row);

  CMyUIImage m_imgBg;
  CMyUIButton m_btnSelectAll;
  CMyUIButton m_btnDelete;
  CMyUIButton m_btnMail;
  CMyListCtrl m_list;
  CMyUIButton m_btnAdd;

 protected:
  // The twin's replies ("type") are not this page's.
  virtual bool TakesType(int type) const { return type != 1; }

 private:
  Json::Value m_reply;
};

std::string FriendCutUtf8(const std::string& text, size_t n);
