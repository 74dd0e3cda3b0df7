#pragma once
// What the ranking board's and the own information window's tests share:
// the scripted server and drawing device of the nation windows' tests, a
// few nations known to the client, the own player, and stand-ins for the
// windows of other areas these screens open.
#include <json/json.h>

#include <string>
#include <vector>

#include "../nation/NationTestSupport.h"
#include "core/GlobalData.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/TString.h"

namespace ranktest {

constexpr int kOwnId = 42;
constexpr const char* kOwnName = "Ayla";

// The nations the client knows, with their ids.
inline void SetNations(const std::vector<std::pair<int, std::string>>& nations) {
  Vela_GLOBAL_DATA::s_mapNation.clear();
  for (const auto& [id, name] : nations) {
    NATION_INFO& info = Vela_GLOBAL_DATA::s_mapNation[id];
    info.iNationID = id;
    info.strName = name;
  }
}

inline void SetOwnPlayer() {
  Vela_GLOBAL_DATA::s_CurUser.iUserID = kOwnId;
  Vela_GLOBAL_DATA::s_CurUser.strNickname = kOwnName;
}

inline std::string Utf8(const std::string& gb18030) { return CTString::GB2UTF8(gb18030.c_str()); }
inline std::string Text(const CCtrlStatic& st) { return Utf8(st.GetWindowText()); }
inline std::string Cell(CCtrlList& list, int row, int col) {
  const char* text = list.GetItemText(row, col);
  return text ? Utf8(text) : std::string("<none>");
}
inline std::string Title(CCtrlList& list, int col) {
  std::string title;
  list.GetHeaderTitle(col, title);
  return Utf8(title);
}

// A click on a cell as the list reports it: the touch selects the row and
// the column, then the dialog sees the click from the cell's window.
inline void ClickCell(CMyDialog& dlg, CCtrlList& list, int row, int col) {
  list.SetSelRow(row);
  list.SetSelCol(col);
  CWndObject* cell = list.GetColObj(row, col);
  ASSERT_NE(cell, nullptr) << row << "," << col;
  dlg.RefWndPro(enREFEVENT_MOUSECLICKED, cell, K5_POS{2, 2}, nullptr);
}

class Suite : public nationtest::ServerSuite {
 protected:
  void SetUp() override {
    nationtest::ServerSuite::SetUp();
    SetOwnPlayer();
  }
  // The requests of one op since the mark, bodies in order, once
  // everything sent so far has arrived.
  std::vector<Json::Value> Bodies(int op) {
    SettledOps();
    std::vector<Json::Value> out;
    for (const herotest::Request& r : Requests()) {
      if (r.op == op) out.push_back(r.body);
    }
    return out;
  }
  // Waits until everything sent so far has arrived, then reads the ops.
  std::vector<int> SettledOps() {
    size_t before = 0;
    for (const herotest::Request& r : Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(WaitRequests(9, before + 1));
    std::vector<int> ops;
    for (int op : RequestOps()) {
      if (op != 9) ops.push_back(op);
    }
    return ops;
  }
};

}  // namespace ranktest
