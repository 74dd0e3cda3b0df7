#pragma once
// The announcement tab of the activity window (dialog 343): its layout
// only. Its list of announcements exists, but no request or reply fills it.
#include <string>
#include <vector>

#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

struct StruAffiche {
  int id = 0;
  std::string title;
  int kind = 0;
  std::string time;
  std::string content;
};

class CDlgAfficheInside : public CMyDialog {
 public:
  enum {
    IDD = 343,
    IDC_IMG_BG = 1001,
    IDC_IMG_DECO = 1002,
    IDC_LIST = 1003,
    IDC_EDIT_TEXT = 1004,
    IDC_IMG_DECO2 = 1005,
  };

  ~CDlgAfficheInside() override { ClearAllItems(); }

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  // A click on a row's cell makes it current when the list has that row.
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  int CurrentIndex() const { return m_nCurIndex; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgDeco;
  CMyListCtrl m_list;
  CCtrlEdit m_editText;
  CMyUIImage m_imgDeco2;

 private:
  void ClearAllItems();

  int m_nCurIndex = -1;
  std::vector<StruAffiche*> m_vecAffiches;
};
