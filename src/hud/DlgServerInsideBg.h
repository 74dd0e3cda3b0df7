#pragma once
// The server list (dialog 259, inside the frame 258): the cached list of
// "server.ini" at once, the downloaded one when its version differs, the
// two servers used last on their own buttons, and the game login on a tap.
#include <functional>
#include <string>

#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgServerInsideBg : public CMyDialog {
 public:
  enum {
    IDD = 259,
    IDC_STATIC_TOP = 1001,
    IDC_ROW_FIRST = 1002,  // six groups of two images and two texts, to 1025
    IDC_STATIC_BOTTOM = 1026,
    IDC_IMG = 1027,
    IDC_BTN_LAST = 1028,
    IDC_BTN_BEFORE = 1029,
    IDC_BTN_ENTRY0 = 1030,  // ... 1033 entry 3
    IDC_STATIC_ACCOUNT = 1034,
  };
  static constexpr int kRowGroups = 6;
  static constexpr int kEntryButtons = 4;
  static constexpr int kOpServerList = 999;

  // Starts the download of the remote list; its result comes back as op 999.
  static std::function<void()> s_startDownload;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // Any code: shows the dialog with the logged-in account's name.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  // Shows a list (entries without an address or a usable port are dropped
  // first) and keeps it.
  void ParseList(const Json::Value& list);
  // Marks the entry as used last and rewrites the cache; nothing when it is
  // already marked so.
  void UpdateFile(int index);
  // Logs in to the entry's server.
  void ChooseServer(int index);

  void OnBtnLastClick() { ChooseServer(m_nLastIndex); }
  void OnBtnBeforeClick() { ChooseServer(m_nBeforeIndex); }
  void OnBtnEntry0Click() { ChooseServer(0); }
  void OnBtnEntry1Click() { ChooseServer(1); }
  void OnBtnEntry2Click() { ChooseServer(2); }
  void OnBtnEntry3Click() { ChooseServer(3); }

  const Json::Value& GetList() const { return m_list; }
  int GetCachedVersion() const { return m_nCachedVersion; }
  int GetLastIndex() const { return m_nLastIndex; }
  int GetBeforeIndex() const { return m_nBeforeIndex; }

  static std::string CachePath();
  // The list without the entries a login could not use.
  static Json::Value UsableEntries(const Json::Value& list);

  CCtrlStatic m_stTop;
  CMyUIImage m_rowImages[kRowGroups][2];
  CCtrlStatic m_rowTexts[kRowGroups][2];
  CCtrlStatic m_stBottom;
  CMyUIImage m_img;
  CMyUIButton m_btnLast;
  CMyUIButton m_btnBefore;
  CMyUIButton m_btnEntry[kEntryButtons];
  CCtrlStatic m_stAccount;

 private:
  bool WriteCache() const;

  Json::Value m_list;
  int m_nCachedVersion = 0;
  int m_nLastIndex = -1;
  int m_nBeforeIndex = -1;
};
