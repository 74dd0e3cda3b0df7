/*
 * Fills the result page from the server's reply to a finished mini-game. SetParam takes the reply
 * and hands it to ShowGameResult, which turns the params into strings, puts them into the text of
 * the game concerned and has the chat parser write that into the edit control. The score and the
 * reward follow. The controls are reused from one result to the next, so each part is cleared,
 * overwritten or hidden on every fill.
 */
#include "minigames/DlgGameResult.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/MultLangController.h"
#include "core/SpriteManage.h"
#include "core/SysResManager.h"
#include "hud/ChatHtml.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

REGISTER_DIALOG(CDlgGameResult, CDlgGameResult::IDD);

namespace dlg_game_result {

// Each number of the text as its own short string.
std::string Whole(const Json::Value& v) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", jsonget::ToInt(v));
  return text;
}

// Four decimals at most, without the zeros that end them: a player reads
// "60 seconds", not "60.0000 seconds".
std::string Decimal(const Json::Value& v) {
  // Works on the printed text: 12.345 prints as "12.3450" and ends as "12.345"; 60 prints as
  // "60.0000", loses its zeros, then the bare point.
  char text[32];
  std::snprintf(text, sizeof text, "%.04f", jsonget::ToDouble(v));
  std::string out = text;
  // Without a point the zeros belong to the whole number and must stay. With one, the loop stops
  // at the point at the latest, so the string never runs empty.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

}  // namespace dlg_game_result

void CDlgGameResult::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_IMG_DECOR1, m_imgDecor1);
  DDX_Control(data, IDC_IMG_DECOR2, m_imgDecor2);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabel1);
  DDX_Control(data, IDC_EDIT_TEXT, m_editText);
  DDX_Control(data, IDC_IMG_DECOR3, m_imgDecor3);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabel2);
  DDX_Control(data, IDC_STATIC_SCORE, m_stScore);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabel3);
  DDX_Control(data, IDC_IMG_REWARD_FRAME, m_imgRewardFrame);
  DDX_Control(data, IDC_IMG_REWARD_ICON, m_imgRewardIcon);
  DDX_Control(data, IDC_STATIC_REWARD_NAME, m_stRewardName);
  DDX_Control(data, IDC_STATIC_REWARD_COUNT, m_stRewardCount);
}

void CDlgGameResult::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgGameResult::OnBtnCloseBtnClick);
  m_btnConfirm.m_OnClick.bind(this, &CDlgGameResult::OnBtnConfirmBtnClick);
}

bool CDlgGameResult::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The edit control only displays the result, so typing is turned off.
  m_editText.m_bReadOnly = true;
  m_editText.RebuildLine(0);
  return true;
}

// Other codes, or a null reply, leave the page as it was. The reply is read during this call and
// its pointer is not kept.
void CDlgGameResult::SetParam(int code, void* data) {
  if ((code == kOpMatchingResult || code == kOpArcheryResult) && data)
    ShowGameResult(*static_cast<const Json::Value*>(data));
}

void CDlgGameResult::ShowGameResult(const Json::Value& reply) {
  m_editText.Clear();
  // Emptied first, so a reply that yields no text leaves an empty box and not the numbers of the
  // last game.
  m_strText.clear();
  const Json::Value& params = jsonget::Member(reply, "params");
  std::vector<std::string> values;
  int textId = 0;
  // The reply's own op picks the text, not the code given to SetParam.
  switch (jsonget::Int(reply, "op")) {
    case kOpMatchingResult:
      // The matching game's fast, timely and missed rounds, its spare wrong
      // taps and its time.
      if (params.isArray() && params.size() == 5) {
        // The order of the values is part of the text's contract: four whole numbers, then the
        // time. Params of another size leave textId at 0 and no text is built.
        for (unsigned i = 0; i < 4; ++i) values.push_back(dlg_game_result::Whole(params[i]));
        values.push_back(dlg_game_result::Decimal(params[4]));
        textId = kTextMatching;
      }
      break;
    case kOpArcheryResult:
      // Two values here, the first whole and the second with decimals; the size of params is not
      // checked for this game.
      values.push_back(dlg_game_result::Whole(jsonget::Element(params, 0)));
      values.push_back(dlg_game_result::Decimal(jsonget::Element(params, 1)));
      textId = kTextArchery;
      break;
    default:
      break;
  }
  if (textId != 0) getIMultLangController()->get_MultiLangWordByIDWithRepStrs(textId, values, m_strText);
  // The numbers stand out in the colours of the text's markup.
  if (CChatParse* parser = CreateChatParse()) {
    if (!m_strText.empty()) parser->ParseToEditWithUTF8(m_strText, m_editText, kTextColour);
    // Runs for an empty text too, since the parser was created before the text was looked at.
    DeleteChatParse(parser);
  }

  char text[32];
  std::snprintf(text, sizeof text, "%d", jsonget::Int(reply, "score"));
  m_stScore.SetWindowTextWithUTF8(text);

  const int reward = jsonget::Int(reply, "rewardID");
  // Reward ids start at 1. For 0 or less the four reward controls are hidden and the rest of the
  // fill is skipped.
  const bool hasReward = reward >= 1;
  m_imgRewardFrame.SetVisible(hasReward);
  m_imgRewardIcon.SetVisible(hasReward);
  m_stRewardName.SetVisible(hasReward);
  m_stRewardCount.SetVisible(hasReward);
  if (!hasReward) return;
  CMySprite* icons = GetSpriteManage()->GetSpriteViaID(kItemIconSprite);
  tagRECT rect{0, 0, 0, 0};
  // Taken off first, so a reward whose frame cannot be found shows no icon and not that of an
  // earlier result.
  m_imgRewardIcon.SetImage(nullptr, rect, true);
  if (icons && icons->GetImageObj() && icons->GetFrameRect(getSysResManager()->GetShopItemIcon(reward), &rect)) {
    // Sprite frames end inclusive; the image takes the end past the last pixel.
    ++rect.right;
    // A frame running from 0 to 31 becomes 0 to 32, a width of 32.
    ++rect.bottom;
    m_imgRewardIcon.SetImage(icons->GetImageObj(), rect, true);
  }
  m_stRewardName.SetWindowTextWithUTF8(getSysResManager()->GetIniString(7, reward, 1));
  std::snprintf(text, sizeof text, "x%d", jsonget::Int(reply, "rewardNum"));
  m_stRewardCount.SetWindowTextWithUTF8(text);
}
