#pragma once
// The result page of both mini-games (dialog 372), shown modal on the
// server's answer to a reported game: a text of the game's numbers, written
// in chat markup so that the numbers stand out, the score and, when the
// server gives one, the reward item with its icon, name and count.
#include <json/json.h>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgGameResult : public CMyDialog {
 public:
  enum {
    IDD = 372,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_BTN_CLOSE = 1003,
    IDC_BTN_CONFIRM = 1004,
    IDC_IMG_DECOR1 = 1005,
    IDC_IMG_DECOR2 = 1006,
    IDC_STATIC_LABEL1 = 1007,
    IDC_EDIT_TEXT = 1008,
    IDC_IMG_DECOR3 = 1018,
    IDC_STATIC_LABEL2 = 1019,
    IDC_STATIC_SCORE = 1020,
    IDC_STATIC_LABEL3 = 1021,
    IDC_IMG_REWARD_FRAME = 1022,
    IDC_IMG_REWARD_ICON = 1023,
    IDC_STATIC_REWARD_NAME = 1024,
    IDC_STATIC_REWARD_COUNT = 1025,
  };
  static constexpr int kOpMatchingResult = 2606;
  static constexpr int kOpArcheryResult = 2706;
  static constexpr int kTextMatching = 53050901;
  static constexpr int kTextArchery = 53051001;
  static constexpr int kItemIconSprite = 4;
  static constexpr unsigned kTextColour = 0xD2C2B2;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  // 2606 and 2706 with the reply show it.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  void ShowGameResult(const Json::Value& reply);
  // The result text before markup, as the page last built it.
  const std::string& ResultText() const { return m_strText; }

  void OnBtnCloseBtnClick() { SetShow(false); }
  void OnBtnConfirmBtnClick() { SetShow(false); }

  CMyUIImage m_imgBg, m_imgDecor1, m_imgDecor2, m_imgDecor3, m_imgRewardFrame, m_imgRewardIcon;
  CCtrlStatic m_stTitle, m_stLabel1, m_stLabel2, m_stLabel3, m_stScore, m_stRewardName, m_stRewardCount;
  CMyUIButton m_btnClose, m_btnConfirm;
  CCtrlEdit m_editText;

 private:
  std::string m_strText;
};
