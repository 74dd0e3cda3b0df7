/*
 * Fills a list with a row per soldier type from a building reply, choosing among three row
 * dialogs. SetParam stores the manor and tile and prepares a request text; a matching reply in
 * newNetPackage then leads to Build. The rows receive the stored manor id and text while they are
 * built, so SetParam has to come before the reply.
 */
#include "army/DlgRecruiters.h"

#include <cstdio>

#include "army/DlgRecruiters1.h"
#include "army/DlgRecruiters2.h"
#include "army/DlgRecruiters3.h"
#include "heroes/HeroRecord.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgRecruiters, CDlgRecruiters::IDD);

void CDlgRecruiters::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_LIST, m_list);
}

void CDlgRecruiters::SetParam(int code, void* data) {
  m_nManorId = code;
  m_nTileId = HeroParamInt(data);
  char body[96];
  // The text is not sent from here; Build hands it to the row of the type being recruited.
  std::snprintf(body, sizeof body, "{\"op\":801,\"manorID\":%d,\"tileID\":%d}", m_nManorId, m_nTileId);
  m_str801 = body;
}

void CDlgRecruiters::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (op.isInt() && op.asInt() == kOpBuildingReply) Build(reply);
}

void CDlgRecruiters::Build(const Json::Value& reply) {
  // The old rows go before m_reply is overwritten, since they were given pointers into it.
  m_list.ClearAllItems();
  m_reply = reply;
  const Json::Value& soldiers = jsonget::Member(m_reply, "soldiers");
  if (!soldiers.isArray()) return;
  const Json::Value& recruit = jsonget::Member(m_reply, "recruit");
  const Json::Value& recruiting = jsonget::Member(recruit, "soldierID");
  const int recruitId = jsonget::as::Int(m_reply, "id");
  for (const Json::Value& soldier : soldiers) {
    const Json::Value& type = jsonget::Member(soldier, "soldierID");
    // Tested first, so a type marked canRecruit gets this row even if it is also the one being
    // recruited.
    if (jsonget::ToBool(jsonget::Member(soldier, "canRecruit"))) {
      auto* row = new CDlgRecruiters1;
      if (!AppendRowDialog(m_list, row, CDlgRecruiters1::IDD)) break;
      // The manor must precede the soldier, because kCodeSoldier works out the maximum from that
      // manor's stock.
      row->SetParam(CDlgRecruiters1::kCodeManor, HeroParam(m_nManorId));
      row->SetParam(CDlgRecruiters1::kCodeSoldier, const_cast<Json::Value*>(&soldier));
      row->SetParam(CDlgRecruiters1::kCodeRecruitId, HeroParam(recruitId));
    } else if (!recruiting.isNull() && jsonget::as::Int(recruiting) == jsonget::as::Int(type)) {
      // With soldierID 3 in "recruit", type 3 lands here if canRecruit is false, and other blocked
      // types fall through to the last branch.
      auto* row = new CDlgRecruiters2;
      if (!AppendRowDialog(m_list, row, CDlgRecruiters2::IDD)) break;
      row->SetParam(CDlgRecruiters2::kCodeRecruit, const_cast<Json::Value*>(&recruit));
      row->SetParam(CDlgRecruiters2::kCodeManor, HeroParam(m_nManorId));
      row->SetParam(CDlgRecruiters2::kCodeText, const_cast<char*>(m_str801.c_str()));
    } else {
      auto* row = new CDlgRecruiters3;
      if (!AppendRowDialog(m_list, row, CDlgRecruiters3::IDD)) break;
      // Code 0 carries the soldier element here, whereas for CDlgRecruiters1 it is the manor id.
      row->SetParam(0, const_cast<Json::Value*>(&soldier));
    }
  }
}
