#pragma once
// The activity tab of the activity window (dialog 250): the running
// activities, one list row each, and a detail pane with the chosen one's
// title, time, content and notice in chat markup. It asks for the list the
// first time it is shown and after each claimed reward, and keeps the
// chosen row across reloads.
#include <json/json.h>

#include <string>
#include <vector>

#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// One activity. Its address ("url") is kept and never opened.
struct StruActivity {
  int id = 0;
  std::string title;
  std::string time;
  std::string content;
  std::string notice;
  int status = 0;
  std::string url;
};

class CDlgActivityInside : public CMyDialog {
 public:
  enum {
    IDD = 250,
    IDC_IMG_BG = 1001,
    IDC_IMG_DECO = 1002,
    IDC_LIST = 1003,
    IDC_EDIT_DETAIL = 1004,
    IDC_BTN_HORTATION = 1005,
  };
  enum { kOpList = 2201, kOpListReply = 2202, kOpClaim = 2203 };
  static constexpr int kStatusFinished = 2;

  ~CDlgActivityInside() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void DoShow(bool shown) override;
  void newNetPackage(void* packet) override;
  // A click on a row's cell shows that activity.
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  void OnBtnHortationClick();

  bool IsLoaded() const { return m_bLoaded; }
  int CurrentIndex() const { return m_nCurIndex; }
  const std::vector<StruActivity*>& Activities() const { return m_vecActivities; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgDeco;
  CMyListCtrl m_list;
  CCtrlEdit m_editDetail;
  CMyUIButton m_btnHortation;

 private:
  void ClearAllItems();
  void LoadActivities(const Json::Value& reply);
  // Null: an empty pane and no claim button.
  void ShowActivityInfo(const StruActivity* activity);
  void AddImage(int spriteId, int frame, const std::string& caption);

  bool m_bLoaded = false;
  int m_nCurIndex = -1;
  std::vector<StruActivity*> m_vecActivities;
};
