#pragma once
// The corps list (dialog 228): every corps of the world, walked page by
// page into one list; a name opens the corps card, the join cell applies to
// that corps, and the found button opens the founding box, whose texts come
// back here and go to the server. The main menu keeps it hidden until the
// server says whether the player is in a corps already.
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "nation/DlgCorpsbuild.h"
#include "nation/PagedWalk.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgafieldarmy : public CMyDialog, public IInPutFinished {
 public:
  enum {
    IDD = 228,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_LIST_CORPS = 1003,
    IDC_STATIC_TITLE = 1004,
    IDC_BTN_FOUND = 1005,
    IDC_IMG_TITLE = 1006,
    IDC_IMG_LIST_BG = 1007,
    IDC_STATIC_HINT = 1008,
  };
  enum { kColName = 0, kColMaster, kColMembers, kColMartial, kColLevel, kColJoin, kCols };
  static constexpr int kTextFounded = 53037201;

  ~CDlgafieldarmy() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  // Texts are GB18030; 1 after the founding request went out.
  int OnInPutFinished(const char* name, const char* declaration) override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnFoundClick();

  bool IsLoaded() const { return m_bLoaded; }
  int CurrentPage() const { return m_nPage; }
  int LastPage() const { return m_nMaxPage; }
  // (corps id, master's user id) per row.
  const std::vector<std::pair<int, int>>& Targets() const { return m_targets; }
  // The founding request's body for two UTF-8 texts.
  static std::string FoundBody(const std::string& name, const std::string& declaration);
  // The characters the name and the declaration may hold together: what a
  // player counts, and what one request always holds (four bytes each at
  // most in UTF-8).
  static int FoundMostCharacters();

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CMyListCtrl m_list;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnFound;
  CMyUIImage m_imgTitle;
  CMyUIImage m_imgListBg;
  CCtrlStatic m_stHint;

 private:
  void AskPage(int page);
  void OnList(const Json::Value& reply);
  void OpenCorpsWindow();

  bool m_bLoaded = false;
  int m_nPage = 0;
  int m_nMaxPage = 0;
  std::vector<std::pair<int, int>> m_targets;
  CPagedWalk m_walk;
  CAskedPages m_asked;
};
