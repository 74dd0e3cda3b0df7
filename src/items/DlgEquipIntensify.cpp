/*
 * Runs the page that strengthens one piece of equipment. Setting the piece's id asks the server
 * for its data, and the reply fills the labels, the description and the material and lucky counts
 * kept in members. The strengthen button checks those kept counts before it sends a request. The
 * result of that request shows a message and then asks for the data again, so the counts on the
 * page follow the server and are never worked out locally.
 */
#include "items/DlgEquipIntensify.h"

#include <cstdio>
#include <string>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgEquipIntensify, CDlgEquipIntensify::IDD);

void CDlgEquipIntensify::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_ICON_FRAME, m_imgIconFrame);
  DDX_Control(data, IDC_STATIC_LABEL_NEED, m_stLabelNeed);
  DDX_Control(data, IDC_STATIC_LABEL_LUCKY, m_stLabelLucky);
  DDX_Control(data, IDC_STATIC_LABEL_USE, m_stLabelUse);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_EDIT_TEXT, m_editText);
  DDX_Control(data, IDC_STATIC_NEED, m_stNeed);
  DDX_Control(data, IDC_STATIC_OWNED, m_stOwned);
  DDX_Control(data, IDC_STATIC_LUCKY, m_stLucky);
  DDX_Control(data, IDC_CHECK_LUCKY, m_chkLucky);
  DDX_Control(data, IDC_BTN_INTENSIFY, m_btnIntensify);
}

void CDlgEquipIntensify::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgEquipIntensify::OnBtnCloseClick);
  m_btnIntensify.m_OnClick.bind(this, &CDlgEquipIntensify::OnBtnIntensifyClick);
}

bool CDlgEquipIntensify::OnInitDialog() {
  CMyDialog::OnInitDialog();
  return true;
}

// A new item replaces the kept id, while a reload asks again for the id already held and uses data
// merely as a non-null flag. Other codes send nothing.
void CDlgEquipIntensify::SetParam(int code, void* data) {
  if (code == kCodeItem) {
    m_nId = HeroParamInt(data);
  } else if (code != kCodeReload || !data) {
    return;
  }
  char body[32];
  std::snprintf(body, sizeof body, "{\"id\":%d}", m_nId);
  getNetDataCenter()->SendOP(kOpData, body);
}

void CDlgEquipIntensify::Append(const std::string& utf8, unsigned colour) {
  m_editText.ReplaceWithUTF8(utf8.c_str(), colour, 0, nullptr);
}

// Fields missing from the reply leave their label and kept number as they were. The description is
// built by appending, so the order of the blocks below is the order on the page. Returns false
// when the piece cannot be strengthened or the reply names no item.
bool CDlgEquipIntensify::ParseJson1510(const Json::Value& reply) {
  namespace as = jsonget::as;
  ISysResManager* res = getSysResManager();
  m_editText.Clear();
  // Enabled first, because an earlier reply may have left the button disabled.
  m_btnIntensify.SetStatus(enSTATUS_NORMAL);
  const Json::Value& can = jsonget::Member(reply, "canBeStrengthen");
  // A missing flag counts as allowed; a value below 1 blocks the button. The description is
  // already empty by then, but name, icon and counts still show what they did before.
  if (!can.isNull() && as::Int(can) < 1) {
    m_btnIntensify.SetStatus(enSTATUS_DISABLED);
    ShowUsrAlertMsg_UTF8(res->GetIniString(57, 600, 85));
    return false;
  }
  const Json::Value& itemID = jsonget::Member(reply, "itemID");
  if (itemID.isNull()) return false;
  m_nItemID = as::Int(itemID);
  if (!SetSpriteFrame(m_imgIcon, HeroSpriteOf(kSpriteEquip), m_nItemID, true)) ClearSpriteFrame(m_imgIcon);
  const Json::Value& strength = jsonget::Member(reply, "strength");
  if (!strength.isNull()) {
    char level[16];
    // The sign is always printed and the width is at least three: 5 gives " +5" and 12 gives
    // "+12", so a single-digit level stands apart from the name.
    std::snprintf(level, sizeof level, "%+3d", as::Int(strength));
    m_stName.SetWindowTextWithUTF8((std::string(res->GetIniString(11, m_nItemID, 3)) + level).c_str());
  }
  // The piece's own description: the texts of equipment 2, the iron spear,
  // described every other piece.
  Append(res->GetIniString(11, m_nItemID, 1), kWhite);
  const Json::Value& need = jsonget::Member(reply, "materialNeed");
  if (!need.isNull()) {
    m_nMaterialNeed = as::Int(need);
    m_stNeed.SetWindowTextWithUTF8(FillNumbers(res->GetIniString(57, 600, 86), {m_nMaterialNeed}).c_str());
  }
  const Json::Value& num = jsonget::Member(reply, "materialNum");
  if (!num.isNull()) {
    m_nMaterialNum = as::Int(num);
    m_stOwned.SetWindowTextWithUTF8(FillNumbers(res->GetIniString(57, 600, 87), {m_nMaterialNum}).c_str());
  }
  const Json::Value& lucky = jsonget::Member(reply, "luckyNum");
  if (!lucky.isNull()) {
    m_nLuckyNum = as::Int(lucky);
    m_stLucky.SetWindowTextWithUTF8(FillNumbers(res->GetIniString(57, 600, 87), {m_nLuckyNum}).c_str());
  }
  const Json::Value& base = jsonget::Member(reply, "effectsBase");
  if (!base.isNull()) {
    std::string text;
    if (base.isArray()) {
      // Each line brings its own line break in front, so the block starts below the text already
      // there and an empty array adds nothing.
      for (const Json::Value& line : base) text += "\n" + as::Text(line);
    }
    Append(text, kWhite);
  }
  // The strengthening cap has a text of its own: (11, 2, 7) is the iron
  // spear's level needed, which read as a cap of 11.
  Append("\n" + std::string(res->GetIniString(57, 600, 92)) + res->GetIniString(57, 600, 89), kWhite);
  const Json::Value& effects = jsonget::Member(reply, "effects");
  if (!effects.isNull()) {
    std::string text;
    if (effects.isArray()) {
      for (const Json::Value& line : effects) text += "\n" + as::Text(line);
    }
    Append(text, kGreen);
  }
  const Json::Value& color = jsonget::Member(reply, "color");
  if (!color.isNull()) {
    s_equip_color record;
    // A colour the table does not know leaves the name in its present colour.
    if (res->GetEquipColor(record, as::Int(color))) m_stName.m_dwColor = static_cast<unsigned>(record.color);
  }
  Append("\n" + std::string(res->GetIniString(57, 600, 8)) + res->GetIniString(11, m_nItemID, 4), kYellow);
  return true;
}

void CDlgEquipIntensify::OnBtnIntensifyClick() {
  ISysResManager* res = getSysResManager();
  // Compared with the counts of the last data reply: needing 3 and holding 3 goes on, holding 2
  // stops with a message.
  if (m_nMaterialNeed > m_nMaterialNum) {
    ShowUsrAlertMsg_UTF8(res->GetIniString(57, 600, 88));
    return;
  }
  const bool useLucky = m_chkLucky.GetChecked();
  if (useLucky && m_nLuckyNum <= 0) {
    ShowUsrAlertMsg_UTF8(res->GetIniString(57, 600, 90));
    return;
  }
  // Without a valid id nothing is sent, and no message is shown.
  if (m_nId <= 0) return;
  char body[64];
  // For piece 7 with the lucky box ticked and 3 materials needed, the body is {"id":7, "lucky":1,
  // "type":1}. The type is 0 when no material is needed.
  std::snprintf(body, sizeof body, "{\"id\":%d, \"lucky\":%d, \"type\":%d}", m_nId, useLucky ? 1 : 0,
                m_nMaterialNeed > 0 ? 1 : 0);
  getNetDataCenter()->SendOP(kOpIntensify, body);
}

void CDlgEquipIntensify::newNetPackage(void* packet) {
  namespace as = jsonget::as;
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const int op = as::Int(reply, "op");
  if (op == kOpDataReply) {
    ParseJson1510(reply);
    return;
  }
  if (op != 104) return;
  const Json::Value& ret = jsonget::Member(reply, "ret");
  const Json::Value& cop = jsonget::Member(reply, "c_op");
  // Op 104 can answer other requests as well; "c_op" names the one it belongs to, and results of
  // other operations must not trigger a message or a reload here.
  if (ret.isNull() || cop.isNull() || as::Int(cop) != kOpIntensify) return;
  const int result = as::Int(ret);
  if (result == 0) {
    ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(57, 353, 1));
  } else if (result == 1) {
    // The server's own error text is shown, but only if it is a string. Results other than 0 and 1
    // pass without a message.
    const Json::Value& error = jsonget::Member(reply, "errstr");
    if (error.isString()) ShowUsrAlertMsg_UTF8(error.asCString());
  }
  // Done after failures too, so the page shows the server's current level and counts. The 1 is
  // there because a reload with null data is ignored.
  SetParam(kCodeReload, HeroParam(1));
}
