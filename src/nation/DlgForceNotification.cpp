/*
 * Keeps the rows of notices in step with the server. Op 1169 asks for the list, and newNetPackage
 * hands each 1170 reply to OnList, which drops the old rows and builds new ones. Two members carry
 * state across that wait: m_bLoaded stops later shows from asking again, and m_nPendingCity holds
 * a city whose notice is to be opened once the rows exist, 0 meaning none.
 */
#include "nation/DlgForceNotification.h"

#include <cstdint>
#include <vector>

#include "core/INetDataCenter.h"
#include "hud/HoldRows.h"
#include "nation/DlgForceNotificationList.h"
#include "nation/DlgInfluenceTactic.h"
#include "nation/NationPages.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgForceNotification, CDlgForceNotification::IDD);

void CDlgForceNotification::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_HEAD, m_imgHead);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_ADD, m_btnAdd);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_STATIC_HINT, m_stHint);
}

void CDlgForceNotification::BindEvent() { m_btnAdd.m_OnClick.bind(this, &CDlgForceNotification::OnBtnAddClick); }

void CDlgForceNotification::DoShow(bool show) {
  // Only a reply sets m_bLoaded, so a page shown again before the answer has come asks once more.
  if (show && !m_bLoaded) getNetDataCenter()->SendOP(kOpList, nullptr);
}

void CDlgForceNotification::SetParam(int code, void* data) {
  if (code == kCodeCity) {
    // The pointer carries the city id itself, not an address. The list is asked for even when
    // already loaded, because only OnList acts on the pending city.
    m_nPendingCity = static_cast<int>(reinterpret_cast<intptr_t>(data));
    getNetDataCenter()->SendOP(kOpList, nullptr);
  } else if (code == kCodeReset) {
    m_bLoaded = false;
    SetVisible(false);
  }
}

void CDlgForceNotification::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == kOpListReply) OnList(reply);
}

namespace force_notification {

// Gives null when the dialog behind the handle is not the tactic editor, so callers test the
// result.
CDlgInfluenceTactic* Editor() {
  const int handle = GetUI()->CreateDialog(CDlgForceNotification::kDlgEditor, 0);
  return dynamic_cast<CDlgInfluenceTactic*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
}

}  // namespace force_notification

void CDlgForceNotification::OnList(const Json::Value& reply) {
  // Set before the array is looked at, so a reply without notices counts as loaded too.
  m_bLoaded = true;
  m_list.ClearAllItems();
  const Json::Value& notices = jsonget::Member(reply, "strategys");
  if (notices.isArray()) {
    for (const Json::Value& notice : notices) {
      if (!notice.isObject()) continue;
      auto* row = new CDlgForceNotificationList;
      if (!AppendRowDialog(m_list, row, CDlgForceNotificationList::IDD)) break;
      const int city = jsonget::Int(notice, "cityID");
      std::vector<int> from;
      const Json::Value& ids = jsonget::Member(notice, "fromCitys");
      if (ids.isArray()) {
        for (const Json::Value& id : ids) {
          if (id.isInt()) from.push_back(id.asInt());  // a wider id names no city
        }
      }
      row->SetDestination(city, NationCityName(city));
      row->SetFromCitys(from);
      row->SetIcon(jsonget::Int(notice, "icon"));
      row->SetArrowType(jsonget::Int(notice, "arrowType"));
      row->SetPermitVal(jsonget::Int(notice, "droit"));
      row->SetDesc(jsonget::String(notice, "desc").c_str());
      // The row must be filled by now, since OnBtnAmendClick copies its values into the editor.
      // Clearing the pending city first keeps a second notice of that city, and the block after
      // the loop, from opening the editor again.
      if (m_nPendingCity != 0 && city == m_nPendingCity) {
        m_nPendingCity = 0;
        row->OnBtnAmendClick();
      }
    }
  }
  // Still pending means that no row matched. With city 12 pending and notices for 3 and 7, the
  // editor opens to add one for 12; a notice for 12 would have been opened for amending above.
  if (m_nPendingCity != 0) {
    const int city = m_nPendingCity;
    m_nPendingCity = 0;
    if (CDlgInfluenceTactic* editor = force_notification::Editor()) {
      editor->SetCurActionType(CDlgInfluenceTactic::kActionAdd);
      editor->SetParam(CDlgInfluenceTactic::kCodeCity, reinterpret_cast<void*>(static_cast<intptr_t>(city)));
      GetUI()->ShowModalDlg(editor->GetHandle());
    }
  }
}

void CDlgForceNotification::OnBtnAddClick() {
  CDlgInfluenceTactic* editor = force_notification::Editor();
  if (!editor) return;
  editor->SetCurActionType(CDlgInfluenceTactic::kActionAdd);
  editor->Reset();
  GetUI()->ShowModalDlg(editor->GetHandle());
}
