/*
 * Shows manors or heroes on two tabs with a line of count against limit. Opening the window or
 * clicking a tab sends a list request and then a science request. A list reply fills its page and
 * stores the count; the science reply works out the limits and is what writes the line. The line
 * therefore shows a new count only if the list reply was handled first, and m_bCropland decides
 * which tab it describes.
 */
#include "hud/DlgHoldList.h"

#include <cstdint>
#include <cstdio>

#include "core/GameRecords.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/scenes/MapCitysObj.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgHoldList, CDlgHoldList::IDD);

namespace {

// A reply's list sets its count: a list its size, anything else 0; a reply
// without the key leaves the count as it was.
void ReadListCount(const Json::Value& reply, const char* key, int& count) {
  // A JSON null under the key is treated like a missing key, so the count survives that too.
  const Json::Value& list = jsonget::Member(reply, key);
  if (!list.isNull()) count = list.isArray() ? static_cast<int>(list.size()) : 0;
}

// Science ids that raise the limits, and the limits at level 0.
constexpr int kTechManors = 10;
constexpr int kTechHeroes = 11;
constexpr int kManorBase = 1;
constexpr int kHeroBase = 3;

// Undoes the cast that packs an integer into SetParam's pointer.
int PointerValue(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

}  // namespace

void CDlgHoldList::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_CROPLAND, m_btnCropland);
  DDX_Control(data, IDC_BTN_PERSONALITY, m_btnPersonality);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_STATIC_COUNT, m_stCount);
  DDX_Control(data, IDC_BTN_RETURN, m_btnReturn);
  DDX_Control(data, IDC_DLG_CROPLAND, m_dlgCropland);
  DDX_Control(data, IDC_DLG_AGA, m_dlgAga);
}

void CDlgHoldList::BindEvent() {
  m_btnCropland.m_OnClick.bind(this, &CDlgHoldList::OnBtnCroplandBtnClick);
  m_btnPersonality.m_OnClick.bind(this, &CDlgHoldList::OnBtnPersonalityClick);
  m_btnReturn.m_OnClick.bind(this, &CDlgHoldList::OnBtnReturnBtnClick);
}

bool CDlgHoldList::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tab.InsertItem(kTabCropland, &m_dlgCropland, &m_btnCropland);
  m_tab.InsertItem(kTabAga, &m_dlgAga, &m_btnPersonality);
  m_tab.SetCurSel(kTabCropland);
  return true;
}

void CDlgHoldList::AskList(int op) {
  // The list goes first: the science reply prints the count, which the list reply has to have
  // stored by then.
  getNetDataCenter()->SendOP(op, nullptr);
  getNetDataCenter()->SendOP(kOpScienceList, nullptr);
}

void CDlgHoldList::SetParam(int code, void* data) {
  switch (code) {
    case kCodeOpen:
      // Set before the request goes out, because ReadScience picks the label and the numbers by
      // this flag.
      m_bCropland = data != nullptr;
      // The ask codes ignore a null pointer, hence the 1.
      SetParam(m_bCropland ? kCodeAskManors : kCodeAskHeroes, reinterpret_cast<void*>(1));
      m_tab.SetCurSel(m_bCropland ? kTabCropland : kTabAga);
      break;
    case kCodeAskHeroes:
    case kCodeAskManors:
      if (data) AskList(code == kCodeAskHeroes ? kOpHeroList : kOpManorList);
      break;
    case kCodeEnterManor: {
      const int cityId = PointerValue(data);
      // Only negative ids are refused, and the window then stays open.
      if (cityId < 0) break;
      Select_City(CITY_ITEM::getCityIndexById(cityId));
      CSystemDirector::setActiveScene(SCENE_MANOR);
      // Fetched after the switch, so that the city id goes to the scene active now and not to the
      // one being left.
      if (ISceneController* scene = CSystemDirector::getActiveScene()) {
        scene->SetParam(0, reinterpret_cast<void*>(static_cast<intptr_t>(cityId)));
      }
      SetShow(false);
      break;
    }
    case kCodeHide:
      SetShow(false);
      break;
    default:
      break;
  }
}

void CDlgHoldList::OnBtnCroplandBtnClick() {
  m_bCropland = true;
  m_tab.SetCurSel(kTabCropland);
  SetParam(kCodeAskManors, reinterpret_cast<void*>(1));
}

void CDlgHoldList::OnBtnPersonalityClick() {
  m_bCropland = false;
  m_tab.SetCurSel(kTabAga);
  SetParam(kCodeAskHeroes, reinterpret_cast<void*>(1));
}

void CDlgHoldList::OnBtnReturnBtnClick() { SetShow(false); }

// Takes the limits from the reply, then rewrites the label and the line for the current tab. A
// science absent from the reply keeps its earlier limit, 0 at the start, and the line is rewritten
// even when there is no list.
void CDlgHoldList::ReadScience(const Json::Value& reply) {
  const Json::Value& techs = jsonget::Member(reply, "techs");
  if (techs.isArray()) {
    for (const Json::Value& tech : techs) {
      const int id = jsonget::Int(tech, "id");
      const int64_t level = jsonget::Int(tech, "level");
      // With science 10 at level 4 the manor limit is 4 + 1 = 5; with science 11 at level 4 the
      // hero limit is 4 + 3 = 7. The sum is made in 64 bits before HeldInt takes it.
      if (id == kTechManors) m_nManorLimit = HeldInt(level + kManorBase);
      if (id == kTechHeroes) m_nHeroLimit = HeldInt(level + kHeroBase);
    }
  }
  // Two ints of at most 11 characters, the slash and the terminator need 24 bytes, so 32 hold the
  // line.
  char count[32];
  if (m_bCropland) {
    m_stLabel.SetWindowTextWithUTF8(getSysResManager()->GetIniString(58, 7, 98));
    std::snprintf(count, sizeof count, "%d/%d", m_nManorCount, m_nManorLimit);
  } else {
    m_stLabel.SetWindowTextWithUTF8(getSysResManager()->GetIniString(58, 1, 51));
    std::snprintf(count, sizeof count, "%d/%d", m_nHeroCount, m_nHeroLimit);
  }
  m_stCount.SetWindowText(count);
}

void CDlgHoldList::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case kOpHeroListReply: {
      // The page parses the dialog's own copy, which stays until the next reply of this kind.
      m_json402 = reply;
      m_dlgAga.Parse402(m_json402);
      ReadListCount(reply, "heroes", m_nHeroCount);
      break;
    }
    case kOpManorListReply: {
      m_json702 = reply;
      m_dlgCropland.Parse702(m_json702);
      ReadListCount(reply, "manors", m_nManorCount);
      break;
    }
    case kOpScienceListReply:
      ReadScience(reply);
      break;
    default:
      break;
  }
  CMyDialog::newNetPackage(packet);
}
