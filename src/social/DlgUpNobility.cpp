/*
 * Lets the player contribute an item towards the next nobility rank and shows the current rank,
 * progress and stock. SetParam starts the exchange by asking for the player's record and the
 * tribute item. The replies fill the fields, and the item reply also sets m_nItemId, which
 * Contribute sends and which the use reply must match. After a use the record is requested again,
 * so rank and progress follow the server and are not worked out here.
 */
#include "social/DlgUpNobility.h"

#include <cstdlib>
#include <string>

#include "core/INetDataCenter.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"
#include "ui/TString.h"

REGISTER_DIALOG(CDlgUpNobility, CDlgUpNobility::IDD);

void CDlgUpNobility::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  for (int i = 0; i < kLabels; ++i) DDX_Control(data, kLabelIds[i], m_stLabels[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_RANK, m_stRank);
  DDX_Control(data, IDC_STATIC_OWNED, m_stOwned);
  DDX_Control(data, IDC_STATIC_PROGRESS, m_stProgress);
  DDX_Control(data, IDC_EDIT_NUM, m_editNum);
  DDX_Control(data, IDC_BTN_MAX, m_btnMax);
  DDX_Control(data, IDC_BTN_CONTRIBUTE, m_btnContribute);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgUpNobility::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgUpNobility::OnBtnCloseClick);
  m_btnMax.m_OnClick.bind(this, &CDlgUpNobility::OnBtnMaxClick);
  m_btnContribute.m_OnClick.bind(this, &CDlgUpNobility::OnBtnContributeClick);
}

bool CDlgUpNobility::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The highest rank first.
  for (int r = 0; r < kRanks; ++r) {
    const int row = m_list.InsertRow();
    if (row < 0) break;
    // Row 0 gets rank kRanks - 1 and the last row rank 0. Text ids step by 100 per rank and by 1
    // per column, so rank 3, column 2 reads kTextRankBase + 302.
    const int rank = kRanks - 1 - r;
    for (int c = 0; c < kColumns; ++c) {
      m_list.SetColValueWithUTF8(row, c, HudText(kTextRankBase + 100 * rank + c), false);
    }
  }
  return true;
}

// Both arguments are ignored: any call means a refresh. The number stays at 0 until the item reply
// arrives.
void CDlgUpNobility::SetParam(int, void*) {
  m_editNum.SetWindowText("0");
  getNetDataCenter()->SendOP(kOpOwnRecord, nullptr);
  getNetDataCenter()->SendOP(kOpTributeItem, nullptr);
}

// Proposes the whole stock as the amount, with the field's upper limit moved along with it.
void CDlgUpNobility::ShowOwned(int owned) {
  m_nOwned = owned;
  const std::string text = std::to_string(owned);
  m_stOwned.SetWindowText(text.c_str());
  m_editNum.SetMinValue(1);
  m_editNum.SetMaxValue(owned);
  m_editNum.SetWindowText(text.c_str());
}

void CDlgUpNobility::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case 228:
      m_nItemId = jsonget::Int(reply, "id");
      ShowOwned(jsonget::Int(reply, "num"));
      break;
    case 202: {
      const int64_t n = jsonget::Int(reply, "nobility");
      m_stRank.SetWindowTextWithUTF8(HudText(LangTextID(kTextRankNameBase + 100 * n)));
      m_nCourtTribute = jsonget::Int(reply, "courtTribute");
      // The name is that of rank n, the requirement that of rank n + 1: for n = 2 the offsets are
      // 200 and 300. A tribute of 450 against a text of 1000 shows 450/1000.
      const std::string progress =
          std::to_string(m_nCourtTribute) + "/" + HudText(LangTextID(kTextRankNeedBase + 100 * (n + 1)));
      m_stProgress.SetWindowTextWithUTF8(progress.c_str());
      break;
    }
    case 1402:
      // Another item's use is none of this dialog's business.
      if (jsonget::Int(reply, "id") != m_nItemId) break;
      ShowOwned(jsonget::Int(reply, "num"));
      // This reply is read only for the remaining count; tribute and rank come with the record.
      getNetDataCenter()->SendOP(kOpOwnRecord, nullptr);
      break;
    default:
      break;
  }
}

void CDlgUpNobility::OnBtnMaxClick() { m_editNum.SetWindowText(std::to_string(m_nOwned).c_str()); }

// Item 5 with 20 typed in sends {"id":5,"args":{"num":20}}. Nothing on screen changes until reply
// 1402 comes back; atoi turns text without digits into 0.
void CDlgUpNobility::OnBtnContributeClick() {
  const int num = std::atoi(m_editNum.GetText().c_str());
  const std::string body =
      "{\"id\":" + std::to_string(m_nItemId) + ",\"args\":{\"num\":" + std::to_string(num) + "}}";
  getNetDataCenter()->SendOP(kOpUseItem, body.c_str());
}
