/*
 * Shows four silver mines and, for the one tapped, its holder and the days held. SetParam with
 * code 0 clears the choice and requests the mines; newNetPackage keeps the whole reply, and a tap
 * reads its record from that copy. Texts are therefore drawn from m_reply at tap time, not when
 * the reply arrives. The mine pictures are loaded once at initialisation and owned by the dialog.
 */
#include "nation/DlgCorpsSilver.h"

#include <string>

#include "core/INetDataCenter.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCorpsSilver, CDlgCorpsSilver::IDD);

namespace dlgcorpssilver_cpp {
const char* const kUiAni = "./ani/ui.ani";
}  // namespace dlgcorpssilver_cpp

void CDlgCorpsSilver::DoDataExchange(void* data) {
  // Runs on through both loops: the six listed ids take entries 0 to 5, then the eight consecutive
  // ids 1036 to 1043 take entries 6 to 13, filling the array of 14.
  int deco = 0;
  for (int id : {IDC_IMG_BG, IDC_IMG_TITLE, IDC_IMG_PANEL, IDC_IMG_DECO1, IDC_IMG_DECO2, IDC_IMG_DECO3}) {
    DDX_Control(data, id, m_imgDeco[deco++]);
  }
  for (int k = 0; k < 8; ++k) DDX_Control(data, IDC_IMG_DECO4 + k, m_imgDeco[deco++]);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  int label = 0;
  for (int id : {IDC_STATIC_LABEL1, IDC_STATIC_LABEL2, IDC_STATIC_LABEL3, IDC_STATIC_LABEL4, IDC_STATIC_LABEL5,
                 IDC_STATIC_LABEL6, IDC_STATIC_LABEL7}) {
    DDX_Control(data, id, m_stLabels[label++]);
  }
  // Continues after the seven labels above: ids 1032 to 1035 take entries 7 to 10 of the 11.
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_STATIC_LABEL8 + k, m_stLabels[label++]);
  DDX_Control(data, IDC_STATIC_HOLDER, m_stHolder);
  DDX_Control(data, IDC_STATIC_DAYS, m_stDays);
  DDX_Control(data, IDC_BTN_SIGNUP, m_btnSignUp);
  DDX_Control(data, IDC_BTN_RECORDS, m_btnRecords);
  DDX_Control(data, IDC_BTN_ARRAY, m_btnArray);
  // Relies on the four page button ids being consecutive, 1020 to 1023, in the order first, last,
  // previous, next.
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_BTN_FIRST + k, m_btnPages[k]);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  for (int k = 0; k < kMines; ++k) DDX_Control(data, IDC_IMG_MINE1 + k, m_imgMines[k]);
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
}

void CDlgCorpsSilver::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCorpsSilver::OnBtnCloseClick);
  m_btnRecords.m_OnClick.bind(this, &CDlgCorpsSilver::OnBtnRecordsClick);
  for (CMyUIButton* idle : {&m_btnHelp, &m_btnSignUp, &m_btnArray}) {
    idle->m_OnClick.bind(this, &CDlgCorpsSilver::OnBtnIdleClick);
  }
  for (CMyUIButton& page : m_btnPages) page.m_OnClick.bind(this, &CDlgCorpsSilver::OnBtnIdleClick);
  m_imgMines[0].m_OnClick.bind(this, &CDlgCorpsSilver::OnMine1Click);
  m_imgMines[1].m_OnClick.bind(this, &CDlgCorpsSilver::OnMine2Click);
  m_imgMines[2].m_OnClick.bind(this, &CDlgCorpsSilver::OnMine3Click);
  m_imgMines[3].m_OnClick.bind(this, &CDlgCorpsSilver::OnMine4Click);
}

bool CDlgCorpsSilver::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_nNow = m_nMax = 1;
  m_stPage.SetWindowText("1/1");
  // The frame lies over the chosen mine: a touch there still reaches it.
  m_imgFrame.SetMsgTransparent(true);
  ClearChoice();
  for (int k = 0; k < kMines; ++k) {
    // The section names count from 1: k = 0 reads arena_silvermine1ico, k = 3 reads
    // arena_silvermine4ico.
    const std::string section = "arena_silvermine" + std::to_string(k + 1) + "ico";
    m_mineAni[k].reset(CreateAniObject(dlgcorpssilver_cpp::kUiAni, section.c_str()));
    // The animation is kept beside its picture. Since m_mineImages is declared after m_mineAni,
    // the pictures are destroyed before the animations they came from.
    m_mineImages[k].reset(m_mineAni[k] ? m_mineAni[k]->GetImageObj(0) : nullptr);
    // A mine whose animation or picture is missing keeps the image it has from the layout; the
    // others still load.
    if (m_mineImages[k]) {
      IImageObj* picture = m_mineImages[k].get();
      m_imgMines[k].SetImage(picture, {0, 0, picture->GetWidth(), picture->GetHeight()}, true);
    }
  }
  return true;
}

void CDlgCorpsSilver::SetParam(int code, void*) {
  if (code != 0) return;
  // Cleared before the request, so no choice from the earlier reply remains while the new one is
  // on its way.
  ClearChoice();
  getNetDataCenter()->SendOP(kOpMines, "{\"type\":5}");
}

void CDlgCorpsSilver::ClearChoice() {
  // No mine is drawn chosen while the texts beside it show none: the hint
  // asks for a tap first.
  m_nSelected = -1;
  m_imgFrame.SetVisible(false);
  m_stHolder.SetWindowText("");
  m_stDays.SetWindowText("");
}

void CDlgCorpsSilver::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpMinesReply) return;
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  m_nNow = jsonget::Int(info, "now");
  m_nMax = jsonget::Int(info, "max");
  m_stPage.SetWindowText((std::to_string(m_nNow) + "/" + std::to_string(m_nMax)).c_str());
  // Kept whole; the mine texts wait for the next tap.
  m_reply = reply;
}

// Image and record are separate numbers because the pictures are not in record order: a tap on the
// second picture frames image 1 but shows record 2.
void CDlgCorpsSilver::Tap(int image, int record) {
  m_imgFrame.SetClientRect(m_imgMines[image].GetClientRect());
  m_imgFrame.SetVisible(true);
  ShowMine(record);
}

void CDlgCorpsSilver::ShowMine(int record) {
  m_nSelected = record;
  const Json::Value& tiles = jsonget::Member(m_reply, "tiles");
  // A named null value, so that both arms of the choice below are const objects and the reference
  // binds to the tile in place without copying it.
  const Json::Value none;
  // Covers a tap before any reply and a reply with too few tiles: with two tiles, record 2 falls
  // back to the null value and the texts show no holder and "--".
  const Json::Value& tile = tiles.isArray() && record >= 0 && static_cast<unsigned>(record) < tiles.size()
                                ? tiles[static_cast<unsigned>(record)]
                                : none;
  // A mine without a holder shows none, not the last mine's.
  std::string holder;
  if (tile.isObject() && tile.isMember("npcLevel")) holder = jsonget::String(tile, "npcLevel");
  // Read second on purpose: when a tile carries both fields, the corps name replaces the guard's
  // level.
  if (tile.isObject() && tile.isMember("corpsName")) holder = jsonget::String(tile, "corpsName");
  m_stHolder.SetWindowTextWithUTF8(holder.c_str());
  const int days = tile.isObject() ? jsonget::Int(tile, "totalDays") : 0;
  // Zero, negative or absent days are shown as "--".
  m_stDays.SetWindowText(days > 0 ? std::to_string(days).c_str() : "--");
}

void CDlgCorpsSilver::OnBtnRecordsClick() {
  const int handle = GetUI()->CreateDialog(kDlgRecords, 0);
  if (handle <= 0) return;
  GetUI()->SetShow(handle, true, true);
  GetUI()->SetParam(handle, kCodeRecords, nullptr);
}
