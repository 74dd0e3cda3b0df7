/*
 * Asks for a city's notice, shows it and lets those with the right replace it. SetParam keeps the
 * city id and sends op 511; the 512 answer fills m_strNotice and in turn sends op 601, whose 602
 * answer settles the status of the amend button. Amending opens dialog 296, which gets this
 * dialog's handle and whose text comes back through SetParam as code 100. The changed notice is
 * shown once a 104 confirms op 627.
 */
#include "city/DlgCityAnnounce.h"

#include "city/CityShared.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCityAnnounce, CDlgCityAnnounce::IDD);

void CDlgCityAnnounce::DoDataExchange(void* data) {
  const int images[] = {1001, 1003, 1005, 1006};
  for (int i = 0; i < 4; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  const int captions[] = {1002, 1007, 1008, 1009};
  for (int i = 0; i < 4; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_AMEND, m_btnAmend);
  DDX_Control(data, IDC_STATIC_NOTICE, m_stNotice);
}

void CDlgCityAnnounce::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCityAnnounce::OnBtnCloseClick);
  m_btnAmend.m_OnClick.bind(this, &CDlgCityAnnounce::OnBtnAmendClick);
}

// Status 0 needs one of three rights, otherwise the button gets status 2. The rank has to exceed
// kSeniorDroit, so 7 is refused and 8 passes.
void CDlgCityAnnounce::ShowRights(bool satrap) {
  const USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  m_btnAmend.SetStatus(user.bKing || user.iDroit > kSeniorDroit || satrap ? 0 : 2);
}

bool CDlgCityAnnounce::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Nothing is known of the satrap yet, so until a 602 answer arrives the button rests on the king
  // flag and the rank.
  ShowRights(false);
  return true;
}

void CDlgCityAnnounce::SetParam(int code, void* data) {
  if (code == kCodeCity) {
    m_iCityID = citydlg::PtrInt(data);
    if (CRVLog::Format("{\"id\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpNotice, CRVLog::tmpBuffer());
  } else if (code == kCodeText) {
    SendChange(static_cast<const char*>(data));
  }
}

void CDlgCityAnnounce::SendChange(const char* gbText) {
  // The box hands back the control's GB18030 text; the wire and the notice
  // kept here are UTF-8, and the text is the player's own, so it is escaped.
  const std::string utf8 = CTString::GB2UTF8(gbText ? gbText : "");
  const std::string escaped = CRVLog::JsonEscape(utf8);
  if (!CRVLog::Format("{\"cityID\":%d,\"notice\":\"%s\"}", m_iCityID, escaped.c_str()) ||
      !getNetDataCenter()->SendOP(kOpChange, CRVLog::tmpBuffer())) {
    // Too long for one request: nothing went out and the box stays open.
    citydlg::Alert(citydlg::LangText(kTextTooLong));
    return;
  }
  // Kept now because the 104 branch paints this copy; no notice text is read from that answer.
  m_strNotice = utf8;
}

void CDlgCityAnnounce::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || jsonget::Member(*reply, "op").isNull()) return;
  const Json::Value& ret = jsonget::Member(*reply, "ret");
  // A positive ret ends here, so a refused change leaves both the shown notice and the input box
  // as they are.
  if (!ret.isNull() && jsonget::ToInt(ret) > 0) return;
  switch (citydlg::OpOf(*reply)) {
    case 104:
      if (!citydlg::IsSuccessOf(*reply, kOpChange)) break;
      citydlg::Alert(citydlg::LangText(kTextChanged));
      m_stNotice.SetWindowTextWithUTF8(m_strNotice.c_str());
      GetUI()->SetShow(GetUI()->CreateDialog(kDlgInput, 0), false, false);
      break;
    case kOpNoticeReply:
      m_strNotice = jsonget::String(*reply, "notice");
      m_stNotice.SetWindowTextWithUTF8(m_strNotice.c_str());
      if (CRVLog::Format("{\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpCity, CRVLog::tmpBuffer());
      break;
    case kOpCityReply: {
      // The city scene asks op 601 too: only the notice's own city counts.
      if (jsonget::Int(*reply, "cityID") != m_iCityID) break;
      const std::string satrap = jsonget::String(*reply, "satrap");
      // Without the empty test a city with no satrap would match a player whose nickname is empty.
      ShowRights(!satrap.empty() && satrap == Vela_GLOBAL_DATA::s_CurUser.strNickname);
      break;
    }
    default:
      break;
  }
}

void CDlgCityAnnounce::OnBtnAmendClick() {
  const int box = GetUI()->CreateDialog(kDlgInput, 0);
  GetUI()->SetShow(box, true, true);
  GetUI()->SetParam(box, 0, citydlg::IntPtr(GetHandle()));
  GetUI()->SetParam(box, 1, const_cast<char*>(""));
}
