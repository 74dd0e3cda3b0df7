/*
 * Runs the manor panel: a strip that slides open and shut, with buff indicators and a name
 * refreshed while it paints. SetParam receives the city, manor and map, and a new city triggers
 * the hero and buff requests. Replies come back through newNetPackage, which sets flags and feeds
 * the inner panel. The flags are not drawn at once; DoPaintForeground picks them up on a timer.
 * Sliding is driven by move actions whose callbacks resize the panel through Cut.
 */
#include "city/DlgFarmlandInfo.h"

#include "city/CityShared.h"
#include "city/MapFarmObj.h"
#include "core/INetDataCenter.h"
#include "core/SpriteManage.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/RVLog.h"
#include "ui/UI.h"
#include "ui/UIServices.h"

REGISTER_DIALOG(CDlgFarmlandInfo, CDlgFarmlandInfo::IDD);

namespace dlgfarmlandinfo {

const int kSpriteLit = 12;
const int kSpriteUnlit = 13;

// The indicator a buff id lights (2 to 5), 0 for none.
int IndicatorOf(int buffId) {
  // Several ids share a light: 1 to 4 all give indicator 2. Indicator 1 is not returned here, as
  // it follows the build queue size in SetParam.
  if (buffId >= 1 && buffId <= 4) return 2;
  if (buffId == 5) return 3;
  if (buffId == 16 || buffId == 17) return 4;
  if (buffId == 19) return 5;
  return 0;
}

}  // namespace dlgfarmlandinfo

CDlgFarmlandInfo::CDlgFarmlandInfo() : m_uLastPaint(TimeGetTime()) {
  m_pLit = GetSpriteManage()->GetSpriteViaID(dlgfarmlandinfo::kSpriteLit);
  m_pUnlit = GetSpriteManage()->GetSpriteViaID(dlgfarmlandinfo::kSpriteUnlit);
}

void CDlgFarmlandInfo::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BG, m_imgBg);
  // The indicators lie under the buff buttons' touch areas.
  for (int i = 0; i < 5; ++i) DDX_Control(data, IDC_IMG_BUFF_FIRST + i, m_imgBuff[i]);
  for (int i = 0; i < 5; ++i) DDX_Control(data, IDC_BTN_BUFF_FIRST + i, m_btnBuff[i]);
  DDX_Control(data, IDC_BTN_LANDFORM, m_btnLandform);
  DDX_Control(data, IDC_BTN_ARMY, m_btnArmy);
  DDX_Control(data, IDC_BTN_MANAGE, m_btnManage);
  DDX_Control(data, IDC_NAME, m_stName);
  DDX_Control(data, IDC_BTN_POPUP, m_btnPopup);
  DDX_Control(data, IDC_BTN_POPUP2, m_btnPopup2);
  DDX_Control(data, IDC_DLG_INSIDE, m_dlgInside);
}

void CDlgFarmlandInfo::BindEvent() {
  m_btnBuff[0].m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnbuff1Click);
  m_btnBuff[1].m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnbuff2Click);
  m_btnBuff[2].m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnbuff3Click);
  m_btnBuff[3].m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnbuff4Click);
  m_btnBuff[4].m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnbuff5Click);
  m_btnLandform.m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnlandformClick);
  m_btnArmy.m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnarmyClick);
  m_btnManage.m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnmanageClick);
  m_btnPopup.m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnpopupClick);
  m_btnPopup2.m_OnClick.bind(this, &CDlgFarmlandInfo::OnBtnpopup2Click);
}

bool CDlgFarmlandInfo::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stName.SetWindowTextWithUTF8("");
  m_btnPopup2.PushAni();
  // Taken before any cut, since Cut works out each later rectangle from this full one.
  m_rcFull = GetClientRect();
  // The background moves from the dialog to its own image of the full size, so that it scrolls
  // with the view when the panel is cut. It has to be copied before the dialog's own is cleared.
  m_imgBg.SetClientRect(K5_RECT{0, 0, m_rcFull.right - m_rcFull.left, m_rcFull.bottom - m_rcFull.top});
  m_imgBg.SetBgAni(GetBgAni(), m_nBgMode, m_nBgBorder);
  SetBgAni(nullptr, 0, 0);
  m_bDragScroll = false;
  // The shift and the cut belong to the layout: the small screen's scaled
  // panel stands as far right and folds away as far as the large one's.
  m_bWide = getSysResManager()->getScreenWidth() == 1024;
  m_iShift = LayoutX(kWideShift);
  m_iCut = LayoutY(kCut);
  // Set on the first init only, so later inits keep the same slide column.
  if (!m_bSlideXSet) {
    m_bSlideXSet = true;
    m_iSlideX = m_rcFull.left + m_iShift;
  }
  // The panel starts folded, without an animation.
  if (!m_bExpanded) {
    Cut(m_iCut);
    IActionManager::KillAction(m_pOpen);
    IActionManager::KillAction(m_pClose);
  }
  return true;
}

// Hides the top part: the view starts cut pixels down while the height shrinks by as much. With a
// full height of 400 and a cut of 161, rows 161 to 400 show in a rectangle 239 high. A cut of 0
// shows the whole panel.
void CDlgFarmlandInfo::Cut(int cut) {
  SetViewPos(K5_POS{0, cut});
  SetClientRect(K5_RECT{m_rcFull.left + m_iShift, m_rcFull.top, m_rcFull.right + m_iShift, m_rcFull.bottom - cut});
}

void CDlgFarmlandInfo::Slide() {
  BindToBack();
  // A new slide starts only when neither action is pending, so a press in mid-slide does not start
  // a second one. The action's y is the cut: it runs from 0 to m_iCut to close, and back to open.
  if (!m_pOpen && !m_pClose) {
    if (m_bExpanded) {
      m_pClose = get_MoveAction_2D(m_iSlideX, 0, m_iSlideX, m_iCut, kSlideMs, this, SPEED_EASE_IN, false);
    } else {
      m_pOpen = get_MoveAction_2D(m_iSlideX, m_iCut, m_iSlideX, 0, kSlideMs, this, SPEED_EASE_IN, false);
    }
  }
  m_btnPopup2.ExchangeAni();
}

void CDlgFarmlandInfo::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  // Actions that are not the panel's own slide belong to the base class.
  if (action != m_pOpen && action != m_pClose) {
    CMyDialog::ActionCallBack(action, pos, finished);
    return;
  }
  // Only y is used; the horizontal place comes from m_rcFull and m_iShift. This runs on the last
  // step too, so the end position is applied before the state changes.
  Cut(pos.y);
  if (!finished) return;
  if (action == m_pOpen) {
    IActionManager::KillAction(m_pOpen);
    // Changed only at the end of the slide, so IsExpanded still gives the old state while the
    // panel moves.
    m_bExpanded = true;
  } else {
    IActionManager::KillAction(m_pClose);
    m_bExpanded = false;
  }
}

void CDlgFarmlandInfo::SetParam(int code, void* data) {
  switch (code) {
    case kCodeCity: {
      const int city = citydlg::PtrInt(data);
      // Setting the same city again sends no new requests.
      if (city == m_iCityID) break;
      m_iCityID = city;
      m_dlgInside.SetParam(CDlgFarmlandInside::kCodeCity, data);
      // The 1 only serves as a non-null data, which the two request codes require.
      SetParam(kCodeHeroes, citydlg::IntPtr(1));
      SetParam(kCodeBuffs, citydlg::IntPtr(1));
      break;
    }
    case kCodeTop:
      m_hTop = citydlg::PtrInt(data);
      break;
    case kCodeManor:
      m_iManorID = citydlg::PtrInt(data);
      m_dlgInside.SetParam(CDlgFarmlandInside::kCodeManor, data);
      break;
    case kCodeMap:
      m_pMap = static_cast<CMapFarmObj*>(data);
      break;
    case kCodeHeroes:
      if (data) getNetDataCenter()->SendOP(401, nullptr);
      break;
    case kCodeDetail: {
      m_dlgInside.SetParam(CDlgFarmlandInside::kCodeDetail, data);
      const Json::Value* reply = citydlg::AsReply(data);
      if (!reply) break;
      // Keeps a copy of the whole reply, whatever its op; the queue check below applies to op 704
      // alone.
      m_detail = *reply;
      // The first indicator is lit from a queue limit of 5: a limit of 4 turns it off, and a reply
      // without the field leaves it unchanged.
      if (citydlg::OpOf(m_detail) == 704 && !jsonget::Member(m_detail, "buildQueueMax").isNull())
        m_bBuff[0] = jsonget::Int(m_detail, "buildQueueMax") >= 5;
      break;
    }
    case kCodeBuffs:
      if (!data) break;
      // One request per target type, the first with the body {"targetType":1}. Each is sent before
      // the next Format call, as both go through CRVLog's temporary buffer.
      for (int type : {1, 2}) {
        if (CRVLog::Format("{\"targetType\":%d}", type)) getNetDataCenter()->SendOP(2403, CRVLog::tmpBuffer());
      }
      break;
    default:
      break;
  }
}

void CDlgFarmlandInfo::ParserBuf2404(const Json::Value& reply) {
  // The buff array sits under the key "0"; anything but an array leaves the flags alone.
  const Json::Value& buffs = jsonget::Member(reply, "0");
  if (!buffs.isArray()) return;
  for (const Json::Value& buff : buffs) {
    const int id = jsonget::Int(buff, "id");
    // "value" and "etime" come as text or as numbers; neither is shown.
    (void)jsonget::Double(buff, "value");
    (void)jsonget::Int(buff, "etime");
    sta_buff record;
    getSysResManager()->GetBuffValue(id, record);
    const int indicator = dlgfarmlandinfo::IndicatorOf(id);
    // Indicators count from 1 and the flags from 0: buff 5 gives indicator 3 and sets m_bBuff[2].
    // Ids without an indicator are skipped.
    if (indicator > 0) m_bBuff[indicator - 1] = true;
  }
}

void CDlgFarmlandInfo::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || citydlg::OpOf(*reply) < 0) return;
  switch (citydlg::OpOf(*reply)) {
    case 402:
      getSysResManager()->SetHeros(*reply);
      m_dlgInside.SetMyArmyEx(*reply);
      break;
    case 2404:
      ParserBuf2404(*reply);
      break;
    default:
      break;
  }
  // The base class also gets the packets handled above; only a packet that is no reply, or has a
  // negative op, stops earlier.
  CMyDialog::newNetPackage(packet);
}

void CDlgFarmlandInfo::ShowIndicators() {
  // Both sprites are needed, since either may be drawn for a flag.
  if (!m_pLit || !m_pUnlit) return;
  for (int i = 0; i < 5; ++i) {
    CMySprite* sprite = m_bBuff[i] ? m_pLit : m_pUnlit;
    tagRECT rect{};
    // The lit and unlit sprites use the same frame number for an indicator, so a flag only
    // switches the sheet.
    if (sprite->GetFrameRect(m_iIndicatorFrame[i], &rect)) m_imgBuff[i].SetImage(sprite->GetImageObj(), rect, true);
  }
}

void CDlgFarmlandInfo::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                         const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  const uint32_t elapsed = citydlg::PaintElapsed(m_uLastPaint);
  m_uIndicatorCount += elapsed;
  // Counts the time between paints and restarts from 0. With paints 30 apart the indicators
  // refresh on the 34th, at 1020; a changed flag can wait that long to show.
  if (m_uIndicatorCount > 1000) {
    m_uIndicatorCount = 0;
    ShowIndicators();
  }
  m_uNameCount += elapsed;
  if (m_uNameCount > 200) {
    m_uNameCount = 0;
    // Read again each time, so a rename or a late manor list appears by itself. Without a manor
    // name, the city's name plus a fixed text stands in.
    std::string name = getSysResManager()->GetManorName(m_iCityID);
    if (name.empty()) name = getSysResManager()->GetCityName(m_iCityID) + citydlg::KeyText(57, 600, 18);
    m_stName.SetWindowTextWithUTF8(name.c_str());
  }
}

// The manor id and list type are passed before the dialog is shown. The first buff button opens
// list 2, the second and third list 1.
void CDlgFarmlandInfo::OpenItemUse(int listType) {
  citydlg::EnsureDialog(m_hItemUse, kDlgItemUse);
  GetUI()->SetParam(m_hItemUse, 0, nullptr);
  GetUI()->SetParam(m_hItemUse, 2, citydlg::IntPtr(m_iManorID));
  GetUI()->SetParam(m_hItemUse, 1305, citydlg::IntPtr(listType));
  GetUI()->SetShow(m_hItemUse, true, true);
}

void CDlgFarmlandInfo::OnBtnlandformClick() {
  if (m_pMap) m_pMap->SetTerrayTextShow();
}

// Unlike the item dialog, this one is shown first and then given the city, the manor and its other
// codes.
void CDlgFarmlandInfo::OnBtnarmyClick() {
  citydlg::EnsureDialog(m_hWeave, kDlgWeave);
  GetUI()->SetShow(m_hWeave, true, true);
  GetUI()->SetParam(m_hWeave, 0, citydlg::IntPtr(m_iCityID));
  GetUI()->SetParam(m_hWeave, 3, citydlg::IntPtr(m_iManorID));
  GetUI()->SetParam(m_hWeave, 4, citydlg::IntPtr(1));
  GetUI()->SetParam(m_hWeave, 401, citydlg::IntPtr(1));
}

void CDlgFarmlandInfo::OnBtnmanageClick() {
  // The handle is local, so each press calls CreateDialog again, while the army and item dialogs
  // keep theirs in members.
  const int manage = GetUI()->CreateDialog(kDlgManage, 0);
  GetUI()->SetShow(manage, true, true);
  GetUI()->SetParam(manage, 0, citydlg::IntPtr(m_iManorID));
  GetUI()->SetParam(manage, 1, citydlg::IntPtr(m_iCityID));
}
