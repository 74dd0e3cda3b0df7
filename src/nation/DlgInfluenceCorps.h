#pragma once
// The nation's corps page (dialog 272), a sub-page of the nation
// introduction: the corps list one page at a time with first, previous,
// next and last buttons; a name opens the corps card, the join cell applies
// to a corps the player does not lead.
#include <json/json.h>

#include <utility>
#include <vector>

#include "nation/PagedWalk.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgInfluenceCorps : public CMyDialog {
 public:
  enum {
    IDD = 272,
    IDC_LIST_CORPS = 1001,
    IDC_BTN_FIRST = 1002,
    IDC_BTN_PREV = 1003,
    IDC_BTN_NEXT = 1004,
    IDC_BTN_LAST = 1005,
    IDC_STATIC_PAGE = 1006,
    IDC_IMG_BG = 1007,
  };
  enum { kColName = 0, kColMembers, kColMartial, kColMaster, kColLevel, kColJoin, kCols };
  static constexpr int kCodeReset = 234;

  ~CDlgInfluenceCorps() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnFirstClick() { AskPage(1); }
  void OnBtnPrevClick() { AskPage(m_nPage - 1); }
  void OnBtnNextClick() { AskPage(m_nPage + 1 < m_nMaxPage ? m_nPage + 1 : m_nMaxPage); }
  void OnBtnLastClick() { AskPage(m_nMaxPage); }

  bool IsLoaded() const { return m_bLoaded; }
  int CurrentPage() const { return m_nPage; }
  int LastPage() const { return m_nMaxPage; }
  const std::vector<std::pair<int, int>>& Targets() const { return m_targets; }

  CMyListCtrl m_list;
  CMyUIButton m_btnFirst;
  CMyUIButton m_btnPrev;
  CMyUIButton m_btnNext;
  CMyUIButton m_btnLast;
  CCtrlStatic m_stPage;
  CMyUIImage m_imgBg;

 private:
  void AskPage(int page);
  void OnList(const Json::Value& reply);

  bool m_bLoaded = false;
  int m_nPage = 0;
  int m_nMaxPage = 0;
  std::vector<std::pair<int, int>> m_targets;  // (corps id, master's user id)
  CAskedPages m_asked;
};
