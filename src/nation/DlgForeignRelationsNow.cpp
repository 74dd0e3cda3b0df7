#include "nation/DlgForeignRelationsNow.h"

#include <string>
#include <vector>

#include "core/INetDataCenter.h"
#include "hud/HoldRows.h"
#include "hud/HudText.h"
#include "nation/DlgDiplomatismInside.h"
#include "nation/NationPages.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgForeignRelationsNow, CDlgForeignRelationsNow::IDD);

void CDlgForeignRelationsNow::DoDataExchange(void* data) { DDX_Control(data, IDC_LIST, m_list); }

bool CDlgForeignRelationsNow::OnInitDialog() {
  CMyDialog::OnInitDialog();
  SendCommand(1);
  return true;
}

void CDlgForeignRelationsNow::DoShow(bool show) {
  if (show && !m_bLoaded && !m_bAsking) SendCommand(1);
}

void CDlgForeignRelationsNow::SetParam(int code, void* data) {
  if (code != kCodeReset || data) return;
  m_bLoaded = false;
  m_bAsking = false;
  SetVisible(false);
}

void CDlgForeignRelationsNow::SendCommand(int page) {
  if (page <= 1) {
    m_walk.Begin();
    m_bAsking = true;
  }
  const std::string body = "{\"page\":" + std::to_string(page) + "}";
  getNetDataCenter()->SendOP(kOpList, body.c_str());
}

void CDlgForeignRelationsNow::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == kOpListReply) OnList(reply);
}

namespace foreign_relations_now {

// The relation's name in its colour: 203 for type 3, 201 for any other.
std::string RelationMarkup(int type, const std::string& name) {
  return "[" + std::to_string(type == 3 ? 203 : 201) + "#" + name + "#]";
}

}  // namespace foreign_relations_now

void CDlgForeignRelationsNow::OnList(const Json::Value& reply) {
  m_bLoaded = true;
  m_bAsking = false;
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  m_nPage = jsonget::Int(info, "now");
  m_nMaxPage = jsonget::Int(info, "max");
  if (m_nPage < 2) m_list.ClearAllItems();
  const Json::Value& nations = jsonget::Member(reply, "nations");
  if (nations.isArray()) {
    for (const Json::Value& nation : nations) {
      if (!nation.isObject()) continue;
      auto* card = new CDlgDiplomatismInside;
      if (!AppendRowDialog(m_list, card, CDlgDiplomatismInside::IDD)) break;
      const int type = jsonget::Int(nation, "relationTypeId");
      const std::string name = jsonget::String(nation, "nationName");
      card->SetNationIcon(jsonget::Int(nation, "nationID"));
      card->SetRelationType(type);
      card->SetNationName(name);
      const std::string markup = foreign_relations_now::RelationMarkup(type, jsonget::String(nation, "relationName"));
      std::vector<std::string> lines;
      lines.push_back(FillTexts(NationText(CDlgDiplomatismInside::kTextLine1), {markup, name, markup}) + "\r\n");
      lines.push_back(FillTexts(NationText(CDlgDiplomatismInside::kTextLine2),
                                {name, std::to_string(jsonget::Int(nation, "nationPopulation")),
                                 std::to_string(jsonget::Int(nation, "nationCityNum"))}));
      card->SetRelationContent(lines);
    }
  }
  int next = 0;
  if (m_walk.Next(m_nPage, m_nMaxPage, next)) {
    const std::string body = "{\"page\":" + std::to_string(next) + "}";
    getNetDataCenter()->SendOP(kOpList, body.c_str());
  }
}
