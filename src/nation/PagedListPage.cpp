/*
 * Fills one list by asking page after page. SendCommand(1) starts a walk, and each reply goes
 * through OnList, where m_walk decides whether its rows are taken and which page to ask next.
 * m_bLoaded and m_bAsking keep repeated showings from starting a second walk.
 */
#include "nation/PagedListPage.h"

#include <string>

#include "core/INetDataCenter.h"
#include "platform/JsonGet.h"

void CPagedListPage::DoDataExchange(void* data) { DDX_Control(data, m_setup.listId, m_list); }

bool CPagedListPage::OnInitDialog() {
  CMyDialog::OnInitDialog();
  if (m_setup.askOnInit) SendCommand(1);
  return true;
}

void CPagedListPage::DoShow(bool show) {
  if (show && !m_bLoaded && !m_bAsking) SendCommand(1);
}

void CPagedListPage::SetParam(int code, void* data) {
  if (code != m_setup.resetCode || data) return;
  // Both flags are cleared, so the next showing asks again even if an earlier request is still
  // unanswered.
  m_bLoaded = false;
  m_bAsking = false;
  SetVisible(false);
}

void CPagedListPage::SendCommand(int page) {
  if (page <= 1) {
    // Starting the walk before sending lowers its highest asked page to 1, so late replies for
    // further pages of the previous walk are refused until this walk asks for them.
    m_walk.Begin();
    m_bAsking = true;
  }
  const std::string body = "{\"page\":" + std::to_string(page) + "}";
  getNetDataCenter()->SendOP(m_setup.listOp, body.c_str());
}

void CPagedListPage::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == m_setup.replyOp) OnList(reply);
}

void CPagedListPage::OnList(const Json::Value& reply) {
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  const int now = jsonget::Int(info, "now");
  // Must come before any change of state: a refused reply may not clear the list, add rows or ask
  // for another page.
  if (!m_walk.Takes(now)) return;
  m_bLoaded = true;
  m_bAsking = false;
  m_nPage = now;
  m_nMaxPage = jsonget::Int(info, "max");
  if (m_nPage <= 1) m_list.ClearAllItems();
  AddRows(reply);
  int next = 0;
  if (m_walk.Next(m_nPage, m_nMaxPage, next)) {
    const std::string body = "{\"page\":" + std::to_string(next) + "}";
    getNetDataCenter()->SendOP(m_setup.listOp, body.c_str());
  }
}
