/*
 * Fetches a list of activities, keeps one heap record for each list row and writes the selected
 * one into the detail pane. DoShow sends the request, newNetPackage passes the answer to
 * LoadActivities, and that rebuilds rows and records in the same order, so a row number is also an
 * index into m_vecActivities. A click and a reload both end in ShowActivityInfo. A successful
 * claim requests the list again, and the fresh status then decides whether the claim button shows.
 */
#include "hud/DlgActivityInside.h"

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "hud/HudText.h"
#include "hud/TaskDetail.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgActivityInside, CDlgActivityInside::IDD);

namespace dlgactivityinside {

constexpr int kTextTime = 57040032;
constexpr int kTextContent = 57040033;
constexpr int kTextClaimed = 53033601;

// A text in a colour run of the colour table's index.
std::string Coloured(int index, const std::string& text) {
  // Coloured(3, "Siege") gives "[3#Siege#]" and a line feed, so each run closes its own line.
  return "[" + std::to_string(index) + "#" + text + "#]\n";
}

}  // namespace dlgactivityinside

CDlgActivityInside::~CDlgActivityInside() { ClearAllItems(); }

void CDlgActivityInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_EDIT_DETAIL, m_editDetail);
  DDX_Control(data, IDC_BTN_HORTATION, m_btnHortation);
}

void CDlgActivityInside::BindEvent() { m_btnHortation.m_OnClick.bind(this, &CDlgActivityInside::OnBtnHortationClick); }

void CDlgActivityInside::DoShow(bool shown) {
  // The flag is set by the list reply, not by the request, so showing the page again before the
  // answer arrives asks again.
  if (shown && !m_bLoaded) getNetDataCenter()->SendOP(kOpList, nullptr);
}

void CDlgActivityInside::ClearAllItems() {
  // The vector owns its records; pointers taken earlier from Activities() are invalid after this.
  for (StruActivity* activity : m_vecActivities) delete activity;
  m_vecActivities.clear();
}

void CDlgActivityInside::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (op.isNull()) return;
  const int code = jsonget::ToInt(op);
  if (code == kOpListReply) {
    LoadActivities(reply);
  } else if (code == 104 && jsonget::Int(reply, "c_op") == kOpClaim && jsonget::Int(reply, "ret") == 0) {
    // Other requests are answered with op 104 too, so c_op has to name the claim before ret 0
    // counts as a claimed reward.
    ShowUsrAlertMsg_UTF8(HudText(dlgactivityinside::kTextClaimed));
    getNetDataCenter()->SendOP(kOpList, nullptr);
  }
}

void CDlgActivityInside::LoadActivities(const Json::Value& reply) {
  m_bLoaded = true;
  ClearAllItems();
  m_list.ClearAllItems();
  const Json::Value& quests = jsonget::Member(reply, "quests");
  const Json::ArrayIndex count = quests.isArray() ? quests.size() : 0;
  // The loop below does not run for a missing or empty list, so the pane and button are cleared
  // here.
  if (count == 0) ShowActivityInfo(nullptr);
  for (Json::ArrayIndex i = 0; i < count; ++i) {
    const Json::Value& item = quests[i];
    auto* activity = new StruActivity;
    activity->id = jsonget::Int(item, "id");
    activity->title = jsonget::String(item, "title");
    activity->time = jsonget::String(item, "time");
    activity->content = jsonget::String(item, "content");
    activity->notice = jsonget::String(item, "notice");
    activity->status = jsonget::Int(item, "status");
    activity->url = jsonget::String(item, "url");
    m_vecActivities.push_back(activity);
    const int row = m_list.InsertRow();
    m_list.SetColValueWithUTF8(row, 0, activity->title.c_str(), false);
    const int index = static_cast<int>(i);
    // On the first load the index is -1 and row 0 is taken. Later the old index is matched, so a
    // claim on row 2 leaves row 2 selected after the reload.
    if ((m_nCurIndex == -1 && index == 0) || m_nCurIndex == index) {
      m_list.GetDataView().SetSelRow(index);
      ShowActivityInfo(activity);
      m_nCurIndex = index;
    }
  }
}

void CDlgActivityInside::AddImage(int spriteId, int frame, const std::string& caption) {
  taskdetail::AddImage(m_editDetail, spriteId, frame, caption);
}

void CDlgActivityInside::ShowActivityInfo(const StruActivity* activity) {
  using dlgactivityinside::Coloured;
  if (!activity) {
    m_editDetail.Clear();
    m_btnHortation.SetVisible(false);
    return;
  }
  m_btnHortation.SetVisible(activity->status == kStatusFinished);
  m_editDetail.Clear();
  {
    // The writer has its own block, so it is destroyed before the view is moved back to the top.
    taskdetail::MarkupWriter markup(m_editDetail);
    if (!markup.Ready()) return;
    markup.Write(Coloured(3, activity->title));
    AddImage(taskdetail::kSpriteSeparator, 0, "");
    markup.Write(HudText(dlgactivityinside::kTextTime) + Coloured(4, activity->time));
    AddImage(taskdetail::kSpriteSeparator, 0, "");
    markup.Write(HudText(dlgactivityinside::kTextContent) + Coloured(2, activity->content));
    AddImage(taskdetail::kSpriteSeparator, 0, "");
    markup.Write(HudText(dlgactivityinside::kTextTime) + Coloured(2, activity->notice));
  }
  m_editDetail.SetViewPos({0, 0});
}

void CDlgActivityInside::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  // A clicked cell sits two levels below the list, hence the two GetParent steps; the first is
  // checked because a source may have no parent.
  if (event != enREFEVENT_MOUSECLICKED || !source || !source->GetParent() ||
      source->GetParent()->GetParent() != &m_list) {
    return;
  }
  const int row = m_list.GetSelRow();
  if (row < 0 || row >= static_cast<int>(m_vecActivities.size())) return;
  m_nCurIndex = row;
  ShowActivityInfo(m_vecActivities[row]);
}

void CDlgActivityInside::OnBtnHortationClick() {
  // The index is -1 before the first load and can lie past the end of a shorter reloaded list;
  // neither case sends a claim.
  if (m_nCurIndex < 0 || m_nCurIndex >= static_cast<int>(m_vecActivities.size())) return;
  getNetDataCenter()->SendOP(kOpClaim, taskdetail::ClaimBody(m_vecActivities[m_nCurIndex]->id).c_str());
}
