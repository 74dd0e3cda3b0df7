/*
 * Runs the march setup as a chain of requests and replies. Setting a target empties the rows and
 * asks for the selections (421) and the travel data (425); the travel reply then asks for the
 * heroes (401), whose reply builds the rows with the travel data merged in. Ticks live in the
 * rows' check boxes, and CountSelected copies them into m_selections, so it has to run before code
 * that reads the ticked flags. The go button checks the ticked rows against the stored replies and
 * hands the data to dialog 192, which sends the march.
 */
#include "army/DlgGoOut1.h"

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "heroes/HeroRecord.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgGoOut1, CDlgGoOut1::IDD);

namespace dlg_go_out1 {

// Whether any array among the "selections" of reply 422 holds the city.
bool SelectionsHold(const Json::Value& reply, int city) {
  // The ids sit in lists inside a list: with [[3,7],[12]] the cities 7 and 12 are found and 5 is
  // not. Elements of another type are skipped, and a missing or non-array member holds no city.
  const Json::Value& lists = jsonget::Member(reply, "selections");
  if (!lists.isArray()) return false;
  for (const Json::Value& list : lists) {
    if (!list.isArray()) continue;
    for (const Json::Value& id : list) {
      if (jsonget::as::IsInt(id) && jsonget::as::Int(id) == city) return true;
    }
  }
  return false;
}

bool IsOp(const Json::Value& reply, int op) {
  // The type is tested before the value is read, so a reply whose op is not an integer matches no
  // op.
  return jsonget::as::IsInt(reply, "op") && jsonget::as::Int(reply, "op") == op;
}

}  // namespace dlg_go_out1

void CDlgGoOut1::DoDataExchange(void* data) {
  const int images[4] = {1001, 1003, 1005, 1009};
  for (int i = 0; i < 4; ++i) DDX_Control(data, images[i], m_imgDecor[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_MAP, m_btnMap);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_CHECK_ALL, m_chkAll);
  DDX_Control(data, IDC_BTN_GO, m_btnGo);
  DDX_Control(data, IDC_BTN_TACTICS, m_btnTactics);
  DDX_Control(data, IDC_CITY, m_stCity);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_COUNTER, m_stCounter);
  const int captions[3] = {1002, 1006, 1008};
  for (int i = 0; i < 3; ++i) DDX_Control(data, captions[i], m_stCaptions[i]);
}

void CDlgGoOut1::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgGoOut1::OnBtncloseClick);
  m_btnMap.m_OnClick.bind(this, &CDlgGoOut1::OnBtnmapClick);
  m_chkAll.m_OnClick.bind(this, &CDlgGoOut1::OnCheckAllClick);
  m_btnGo.m_OnClick.bind(this, &CDlgGoOut1::OnBtngoClick);
  m_btnTactics.m_OnClick.bind(this, &CDlgGoOut1::OnBtntacticsClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgGoOut1::OnBtnhelpClick);
}

bool CDlgGoOut1::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stCity.SetWindowText("");
  m_stCounter.SetWindowText("");
  return true;
}

CDlgGoOutList* CDlgGoOut1::Row(int i) const {
  // An index outside the rows gives null, so callers have to test the result.
  if (i < 0 || i >= static_cast<int>(m_selections.size())) return nullptr;
  return m_selections[i].row;
}

// The data carries an integer or a yes/no flag in the pointer itself. A preselected hero has to be
// set after the reset, which clears it, and before the hero list arrives, because BuildList reads
// it while making the rows.
void CDlgGoOut1::SetParam(int code, void* data) {
  const int value = HeroParamInt(data);
  switch (code) {
    case kCodeReset:
      m_chkAll.SetChecked(data != nullptr);
      m_btnTactics.SetStatus(data ? enSTATUS_NORMAL : enSTATUS_DISABLED);
      m_preselectedHero = -1;
      break;
    case kCodeRecount: {
      if (!data) break;
      const int ticked = CountSelected();
      ShowCounter(ticked);
      break;
    }
    case kCodeHero: m_preselectedHero = value; break;
    case kCodeTarget:
      // The rows shown carry no travel to this target: they go until the
      // target's own list comes (ticked, they would march without it).
      m_list.ClearAllItems();
      m_selections.clear();
      m_entries.clear();
      m_stCounter.SetWindowText("");
      m_targetCity = value;
      m_stCity.SetWindowTextWithUTF8(getSysResManager()->GetCityName(value).c_str());
      getNetDataCenter()->SendOP(kOpSelections, "{\"op\":421,\"cityID\":88}");
      if (CRVLog::Format("{\"op\":425,\"toCityID\":%d}", value)) {
        getNetDataCenter()->SendOP(kOpTravel, CRVLog::tmpBuffer());
      }
      break;
    case kCodeHeroList:
      if (data) getNetDataCenter()->SendOP(kOpHeroList, nullptr);
      break;
    default: break;
  }
}

void CDlgGoOut1::newNetPackage(void* packet) {
  namespace d = dlg_go_out1;
  // Replies that arrive while the dialog is hidden are dropped, so it must be visible by the time
  // the answers to its requests come.
  if (!packet || !isVisible()) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (d::IsOp(reply, kOpSelectionsReply)) {
    m_json422 = reply;
  } else if (d::IsOp(reply, kOpTravelReply)) {
    m_json426 = reply;
    // The hero list is asked for after the travel data is stored, because BuildList merges that
    // data into the rows it makes.
    SetParam(kCodeHeroList, HeroParam(1));
  } else if (d::IsOp(reply, kOpHeroListReply)) {
    BuildList(reply);
  }
}

void CDlgGoOut1::BuildList(const Json::Value& reply) {
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  if (!heroes.isArray()) return;
  m_entries.clear();
  for (const Json::Value& hero : heroes) {
    army_goout entry;
    if (entry.Read(hero)) m_entries.push_back(entry);
  }
  // The entries are all read and merged before the first row is made: a row is given the address
  // of its entry, and a later push_back could move the entries in memory.
  MergeTravel();
  m_list.ClearAllItems();
  m_selections.clear();
  int ticked = 0;
  for (const army_goout& entry : m_entries) {
    auto* row = new CDlgGoOutList;
    if (!AppendRowDialog(m_list, row, CDlgGoOutList::IDD)) break;
    row->SetArmyGoOut(&entry);
    // The flag starts false even for the preselected hero; CountSelected later brings it in line
    // with the box.
    m_selections.push_back(sel_troops{row, entry.heroId, entry.troopId, false});
    if (entry.heroId == m_preselectedHero) {
      row->SetCheckCtlState(true);
      ++ticked;
    }
  }
  if (m_entries.empty()) ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(53, 207, 1));
  // The rows ticked: a preselected hero the list does not hold ticks none.
  // A ticked hero's tactics can be set at once.
  ShowCounter(ticked);
}

void CDlgGoOut1::MergeTravel() {
  const Json::Value& heroes = jsonget::Member(m_json426, "heroes");
  if (heroes.isNull() || m_entries.empty() || !heroes.isArray() || heroes.empty()) return;
  for (const Json::Value& hero : heroes) {
    const int id = jsonget::as::Int(hero, "id");
    // Heroes are matched by id, not by position. An entry the travel reply does not name keeps
    // what Read gave it.
    for (army_goout& entry : m_entries) {
      if (entry.heroId != id) continue;
      entry.power = jsonget::as::Int(hero, "power");
      entry.cropNeeded = jsonget::as::Int(hero, "crop");
      entry.travelTime = MarchTravelSeconds(jsonget::Member(hero, "time"));
      entry.travelKnown = true;
      // A hero already in the target city is not away from it, and OnBtngoClick refuses to march
      // it.
      entry.awayFromTarget = jsonget::as::Int(hero, "cityID") != m_targetCity;
      // Carrying exactly the crop needed is enough: with 500 carried, a need of 500 passes and 501
      // does not.
      entry.enoughCrop = !(entry.cropNeeded > entry.carrys[3]);
    }
  }
}

int CDlgGoOut1::CountSelected() {
  int ticked = 0;
  for (sel_troops& sel : m_selections) {
    sel.ticked = sel.row && sel.row->GetCheckCtlState();
    if (sel.ticked) ++ticked;
  }
  return ticked;
}

void CDlgGoOut1::ShowCounter(int ticked) {
  char text[32];
  // The total counts the entries, so 2 ticked of 5 reads 2/5. Two ints of any size and the slash
  // fit in the 32 bytes.
  std::snprintf(text, sizeof text, "%d/%d", ticked, static_cast<int>(m_entries.size()));
  m_stCounter.SetWindowText(text);
  m_btnTactics.SetStatus(ticked >= 1 ? enSTATUS_NORMAL : enSTATUS_DISABLED);
}

void CDlgGoOut1::OnCheckAllClick() {
  for (sel_troops& sel : m_selections) {
    if (sel.row) sel.row->SetCheckCtlState(m_chkAll.GetChecked());
  }
  ShowCounter(CountSelected());
}

void CDlgGoOut1::OnBtnmapClick() {
  ISceneController* active = CSystemDirector::getActiveScene();
  // The scene is noted before the switch, because afterwards the active scene is another one. The
  // map receives this id, or 0 when no scene was active.
  const int scene = active ? active->getSceneID() : 0;
  CSystemDirector::setActiveScene(kSceneWorldMap);
  if (ISceneController* map = CSystemDirector::getActiveScene()) {
    if (map->getSceneID() == kSceneWorldMap) map->SetParam(0, HeroParam(scene));
  }
}

void CDlgGoOut1::OnBtngoClick() {
  namespace d = dlg_go_out1;
  ISysResManager* res = getSysResManager();
  if (m_targetCity <= 0) {
    ShowUsrAlertMsg_UTF8(res->GetIniString(53, 203, 1));
    return;
  }
  // Besides counting, this call refreshes the ticked flags that the loop below and dialog 192
  // read.
  if (CountSelected() == 0) {
    ShowUsrAlertMsg_UTF8(res->GetIniString(53, 205, 1));
    return;
  }
  // The target must be listed in the stored 422 reply. Until such a reply has come, the march is
  // refused with the same text.
  if (!d::IsOp(m_json422, kOpSelectionsReply) || !d::SelectionsHold(m_json422, m_targetCity)) {
    ShowUsrAlertMsg_UTF8(res->GetIniString(53, 202, 1));
    return;
  }
  // One ticked hero that fails a check stops the whole march; unticked rows are not checked.
  for (const sel_troops& sel : m_selections) {
    if (!sel.ticked || !sel.row) continue;
    if (!sel.row->Entry().awayFromTarget) {
      ShowUsrAlertMsg_UTF8(res->GetIniString(53, 206, 1));
      return;
    }
    if (!sel.row->Entry().enoughCrop) {
      ShowUsrAlertMsg_UTF8(res->GetIniString(53, 204, 1));
      return;
    }
  }
  IUI* ui = GetUI();
  // The handle is kept and reused for later marches. Code 4 goes last, since it makes the
  // confirmation work out times and price from the selections and the 422 reply sent before it.
  if (m_hConfirm < 1) m_hConfirm = ui->CreateDialog(kDlgConfirm, 0);
  ui->SetParam(m_hConfirm, 3, &m_json422);
  ui->SetParam(m_hConfirm, 2, HeroParam(m_targetCity));
  ui->SetParam(m_hConfirm, 1, &m_selections);
  ui->SetParam(m_hConfirm, 4, &m_json426);
  ui->SetShow(m_hConfirm, true, true);
}

void CDlgGoOut1::OnBtntacticsClick() {
  ISysResManager* res = getSysResManager();
  if (CountSelected() >= 1) {
    // The question's id is kept so that MessageBoxCallBack can tell its answer from that of
    // another box.
    m_tacticsQuestion = SysMessageBox(res->GetIniString(53, 243, 1), 1, this, res->GetIniString(57, 0, 44),
                                      res->GetIniString(57, 0, 45));
  } else {
    ShowUsrAlertMsg_UTF8(res->GetIniString(57, 600, 79));
  }
}

void CDlgGoOut1::MessageBoxCallBack(int msgId, int button) {
  if (msgId != m_tacticsQuestion || button != 1) return;
  m_tacticsHeroes.clear();
  // This reads the flags as last counted, not the boxes themselves.
  for (const sel_troops& sel : m_selections) {
    if (sel.ticked) m_tacticsHeroes.push_back(sel.heroId);
  }
  IUI* ui = GetUI();
  const int tactics = ui->CreateDialog(kDlgTactics, 0);
  ui->SetParam(tactics, 1, HeroParam(8));
  ui->SetParam(tactics, 3, HeroParam(1));
  ui->SetParam(tactics, 5, HeroParam(1));
  // The hero list is a member because its address is handed over, so it stays valid after this
  // method returns.
  ui->SetParam(tactics, 6, &m_tacticsHeroes);
  ui->SetShow(tactics, true, true);
}
