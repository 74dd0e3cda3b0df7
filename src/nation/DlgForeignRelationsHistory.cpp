#include "nation/DlgForeignRelationsHistory.h"

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "hud/HoldRows.h"
#include "nation/DlgDiplomatismList.h"
#include "nation/NationPages.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgForeignRelationsHistory, CDlgForeignRelationsHistory::IDD);

namespace foreign_relations_history {

// The sentence of a change by its operation type, told from the player's
// nation (own) or from the other one; 0 for a type without one.
int RelationHistoryText(int operation, bool own) {
  switch (operation) {
    case 0:
    case 3: return own ? 53042901 : 53043001;
    case 1: return own ? 53043101 : 53043201;
    case 2: return own ? 53046601 : 53046701;
    default: return 0;
  }
}

}  // namespace foreign_relations_history

void CDlgForeignRelationsHistory::AddRows(const Json::Value& reply) {
  const Json::Value& logs = jsonget::Member(reply, "logs");
  if (logs.isArray()) {
    for (const Json::Value& log : logs) {
      if (!log.isObject()) continue;
      auto* card = new CDlgDiplomatismList;
      if (!AppendRowDialog(m_list, card, CDlgDiplomatismList::IDD)) break;
      const int first = jsonget::Int(log, "nationID1");
      const bool own = first == Vela_GLOBAL_DATA::s_CurUser.iNationID;
      // The operator is a player: his name must stay text in the sentence.
      const std::string op = NationPlainMarkup(jsonget::String(log, "operater"));
      const std::string nation = jsonget::String(log, "nationName");
      std::vector<std::string> values;
      values.push_back(own ? op : nation);
      values.push_back(own ? nation : op);
      values.push_back("[" + std::to_string(200LL + jsonget::Int(log, "relationTypeId")) + "#");
      values.push_back(jsonget::String(log, "relationShip"));
      std::string sentence;
      const int text = foreign_relations_history::RelationHistoryText(jsonget::Int(log, "operationType"), own);
      if (text) getIMultLangController()->get_MultiLangWordByIDWithRepStrs(text, values, sentence);
      card->SetWord(sentence.c_str());
      card->SetTime(jsonget::String(log, "operationTime").c_str());
      card->SetNationIcon(first);
    }
  }
}
