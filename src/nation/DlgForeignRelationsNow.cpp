/*
 * Fills one card for each nation in a list reply: icon, relation type, name and a text of two
 * lines. The paging base owns the list and the requests; the code here only adds rows, so a reply
 * without a nations array adds none.
 */
#include "nation/DlgForeignRelationsNow.h"

#include <string>
#include <vector>

#include "hud/HoldRows.h"
#include "hud/HudText.h"
#include "nation/DlgDiplomatismInside.h"
#include "nation/NationPages.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgForeignRelationsNow, CDlgForeignRelationsNow::IDD);

namespace foreign_relations_now {

// The relation's name in its colour: 203 for type 3, 201 for any other.
std::string RelationMarkup(int type, const std::string& name) {
  // Type 3 with the name Truce gives "[203#Truce#]", type 1 gives "[201#Truce#]".
  return "[" + std::to_string(type == 3 ? 203 : 201) + "#" + name + "#]";
}

}  // namespace foreign_relations_now

void CDlgForeignRelationsNow::AddRows(const Json::Value& reply) {
  const Json::Value& nations = jsonget::Member(reply, "nations");
  if (nations.isArray()) {
    for (const Json::Value& nation : nations) {
      if (!nation.isObject()) continue;
      auto* card = new CDlgDiplomatismInside;
      // A card that cannot be appended ends the loop, and the nations after it are not listed.
      if (!AppendRowDialog(m_list, card, CDlgDiplomatismInside::IDD)) break;
      const int type = jsonget::Int(nation, "relationTypeId");
      const std::string name = jsonget::String(nation, "nationName");
      card->SetNationIcon(jsonget::Int(nation, "nationID"));
      card->SetRelationType(type);
      card->SetNationName(name);
      const std::string markup = foreign_relations_now::RelationMarkup(type, jsonget::String(nation, "relationName"));
      std::vector<std::string> lines;
      // Values are matched by position, and the coloured relation name is passed twice. The line
      // break parts this line from the next.
      lines.push_back(FillTexts(NationText(CDlgDiplomatismInside::kTextLine1), {markup, name, markup}) + "\r\n");
      lines.push_back(FillTexts(NationText(CDlgDiplomatismInside::kTextLine2),
                                {name, std::to_string(jsonget::Int(nation, "nationPopulation")),
                                 std::to_string(jsonget::Int(nation, "nationCityNum"))}));
      card->SetRelationContent(lines);
    }
  }
}
