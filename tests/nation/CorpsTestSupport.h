#pragma once
// What the corps dialogs' tests share: the nation suites' scripted server
// and drawing device, the player (user 10001 of nation 1, no corps), replies
// of corps pages and corps records, a touch on a list cell as the list
// reports it, and message boxes taken by a recorder and answered by id.
#include <json/json.h>

#include <string>
#include <vector>

#include "NationTestSupport.h"
#include "hud/DlgSysMessageBox.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"

namespace corpstest {

constexpr int kSelf = 10001;

// A page of the corps list: corps first..first + count - 1, corps n led
// by user 500 + n (the player leads the corps numbered by selfLeads).
inline std::string ListPage(int now, int max, int first, int count, int selfLeads = 0) {
  Json::Value reply;
  reply["op"] = 1826;
  reply["pageInfo"]["now"] = now;
  reply["pageInfo"]["max"] = max;
  reply["corps"] = Json::Value(Json::arrayValue);
  for (int n = first; n < first + count; ++n) {
    Json::Value c;
    c["id"] = n;
    c["name"] = "Corps " + std::to_string(n);
    c["masterUserName"] = "Master " + std::to_string(n);
    c["masterID"] = n == selfLeads ? kSelf : 500 + n;
    c["userNum"] = 10 + n;
    c["martial"] = 1000 * n;
    c["averageMartial"] = 7;
    c["levelID"] = 1;
    c["level"] = "Level " + std::to_string(n % 5 + 1);
    reply["corps"].append(c);
  }
  return Json::FastWriter().write(reply);
}

// A corps record (reply 1828).
inline Json::Value CorpsRecord(int id, int masterId, int selfCorps, int selfNation) {
  Json::Value r;
  r["op"] = 1828;
  r["id"] = id;
  r["name"] = "Corps " + std::to_string(id);
  r["masterIcon"] = 3;
  r["masterID"] = masterId;
  r["masterUserName"] = "Master " + std::to_string(id);
  r["userNum"] = 12;
  r["userNumMax"] = 30;
  r["declaration"] = "We hold the river.";
  r["isSelfCorps"] = selfCorps;
  r["isSelfNation"] = selfNation;
  return r;
}

// A click on the cell (row, col) of a list, as a touch there reports it:
// from a cell window of the row, at the middle of that cell.
inline void ClickCell(CCtrlList& list, int row, int col) {
  int ref = -1;
  for (int k = 0; k < list.GetColCount() && ref < 0; ++k) {
    if (dynamic_cast<CCtrlStatic*>(list.GetColObj(row, k))) ref = k;
  }
  ASSERT_GE(ref, 0) << "row " << row << " has no text cell";
  CWndObject* refCell = list.GetColObj(row, ref);
  K5_POS at = CWndObject::PointToScreen(refCell, {0, 0});
  for (int k = 0; k < ref; ++k) at.x -= list.GetColWidth(k);
  for (int k = 0; k < col; ++k) at.x += list.GetColWidth(k);
  at.x += list.GetColWidth(col) / 2;
  at.y += list.GetRowHeight() / 2;
  CWndObject* source = list.GetColObj(row, col) ? list.GetColObj(row, col) : refCell;
  source->MouseClickedHandler(source, at, nullptr);
}

inline std::string CellText(CCtrlList& list, int row, int col) {
  const char* text = list.GetItemText(row, col);
  return text ? text : "";
}

// Takes every message box: its id, text and delegate; answered by id.
class BoxRecorder : public ISysMessageBoxAnswerer {
 public:
  struct Box {
    int id;
    std::string text;
    IMessageBoxDelegate* delegate;
  };
  BoxRecorder() { SetSysMessageBoxAnswerer(this); }
  ~BoxRecorder() override { SetSysMessageBoxAnswerer(nullptr); }
  void OnMessageBox(int msgId, const char* text, int, IMessageBoxDelegate* delegate) override {
    boxes.push_back({msgId, text ? text : "", delegate});
  }
  void Answer(const Box& box, int button) const { box.delegate->MessageBoxCallBack(box.id, button); }
  std::vector<Box> boxes;
};

class Suite : public nationtest::ServerSuite {
 protected:
  void SetUp() override {
    nationtest::ServerSuite::SetUp();
    USER_INFO& self = Vela_GLOBAL_DATA::s_CurUser;
    self.iUserID = kSelf;
    self.iNationID = 1;
    self.iCorpsID = 0;
  }
  // Waits until everything sent so far has reached the server, keeping the
  // mark.
  void Settle() {
    size_t before = 0;
    for (const herotest::Request& r : Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(WaitRequests(9, before + 1));
  }
  int Count(int op) {
    int n = 0;
    for (int o : RequestOps()) n += o == op ? 1 : 0;
    return n;
  }
  // The pages of op 1825 asked since the mark, in order.
  std::vector<int> ListPagesAsked() {
    std::vector<int> pages;
    for (const herotest::Request& r : Requests()) {
      if (r.op == 1825) pages.push_back(jsonget::Int(r.body, "page"));
    }
    return pages;
  }
  std::vector<herotest::Request> Of(int op) {
    std::vector<herotest::Request> out;
    for (const herotest::Request& r : Requests()) {
      if (r.op == op) out.push_back(r);
    }
    return out;
  }
};

}  // namespace corpstest
