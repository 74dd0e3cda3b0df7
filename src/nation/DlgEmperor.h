#pragma once
// The king's command (dialog 240), opened from a command bubble on a city
// of the world map: the target city, when the command ends, the soldiers
// it requires and has, and a card (241) for each hero that can sign up.
#include <json/json.h>

#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgEmperor : public CMyDialog {
 public:
  enum {
    IDD = 240,
    IDC_IMG_DECO1 = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_STATIC_CITY = 1003,
    IDC_STATIC_LABEL1 = 1004,
    IDC_STATIC_LABEL2 = 1005,
    IDC_STATIC_END = 1006,
    IDC_STATIC_NEED = 1007,
    IDC_STATIC_LABEL3 = 1008,
    IDC_IMG_DECO2 = 1009,
    IDC_LIST_HEROES = 1010,
    IDC_STATIC_TITLE = 1011,
  };
  enum { kOpCommand = 1173, kOpCommandReply = 1174, kOpSignUp = 1175, kOpHeroes = 401, kOpHeroesReply = 402 };
  static constexpr int kCodeCity = 0;
  static constexpr unsigned kEndColour = 0xFF00FF00;

  ~CDlgEmperor() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnCloseClick() { SetVisible(false); }
  // Rebuilds the hero cards from a hero list reply.
  void ReadHero(int cityId, CCtrlList& list, const Json::Value& reply);

  int CityID() const { return m_nCityID; }

  CMyUIImage m_imgDeco[2];
  CMyUIButton m_btnClose;
  CCtrlStatic m_stTitle;
  CCtrlStatic m_stCity;
  CCtrlStatic m_stLabels[3];
  CCtrlStatic m_stEnd;
  CCtrlStatic m_stNeed;
  CMyListCtrl m_list;

 private:
  void OnCommand(const Json::Value& reply);

  int m_nCityID = 0;
};
