#pragma once
// The bag's item grid (dialog 227): twelve cells, one per item of the page
// on show, each with a frame, the icon, the name in the item's quality
// colour, a label, the piece count and three buttons (publish into the
// chat, use, drop). Holding an icon shows the item's tip until two seconds
// after the finger lifts. The bag fills the grid cell by cell from each
// page reply; the grid keeps its own copy of that reply for the tips and
// for the requests it sends.
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "core/MessageBoxDelegate.h"
#include "heroes/HeroTip.h"
#include "items/BagItems.h"
#include "social/DlgChatTip.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgbaginside : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 227,
    kCells = 12,
    IDC_IMG_BG = 1001,
    IDC_IMG_FRAME = 1013,
    IDC_IMG_ICON = 1025,
    IDC_STATIC_NAME = 1037,
    IDC_STATIC_LABEL = 1049,
    IDC_STATIC_COUNT = 1061,
    IDC_BTN_ISSUE = 1073,
    IDC_BTN_USE = 1085,
    IDC_BTN_DROP = 1097,
  };
  // Dialogs the grid opens and what it passes them.
  enum { kDlgUseTarget = 215, kDlgDrop = 320, kDlgGift = 345, kDlgChat = 104, kChatCodePublish = 233 };
  enum { kSceneManor = 2, kSceneCodeManor = 703 };
  // The tab whose every item is used on a hero.
  enum { kTabHeroItems = 3 };
  static constexpr unsigned kColourPlainName = 0xFFBA00;

  // What the tip shows of one cell.
  struct s_tip_string {
    int iconFrame = -1;
    int color = -1;
    int strength = 0;
    bool isEquip = false;  // picks the sprite of the tip's picture
    std::string qualityName;
    std::string name;
    std::string infoText;
    std::string baseText;
    std::string effectText;
    std::string noteText;
  };

  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  // Fills cell index and its tip record; false (cell not shown, no record)
  // for an index outside the grid or a sprite that cannot be made.
  bool SetCtlProp(int tabId, int subTabId, int index, int itemID, bool isEquip, int num, const std::string& name,
                  int color);
  void SetAllCtlVisProp(bool show);
  void SetCtlVisProp(int index, bool show);
  void ClearMapBagRes() { m_tips.clear(); }
  void SetTabProp(int tabId, int subTabId) {
    m_nTabId = tabId;
    m_nSubTabId = subTabId;
  }
  void SetBagItems(const std::vector<bag_items>& items) { m_items = items; }
  void SetUseCtlVis(bool show);
  void SetUseCtlVis(bool show, int index);
  void SetLoseCtlVis(bool show);
  void HideTip();
  // The manor scene, when it is the active one, asks for its manor again.
  static void ReloadManorScene();

  // The buttons of cell index.
  void OnBtnissueClick(int index) { SendIssue(index); }
  void OnBtnuseClick(int index) { PopupUseDlg(index); }
  void OnBtndropClick(int index) { PopupDropDlg(index); }

  // What the tests read.
  bool IsCellShown(int index) const;
  const s_tip_string* TipRecord(int index) const;
  const std::vector<bag_items>& Items() const { return m_items; }
  CDlgChatTip& Tip() { return m_tip; }

  CMyUIImage m_imgBg[kCells];
  CMyUIImage m_imgFrame[kCells];
  CMyUIImage m_imgIcon[kCells];
  CCtrlStatic m_stName[kCells];
  CCtrlStatic m_stLabel[kCells];
  CCtrlStatic m_stCount[kCells];
  CMyUIButton m_btnIssue[kCells];
  CMyUIButton m_btnUse[kCells];
  CMyUIButton m_btnDrop[kCells];

 private:
  int GetImgCtlIndex(const CWndObject* image) const;
  void SetTipContent(int index);
  std::string GetBagItemName(int index) const;
  void PopupUseDlg(int index);
  void PopupDropDlg(int index);
  void SendIssue(int index);
  const Json::Value& PageItem(int index) const;
  int PageItemCount() const;

  Json::Value m_json1304;
  std::vector<bag_items> m_items;
  std::map<int, s_tip_string> m_tips;
  int m_nTabId = 0;
  int m_nSubTabId = 0;
  bool m_bEquip = false;
  int m_hUseDlg = -1;
  int m_hDropDlg = -1;
  int m_nUseMsgId = -1;
  int m_nUseIndex = -1;
  // Copies handed to the chooser and the drop box, which keep the pointer
  // only for the SetParam call.
  bag_items m_passed;
  std::string m_passedName;
  CDlgChatTip m_tip;
  CTipHideTimer m_tipTimer;
};
