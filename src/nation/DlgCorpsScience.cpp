/*
 * Shows the corps resource pool with one row per science, and sends contributions. Loading is
 * lazy: DoShow requests the data while m_bLoaded is false, OnScience fills the page and sets the
 * flag, and SetParam clears it. After a successful contribution or allotment the page asks again,
 * so its figures come from the server rather than from local arithmetic.
 */
#include "nation/DlgCorpsScience.h"

#include <string>

#include "core/INetDataCenter.h"
#include "hud/HoldRows.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgCorpsScienceInside.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgCorpsScience, CDlgCorpsScience::IDD);

void CDlgCorpsScience::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  const int decoIds[] = {IDC_IMG_POOL, IDC_IMG_KINDS, IDC_IMG_DECO1, IDC_IMG_DECO2, IDC_IMG_DECO3,
                         IDC_IMG_DECO4, IDC_IMG_DECO5, IDC_IMG_DECO6};
  // Paired by position: entry k of the id list lands in m_imgDeco[k]. Adding a control means
  // changing the list, the bound 8 and the array size in the header together; the labels below
  // work the same way.
  for (int k = 0; k < 8; ++k) DDX_Control(data, decoIds[k], m_imgDeco[k]);
  const int labelIds[] = {IDC_STATIC_POOL_LABEL, IDC_STATIC_KINDS_LABEL, IDC_STATIC_KIND_NOTE, IDC_STATIC_LABEL1,
                          IDC_STATIC_LABEL2,     IDC_STATIC_KIND1,       IDC_STATIC_KIND2,     IDC_STATIC_KIND3};
  for (int k = 0; k < 8; ++k) DDX_Control(data, labelIds[k], m_stLabels[k]);
  DDX_Control(data, IDC_STATIC_POOL, m_stPool);
  DDX_Control(data, IDC_CHECK_KIND1, m_chkKinds[0]);
  DDX_Control(data, IDC_CHECK_KIND2, m_chkKinds[1]);
  DDX_Control(data, IDC_CHECK_KIND3, m_chkKinds[2]);
  DDX_Control(data, IDC_BTN_CONTRIBUTE, m_btnContribute);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgCorpsScience::BindEvent() {
  m_chkKinds[0].m_OnClick.bind(this, &CDlgCorpsScience::OnKind1Click);
  m_chkKinds[1].m_OnClick.bind(this, &CDlgCorpsScience::OnKind2Click);
  m_chkKinds[2].m_OnClick.bind(this, &CDlgCorpsScience::OnKind3Click);
  m_btnContribute.m_OnClick.bind(this, &CDlgCorpsScience::OnBtnContributeClick);
}

bool CDlgCorpsScience::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Starts with the first kind ticked, so Contribute has a valid kind before any click.
  Tick(0);
  return true;
}

void CDlgCorpsScience::Tick(int index) {
  // A click flips a box by itself: the group puts the clicked one back on.
  for (int k = 0; k < 3; ++k) m_chkKinds[k].SetChecked(k == index);
}

int CDlgCorpsScience::Kind() const {
  for (int k = 0; k < 3; ++k) {
    if (m_chkKinds[k].GetChecked()) return k + 1;
  }
  return 0;
}

// A page already loaded is shown again as it stands, without a new request.
void CDlgCorpsScience::DoShow(bool show) {
  if (show && !m_bLoaded) getNetDataCenter()->SendOP(kOpScience, nullptr);
}

void CDlgCorpsScience::SetParam(int code, void* data) {
  // Other codes, and this code with a non-null pointer, are ignored. The old rows stay in the list
  // until the next reply replaces them.
  if (code != corps::kCodeOpen || data) return;
  m_bLoaded = false;
  SetVisible(false);
}

void CDlgCorpsScience::OnBtnContributeClick() {
  // Tick keeps one box on, so the type sent is 1 to 3; with the second box ticked the body is
  // {"type":2}.
  getNetDataCenter()->SendOP(kOpContribute, ("{\"type\":" + std::to_string(Kind()) + "}").c_str());
}

void CDlgCorpsScience::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") == kOpScienceReply) {
    // This branch does not depend on who asked: the first load and the refresh after a success
    // both end here.
    OnScience(reply);
  } else if (corps::Succeeded(reply, kOpContribute) || corps::Succeeded(reply, kOpAllot)) {
    corps::Alert(kTextDone);
    getNetDataCenter()->SendOP(kOpScience, nullptr);
  }
}

void CDlgCorpsScience::OnScience(const Json::Value& reply) {
  // Set before the reply is examined, so a reply without a techs array still counts as loaded and
  // leaves an empty list.
  m_bLoaded = true;
  m_list.ClearAllItems();
  const std::string pool =
      std::to_string(jsonget::Int(reply, "corpsResTotal")) + "/" + std::to_string(jsonget::Int(reply, "corpsResMax"));
  m_stPool.SetWindowText(pool.c_str());
  const Json::Value& techs = jsonget::Member(reply, "techs");
  if (!techs.isArray()) return;
  for (const Json::Value& tech : techs) {
    if (!tech.isObject()) continue;
    auto* row = new CDlgCorpsScienceInside;
    // A row that cannot be appended ends the filling; the rows already added remain.
    if (!AppendRowDialog(m_list, row, CDlgCorpsScienceInside::IDD)) break;
    row->SetTechID(jsonget::Int(tech, "id"));
    row->SetLevel(jsonget::Int(tech, "level"));
    row->SetCorpsRes(jsonget::Int(tech, "corpsRes"));
    row->SetCanUpgrade(jsonget::Int(tech, "canUpgrade"), jsonget::String(tech, "reason").c_str());
    row->SetCostRes(jsonget::Int(tech, "costRes"));
    row->SetResLimit(jsonget::Int(tech, "resLimit"));
  }
}
