#pragma once
// The city works with a hero: one idle hero of the city is sent to work at
// a building a number of times (op 643), each time costing the hero 100
// power and the player 5 coin per soldier of the hero's troop. The wall,
// the watch house and the post station's road page are this one window
// with other control ids, work kinds and follow-ups.
#include "core/MessageBoxDelegate.h"
#include "heroes/HeroRecord.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// The most times the hero can work now: the power bound (power / 100) and,
// for a hero with soldiers, the coin bound (the player's coin / (soldiers *
// 5)), the smaller of the two. A hero without soldiers costs no coin, so
// its power alone bounds it.
int GetHeroMaxTimes(const HERO_INFO& hero);

// What tells one window of the family from the others.
struct CityWorkFamily {
  int question;        // language text of the send question
  int workType;        // "type" of op 643
  int resultKind;      // kind given to ShowCityWorkResult
  bool asksHeroes;     // SetParam(0) asks op 401 itself
  bool refreshesCoin;  // after a result, a fresh own user record
  bool coinOnHeroes;   // after every hero list, a fresh own user record
  // SetParam(0) keeps the list it has (a page whose hero list is asked
  // once, by its frame) instead of emptying it.
  bool keepsList = false;
};

// The control ids of the family's working controls.
struct CityWorkIds {
  int list, power, coin, decrease, increase, times, max, send;
};

class CCityWorkDlg : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum { kOpWork = 643, kOpWorkResult = 644, kOpHeroes = 401, kOpHeroList = 402 };
  enum { kCostPerTime = 100, kCoinPerSoldier = 5 };
  enum { kConfirmCaption = 57000048, kCancelCaption = 57000049 };

  CCityWorkDlg(const CityWorkFamily& family, const CityWorkIds& ids) : m_family(family), m_ids(ids) {}

  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnSelChange();
  void OnBtndecreasebtnClick();
  void OnBtnincreasebtnClick();
  void OnBtnMaxClick();
  void OnBtnsendClick();

  int CityID() const { return m_iCityID; }
  int CoinCost() const { return m_iCoinCost; }
  // The card of the selected row's hero, null when none is selected.
  const HERO_INFO* SelectedHero();

  CMyListCtrl m_list;
  CCtrlStatic m_stPower, m_stCoin, m_stTimes;
  CMyUIButton m_btnDecrease, m_btnIncrease, m_btnMax, m_btnSend;

 protected:
  // Binds and hooks up the working controls.
  void ExchangeWorkControls(void* data);
  void BindWorkEvents();

 private:
  int Times() const;
  void ShowTimes(int times, const HERO_INFO* hero, int powerCost);

  CityWorkFamily m_family;
  CityWorkIds m_ids;
  int m_iCityID = 0;
  int m_iCoinCost = 0;
};

// The wall and the watch house: the same window under two dialog ids, with
// a close and a help button and their decoration around the work controls.
class CCityWallFrame : public CCityWorkDlg {
 public:
  enum {
    IDC_BTN_CLOSE = 1055,
    IDC_STATIC_POWER = 1060,
    IDC_STATIC_COIN = 1063,
    IDC_BTN_DECREASE = 1064,
    IDC_BTN_INCREASE = 1065,
    IDC_STATIC_TIMES = 1067,
    IDC_BTN_MAX = 1068,
    IDC_BTN_SEND = 1069,
    IDC_LIST = 1070,
    IDC_BTN_HELP = 1072,
  };

  explicit CCityWallFrame(const CityWorkFamily& family);
  void BindEvent() override;
  void DoDataExchange(void* data) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnhelpClick() {}

  CMyUIButton m_btnClose, m_btnHelp;
  CMyUIImage m_imgDeco[7];
  CCtrlStatic m_stCaption[4];
};
