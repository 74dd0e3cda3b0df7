#pragma once
// The nation brief (dialog 265), first sub-page of the nation introduction:
// the nation at a glance (flag, name, capital, cities, population, yield,
// soldier speed, prime minister and the two counsellors' values) and its
// internal and external bulletins, one shown at a time. Where the server
// allows, the Amend button opens the text input box to rewrite the bulletin
// shown; the Defect button opens the defection notice.
#include <string>

#include "hud/DlgEditInput.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMySprite;

enum BulletinType { BULLETIN_INTERNAL = 0, BULLETIN_EXTERNAL = 1 };

struct BulletinStru {
  int power = 0;     // non-zero: the player may amend it
  std::string text;  // UTF-8
};

class CBulletinStruMgr {
 public:
  // Types other than the two are ignored.
  void SetBulletinText(int type, const std::string& text);
  void SetBulletinPower(int type, int power);
  const BulletinStru& Get(int type) const { return m_bulletins[type == BULLETIN_EXTERNAL ? 1 : 0]; }
  BulletinType CurrentType() const { return m_current; }
  void SetCurrentType(BulletinType type) { m_current = type; }

 private:
  BulletinStru m_bulletins[2];
  BulletinType m_current = BULLETIN_INTERNAL;
};

class CDlgBrief : public CMyDialog, public IInPutContent {
 public:
  enum {
    IDD = 265,
    IDC_IMG_BG = 1001,
    IDC_IMG_FLAG_FRAME = 1002,
    IDC_IMG_FLAG = 1004,
    IDC_STATIC_LABEL1 = 1005,  // ... 1009
    IDC_STATIC_NATION = 1010,
    IDC_STATIC_CITIES = 1011,
    IDC_STATIC_MINISTER = 1012,
    IDC_STATIC_LEFT_SIMA = 1013,
    IDC_STATIC_SPEED = 1014,
    IDC_STATIC_LABEL6 = 1015,  // ... 1018
    IDC_STATIC_CAPITAL = 1019,
    IDC_STATIC_POPULATION = 1020,
    IDC_STATIC_RIGHT_SIMA = 1021,
    IDC_STATIC_YIELD = 1022,
    IDC_IMG_BULLETIN_BG = 1023,
    IDC_IMG_RULE = 1024,
    IDC_STATIC_BULLETIN = 1025,
    IDC_BTN_BETRAY = 1026,
    IDC_BTN_INTERIOR = 1027,
    IDC_BTN_EXTERIOR = 1028,
    IDC_BTN_AMEND = 1029,
  };
  enum { kOpBrief = 1101, kOpBriefReply = 1102, kOpAmend = 1137, kOpResult = 104 };
  enum { kDlgEditInput = 296, kDlgBetray = 287, kSpriteFlag = 15 };
  static constexpr int kCodeReset = 234;
  static constexpr int kCodeBetray = 233;
  static constexpr int kTextAmended = 53041301;
  static constexpr int kTextTooLong = 53025801;
  static constexpr unsigned kColourShownTab = 0xFFBA00;
  static constexpr unsigned kColourOtherTab = 0x88F1E3;
  // The most a request body may hold: a frame's body less its field length.
  static constexpr size_t kMaxRequest = 1022;

  ~CDlgBrief() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  // text is GB18030; true when the amendment went out.
  bool OnInPutEnd(const char* text) override;

  void OnBtnInteriorClick() { ShowBulletin(BULLETIN_INTERNAL); }
  void OnBtnExteriorClick() { ShowBulletin(BULLETIN_EXTERNAL); }
  void OnBtnAmendClick();
  void OnBtnBetrayClick();

  bool IsLoaded() const { return m_bLoaded; }
  const CBulletinStruMgr& Bulletins() const { return m_bulletins; }
  // The request body of an amendment of the current bulletin to a UTF-8
  // text.
  std::string AmendBody(const std::string& utf8) const;

  CMyUIImage m_imgBg;
  CMyUIImage m_imgFlagFrame;
  CMyUIImage m_imgFlag;
  CCtrlStatic m_stLabels[9];  // 1005 to 1009, then 1015 to 1018
  CCtrlStatic m_stNation;
  CCtrlStatic m_stCities;
  CCtrlStatic m_stMinister;
  CCtrlStatic m_stLeftSima;
  CCtrlStatic m_stSpeed;
  CCtrlStatic m_stCapital;
  CCtrlStatic m_stPopulation;
  CCtrlStatic m_stRightSima;
  CCtrlStatic m_stYield;
  CMyUIImage m_imgBulletinBg;
  CMyUIImage m_imgRule;
  CCtrlStatic m_stBulletin;
  CMyUIButton m_btnBetray;
  CMyUIButton m_btnInterior;
  CMyUIButton m_btnExterior;
  CMyUIButton m_btnAmend;

 private:
  void ShowBulletin(BulletinType type);
  void OnBrief(const Json::Value& reply);
  void ShowFlag(int nationId);

  CMySprite* m_pFlagSprite = nullptr;  // the registry's
  bool m_bLoaded = false;
  CBulletinStruMgr m_bulletins;
};
