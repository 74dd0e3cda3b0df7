#pragma once
// The server list (dialog 259, inside the frame 258): the cached list of
// "server.ini" at once, the downloaded one when its version differs, the
// two servers used last on their own buttons, and the game login on a tap.
// With no server to offer after a failed download it says so and offers to
// fetch the list again.
#include <functional>
#include <string>

#include <json/json.h>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgServerInsideBg : public CMyDialog, public IMessageBoxDelegate {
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
  // The box of a list that could not be had: its confirm fetches it again.
  void MessageBoxCallBack(int msgId, int button) override;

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
  // Shows the servers of the cached list, when it reads as one.
  void ReadCache();
  // The list without the entries a login could not use.
  static Json::Value UsableEntries(const Json::Value& list);
  // A downloaded list with the marks the player's own choices set (by the
  // server's address and port) in place of the status values it came with:
  // the marks are the client's to keep.
  Json::Value WithOwnMarks(const Json::Value& downloaded) const;
  // Whether the last download gave no list while no server is offered.
  bool IsListMissing() const { return m_bListMissing; }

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
  // Every server button disabled and both marks forgotten.
  void ClearServerButtons();
  void OnListMissing();
  void AskToTryAgain();

  Json::Value m_list;
  int m_nCachedVersion = 0;
  int m_nLastIndex = -1;
  int m_nBeforeIndex = -1;
  bool m_bListMissing = false;
  int m_nMissingBox = 0;  // the message id of the box offering to try again
};
