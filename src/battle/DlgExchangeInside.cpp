/*
 * Keeps the whole reward list and shows four entries of it at a time. A list reply replaces
 * m_rewards and draws page 1; afterwards UpdateDate moves m_nPageIndex and fills the rows from the
 * kept list. The exchange buttons turn their row into a list index with that same m_nPageIndex, so
 * the reward asked for is the one drawn in the row.
 */
#include "battle/DlgExchangeInside.h"

#include "core/INetDataCenter.h"
#include "core/SpriteManage.h"
#include "core/SysResManager.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgExchangeInside, CDlgExchangeInside::IDD);

void CDlgExchangeInside::DoDataExchange(void* data) {
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_IMG_1001 + k, m_imgDeco[k]);
  for (int r = 0; r < kRows; ++r) {
    // Each row owns eight consecutive ids in the order of Row's fields: row 2 starts at 1005 + 8 *
    // 2 = 1021 and its button is 1028.
    const int base = IDC_ROW1 + kRowStride * r;
    Row& row = m_rows[r];
    DDX_Control(data, base, row.bg);
    DDX_Control(data, base + 1, row.icon);
    DDX_Control(data, base + 2, row.name);
    DDX_Control(data, base + 3, row.reputeLabel);
    DDX_Control(data, base + 4, row.repute);
    DDX_Control(data, base + 5, row.exploitLabel);
    DDX_Control(data, base + 6, row.exploit);
    DDX_Control(data, base + 7, row.exchange);
  }
}

void CDlgExchangeInside::BindEvent() {
  m_rows[0].exchange.m_OnClick.bind(this, &CDlgExchangeInside::OnBtnChange1Click);
  m_rows[1].exchange.m_OnClick.bind(this, &CDlgExchangeInside::OnBtnChange2Click);
  m_rows[2].exchange.m_OnClick.bind(this, &CDlgExchangeInside::OnBtnChange3Click);
  m_rows[3].exchange.m_OnClick.bind(this, &CDlgExchangeInside::OnBtnChange4Click);
}

void CDlgExchangeInside::Exchange(int row) {
  // Reward indices are compared as signed numbers before any look-up: a
  // row past the list, or a page below the first, exchanges nothing.
  const int index = m_nPageIndex * kRows + row;
  // On the second page m_nPageIndex is 1, so row 2 gives 1 * 4 + 2 = 6, the seventh reward.
  if (index < 0 || !m_rewards.isArray() || index >= static_cast<int>(m_rewards.size())) return;
  const int id = jsonget::as::Int(jsonget::Element(m_rewards, static_cast<unsigned>(index)), "id");
  if (CRVLog::Format("{\"id\":%d}", id)) getNetDataCenter()->SendOP(kOpExchange, CRVLog::tmpBuffer());
}

void CDlgExchangeInside::UpdateDate(int page) {
  namespace as = jsonget::as;
  m_nPageIndex = page - 1;
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(kItemSprite);
  const int count = m_rewards.isArray() ? static_cast<int>(m_rewards.size()) : 0;
  for (int r = 0; r < kRows; ++r) {
    Row& row = m_rows[r];
    const int i = m_nPageIndex * kRows + r;
    tagRECT rect{0, 0, 0, 0};
    if (i >= 0 && i < count) {
      const Json::Value& reward = jsonget::Element(m_rewards, static_cast<unsigned>(i));
      row.name.SetWindowTextWithUTF8(as::Text(reward, "name").c_str());
      row.repute.SetWindowText(as::Text(reward, "repute").c_str());
      row.exploit.SetWindowText(as::Text(reward, "exploit").c_str());
      const int frame = getSysResManager()->GetShopItemIcon(as::Int(reward, "itemID"));
      if (sprite && sprite->GetFrameRect(frame, &rect)) {
        // SetImage is given a right and bottom one greater than the frame's, so a frame from 0 to
        // 31 is passed as 0 to 32. Without a sprite or a frame the icon keeps its earlier picture.
        row.icon.SetImage(sprite->GetImageObj(), {rect.left, rect.top, rect.right + 1, rect.bottom + 1}, true);
      }
      row.exchange.SetStatus(enSTATUS_NORMAL);
    } else {
      row.name.SetWindowText("--");
      row.repute.SetWindowText("");
      row.exploit.SetWindowText("");
      if (sprite && sprite->GetFrameRect(0, &rect)) {
        row.icon.SetImage(sprite->GetImageObj(), {rect.left, rect.top, rect.right + 1, rect.bottom + 1}, true);
      }
      row.exchange.SetStatus(enSTATUS_DISABLED);
    }
  }
}

void CDlgExchangeInside::newNetPackage(void* packet) {
  if (!packet || !isVisible()) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // Here kOpList is the reply's code, 1022; in CDlgExchange the same name stands for the request,
  // 1021.
  if (jsonget::as::Int(reply, "op") != kOpList) return;
  // Copied, because later pages and exchanges work from this list without a new request, after the
  // packet has been dealt with.
  m_rewards = jsonget::Member(reply, "rewards");
  UpdateDate(1);
}
