/*
 * Turns a chain of paged replies into one list: SendCommand restarts the walk and asks for page 1,
 * newNetPackage picks out the matching reply, and OnList adds its cards and requests whichever
 * page the walk names next. The loaded flag is set by the first reply, not the last.
 */
#include "nation/RelationsPage.h"

#include <string>

#include "core/INetDataCenter.h"
#include "platform/JsonGet.h"

void CRelationsPage::DoDataExchange(void* data) { DDX_Control(data, IDC_LIST, m_list); }

bool CRelationsPage::OnInitDialog() {
  CMyDialog::OnInitDialog();
  SendCommand(1);
  return true;
}

void CRelationsPage::DoShow(bool show) {
  // Showing the page again sends nothing while a request is pending or once a reply has arrived.
  if (show && !m_bLoaded && !m_bAsking) SendCommand(1);
}

void CRelationsPage::SetParam(int code, void* data) {
  if (code != kCodeReset || data) return;
  m_bLoaded = false;
  m_bAsking = false;
  SetVisible(false);
}

void CRelationsPage::SendCommand(int page) {
  if (page <= 1) {
    m_walk.Begin();
    m_bAsking = true;
  }
  const std::string body = "{\"page\":" + std::to_string(page) + "}";
  getNetDataCenter()->SendOP(m_nListOp, body.c_str());
}

void CRelationsPage::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == m_nReplyOp) OnList(reply);
}

void CRelationsPage::OnList(const Json::Value& reply) {
  m_bLoaded = true;
  m_bAsking = false;
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  m_nPage = jsonget::Int(info, "now");
  m_nMaxPage = jsonget::Int(info, "max");
  // A page number below 2 starts the list over; later pages append.
  if (m_nPage < 2) m_list.ClearAllItems();
  AddCards(reply);
  int next = 0;
  if (m_walk.Next(m_nPage, m_nMaxPage, next)) {
    const std::string body = "{\"page\":" + std::to_string(next) + "}";
    getNetDataCenter()->SendOP(m_nListOp, body.c_str());
  }
}
