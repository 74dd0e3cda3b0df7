#pragma once
// The quick hero list (dialog 251): a popup table of all the player's
// heroes with state, name, level, state text, power, soldiers, where the
// hero is and the time left of its march, counted down every second while
// the list is shown. Choosing a row opens the hero screen on that hero.
#include <json/json.h>

#include <cstdint>
#include <vector>

#include "ui/CtrlButton.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgHeroQuickList : public CMyDialog {
 public:
  enum {
    IDD = 251,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_LIST = 1005,
  };
  enum { kCodeAsk = 1, kOpHeroList = 401, kOpHeroListReply = 402 };
  enum { kDlgHeroScreen = 172, kScreenCodeShowHero = 1 };
  enum {
    kColState = 0,
    kColName = 1,
    kColLevel = 2,
    kColStateText = 3,
    kColPower = 4,
    kColSoldiers = 5,
    kColPlace = 6,
    kColTime = 7,
    kColumns = 8
  };
  static constexpr unsigned kColourTarget = 0xFF0000;
  static constexpr unsigned kColourCity = 0xFFEDA4;

  // One row's march countdown.
  struct s_go_time {
    bool bCounting = false;
    int nRemaining = 0;  // seconds left when the list was filled
  };

  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtncloseClick();
  void OnSelChange();
  void UpdateGoTime();

  const std::vector<s_go_time>& GetRowTimers() const { return m_vecGoTime; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgTitle;
  CMyUIButton m_btnClose;
  CMyListCtrl m_list;

 private:
  void Fill(const Json::Value& reply);

  std::vector<s_go_time> m_vecGoTime;
  int64_t m_nLastTick = 0;
  int m_nElapsed = 0;
};
