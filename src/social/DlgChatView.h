#pragma once
// The chat view (dialog 153): five pages of chat lines (all, world, nation,
// corps, private) under a one-line announcement strip that scrolls server
// announcements from right to left. Player names and marked-up parts of a
// line are links: players, heroes, cities and corps open their windows, a
// press on an item link shows the item tooltip while the finger is down.
// Other players' lines also go to the on-screen message queue.
#include <json/json.h>

#include <cstdint>
#include <string>

#include "social/DlgChatTip.h"
#include "ui/CtrlEdit.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

// Asked by the chat view whether it may be shown: true while expanded.
class IShowChatView {
 public:
  virtual bool GetChatViewStatus() = 0;

 protected:
  ~IShowChatView() = default;
};

// Line kinds, the routing key of the text writers.
enum {
  enCHATLINE_STRIP = 0,
  enCHATLINE_SYSTEM = 1,
  enCHATLINE_WORLD = 2,
  enCHATLINE_PRIVATE = 3,
  enCHATLINE_PRIVATE2 = 4,
  enCHATLINE_NATION = 10,
  enCHATLINE_CORPS = 11,
};

class CDlgChatView : public CMyDialog {
 public:
  enum {
    IDD = 153,
    IDC_BTN_COLLIGATE = 1001,
    IDC_BTN_WORLD = 1002,
    IDC_BTN_FORCE = 1003,
    IDC_BTN_CORPS = 1004,
    IDC_BTN_PRIVATE = 1005,
    IDC_IMG_FIRST = 1006,
    IDC_EDIT_COLLIGATE = 1009,
    IDC_EDIT_STRIP = 1014,
  };
  enum { kPageAll = 0, kPageWorld, kPageNation, kPageCorps, kPagePrivate, kPages };
  static constexpr int kMaxLines = 20;
  static constexpr uint32_t kAnnounceMs = 179999;
  static constexpr uint32_t kStepMs = 9;
  static constexpr int kTipTextBytes = 256;
  static constexpr int kDlgPlayer = 261;
  static constexpr int kDlgHero = 262;
  static constexpr int kDlgCorps = 257;
  static constexpr int kOpenCode = 233;

  CDlgChatView();
  ~CDlgChatView() override;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  // Refused while the expand button says otherwise, except when the dialog
  // manager closes everything for a scene change.
  void SetShow(bool show) override;
  void Destroy() override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  int MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseUpHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseActive(CWndObject* oldWnd, CWndObject* newWnd, const K5_POS& pt, const void* data) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  // Touches fall through and backgrounds go while transparent.
  void SetTransparent(bool transparent);
  bool IsTransparent() const { return m_bTransparent; }
  void SetChatViewControl(IShowChatView* control) { m_pChatViewControl = control; }

  void OnBtnColligateClick() { m_tab.SetCurSel(&m_btnTabs[kPageAll]); }
  void OnBtnWorldClick() { m_tab.SetCurSel(&m_btnTabs[kPageWorld]); }
  void OnBtnForceClick() { m_tab.SetCurSel(&m_btnTabs[kPageNation]); }
  void OnBtnCorpsClick() { m_tab.SetCurSel(&m_btnTabs[kPageCorps]); }
  void OnBtnPrivateClick() { m_tab.SetCurSel(&m_btnTabs[kPagePrivate]); }

  void OnRecPacket_11(const Json::Value& reply);
  void OnRecPacket_2302(const Json::Value& reply);
  // One step of the announcement scroll, run after every paint.
  void ScrollAnnouncement();
  // A press: the item tooltip of the link under the point (screen).
  void ShowTip(CWndObject* wnd, const K5_POS& pt);
  void OnLinkClicked(CWndObject* wnd, const char* target);
  // The tooltip's fill from an item link (text and target GB18030).
  void ShowTipLogic(const std::string& linkText, const std::string& target) { m_tip.ShowTipLogic(linkText, target); }
  void ShowTool(const Json::Value& item, const std::string& linkText) { m_tip.ShowTool(item, linkText); }
  void ShowEqu(const Json::Value& item, const std::string& linkText) { m_tip.ShowEqu(item, linkText); }

  // The first visible page, or null.
  CCtrlEdit* GetVisibleEdit();
  bool IsAnnouncementActive() const { return m_bAnnounceActive; }
  bool IsAnnouncementPaused() const { return m_bAnnouncePaused; }
  const K5_POS& AnnouncementPos() const { return m_ptScroll; }
  int AnnouncementEnd() const { return m_nScrollEnd; }
  unsigned SlotColour(int slot) const { return m_dwSlot[slot]; }

  CTabCtrlBtn m_btnTabs[kPages];
  CMyUIImage m_imgDecor[3];
  CCtrlEdit m_editPages[kPages];
  CCtrlEdit m_editStrip;
  CTabCtrl m_tab;
  CDlgChatTip m_tip;

 private:
  void OnRecFailedPacket_11(int ret);
  void OnRecSuccessPacket_11(const Json::Value& reply, int type);
  void OnRecMsg(const std::string& message, int kind);
  // The pieces of a line, into every edit of the line kind.
  void ShowText(int kind, const std::string& gb18030, unsigned colour);
  void ShowTextWithUTF8(int kind, const std::string& utf8, unsigned colour);
  void ShowLinkWithUTF8(int kind, const std::string& utf8, const std::string& target, unsigned colour);
  void ShowLink(int kind, const std::string& gb18030, const std::string& target, unsigned colour);
  int TargetEdits(int kind, CCtrlEdit* out[kPages + 1]);
  // The sender's name: plain for the own user, else a player link.
  void ShowName(int kind, int senderId, const std::string& name);
  void ShowSysChat(const std::string& message);
  void ShowChannelChat(int kind, int label, int senderId, const std::string& name, const std::string& group,
                       const std::string& message);
  void ShowPersonChat(int kind, int senderId, int targetId, const std::string& name, const std::string& target,
                      const std::string& group, const std::string& message);
  std::string GetGroupName(const std::string& chatdata) const;
  void CutLineToRange();
  void ShowPopUp();
  void PushAllBg();
  void ClearAllBg();
  void PopAllBg();

  int m_hPopUp = -1;
  int m_nOwnUserId = 0;
  unsigned m_dwCurColour = 0xD2C2B2;
  unsigned m_dwSlot[5] = {0xD2C2B2, 0xD2C2B2, 0xD2C2B2, 0xD2C2B2, 0xD2C2B2};
  bool m_bTransparent = false;
  bool m_bLineBreaksAsBlanks = false;  // the line being built is a player's
  K5_POS m_ptScroll = {0, 0};
  int m_nScrollEnd = 0;
  bool m_bAnnounceActive = false;
  bool m_bAnnouncePaused = false;
  uint32_t m_dwArrival = 0;
  uint32_t m_dwLastStep = 0;
  IShowChatView* m_pChatViewControl = nullptr;
};
