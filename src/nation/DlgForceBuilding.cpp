#include "nation/DlgForceBuilding.h"

#include <string>

#include "core/INetDataCenter.h"
#include "hud/HoldRows.h"
#include "nation/DlgForceBuildingList.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgForceBuilding, CDlgForceBuilding::IDD);

void CDlgForceBuilding::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgForceBuilding::DoShow(bool show) {
  if (show && !m_bLoaded && !m_bAsking) SendCommand(1);
}

void CDlgForceBuilding::SetParam(int code, void* data) {
  if (code != kCodeReset || data) return;
  m_bLoaded = false;
  m_bAsking = false;
  SetVisible(false);
}

void CDlgForceBuilding::SendCommand(int page) {
  if (page <= 1) {
    m_walk.Begin();
    m_bAsking = true;
  }
  const std::string body = "{\"page\":" + std::to_string(page) + "}";
  getNetDataCenter()->SendOP(kOpList, body.c_str());
}

void CDlgForceBuilding::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == kOpListReply) OnList(reply);
}

void CDlgForceBuilding::OnList(const Json::Value& reply) {
  m_bLoaded = true;
  m_bAsking = false;
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  m_nPage = jsonget::Int(info, "now");
  m_nMaxPage = jsonget::Int(info, "max");
  if (m_nPage <= 1) m_list.ClearAllItems();
  const Json::Value& techs = jsonget::Member(reply, "techs");
  if (techs.isArray()) {
    for (const Json::Value& tech : techs) {
      if (!tech.isObject()) continue;
      auto* row = new CDlgForceBuildingList;
      if (!AppendRowDialog(m_list, row, CDlgForceBuildingList::IDD)) break;
      const int now = jsonget::Int(tech, "nowCoin");
      row->SetBuildingName(jsonget::String(tech, "name").c_str());
      row->SetLevel(("Lv." + std::to_string(jsonget::Int(tech, "level"))).c_str());
      row->SetDescInfo(jsonget::String(tech, "desc").c_str());
      row->SetNeedCoin(jsonget::Int(tech, "needCoin") + now);
      row->SetContributed(now);
      row->SetLeftCoin(jsonget::Int(tech, "leftCoin"));
      row->SetIcon(jsonget::Int(tech, "id"));
      row->SetAllowPower(jsonget::Int(tech, "allowPower"));
    }
  }
  int next = 0;
  if (m_walk.Next(m_nPage, m_nMaxPage, next)) {
    const std::string body = "{\"page\":" + std::to_string(next) + "}";
    getNetDataCenter()->SendOP(kOpList, body.c_str());
  }
}
