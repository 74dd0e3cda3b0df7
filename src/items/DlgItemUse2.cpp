/*
 * Lists the items that can be spent on one hero, manor or queue, and after a use brings the list
 * and the screens behind it up to date. The opener sets the target through SetParam and then sends
 * a list code, which makes SendNetData1305 ask the server; ParseQuicks turns the reply into rows
 * carrying that target. A use result goes to OnUseResult, which repeats the saved request and
 * picks the screens to refresh by m_nType. That type is then cleared, and the next list reply sets
 * it again.
 */
#include "items/DlgItemUse2.h"

#include <cstdint>
#include <cstdio>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "heroes/HeroRecord.h"
#include "hud/HoldRows.h"
#include "items/BagItems.h"
#include "items/DlgItemUse2ListInsideBG.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgItemUse2, CDlgItemUse2::IDD);

namespace dlg_item_use2 {

// A quick's integer key, or the value given when it is missing.
int QuickInt(const Json::Value& quick, const char* key, int missing) {
  // The fallback covers an absent or null key; a value that is present, 0 included, is passed on.
  const Json::Value& v = jsonget::Member(quick, key);
  return v.isNull() ? missing : jsonget::as::Int(v);
}

}  // namespace dlg_item_use2

void CDlgItemUse2::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_IMG_LIST, m_imgList);
  DDX_Control(data, IDC_IMG_PAGES, m_imgPages);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_FIRSTPAGE, m_btnFirstPage);
  DDX_Control(data, IDC_BTN_LASTPAGE, m_btnLastPage);
  DDX_Control(data, IDC_BTN_PREVIOUS, m_btnPrevious);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabel1);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabel2);
  DDX_Control(data, IDC_EDIT_PAGE, m_editPage);
  DDX_Control(data, IDC_BTN_GO, m_btnGo);
}

void CDlgItemUse2::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgItemUse2::OnBtnCloseClick);
  m_btnFirstPage.m_OnClick.bind(this, &CDlgItemUse2::OnBtnFirstPageClick);
  m_btnLastPage.m_OnClick.bind(this, &CDlgItemUse2::OnBtnLastPageClick);
  m_btnPrevious.m_OnClick.bind(this, &CDlgItemUse2::OnBtnpreviousClick);
  m_btnNext.m_OnClick.bind(this, &CDlgItemUse2::OnBtnnextClick);
  m_btnGo.m_OnClick.bind(this, &CDlgItemUse2::OnBtnGoClick);
}

bool CDlgItemUse2::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Every item is on the one page the row's buttons never leave: the row
  // reads "Page 1/1", not the bare word, and has no page to type.
  m_editPage.SetVisible(false);
  m_stLabel2.SetWindowText("1/1");
  return true;
}

void CDlgItemUse2::SetParam(int code, void* data) {
  const int value = HeroParamInt(data);
  switch (code) {
    // Each target code stores its id and also sets the kind, so the target code sent last decides
    // whom the rows serve.
    case kCodeHero:
      m_nHeroId = value;
      m_nKind = kTargetHero;
      break;
    case kCodeManor:
      m_nManorId = value;
      m_nKind = kTargetManor;
      break;
    case kCodeQueue:
      m_nQueueId = value;
      m_nKind = kTargetQueue;
      break;
    case kCodeRefreshText:
      // Copied into the string, so the opener's buffer may go afterwards. Null clears the text,
      // and then no building request follows a use.
      m_strRefresh = data ? static_cast<const char*>(data) : "";
      break;
    // Targets belong before this code, because the rows take them when the reply is parsed.
    case kCodeList: SendNetData1305(value); break;
    case kCodeReload: SendNetData1305(m_nType); break;
    default: break;
  }
}

void CDlgItemUse2::SendNetData1305(int type) {
  m_nType = type;
  char body[128];
  std::snprintf(body, sizeof body, "{\"type\":%d}", type);
  // Kept so that OnUseResult can repeat the same request without rebuilding it. For type 4 it is
  // {"type":4}.
  m_strRequest = body;
  getNetDataCenter()->SendOP(kOpList, body);
}

void CDlgItemUse2::newNetPackage(void* packet) {
  // This window reads the packet before the base class does, and the base gets it even when it is
  // null. Visibility is not checked here.
  if (packet) {
    const Json::Value& reply = *static_cast<const Json::Value*>(packet);
    const Json::Value& op = jsonget::Member(reply, "op");
    if (op.isInt()) {
      if (op.asInt() == kOpListReply) {
        ParseQuicks(reply);
      } else if (op.asInt() == kOpUseItemReply) {
        OnUseResult(reply);
      } else if (op.asInt() == kOpBagResult && jsonget::as::Int(reply, "c_op") == kOpUseItem) {
        // With the type at 0, OnUseResult falls in neither refresh range until a list is asked for
        // or arrives again.
        m_nType = 0;
      }
    }
  }
  CMyDialog::newNetPackage(packet);
}

void CDlgItemUse2::OnUseResult(const Json::Value& reply) {
  const Json::Value& info = jsonget::Member(reply, "info");
  // The info text is shown and the list asked for again only when the reply has one; the screen
  // refresh below runs either way.
  if (!info.isNull()) {
    ShowUsrAlertMsg_UTF8(jsonget::as::Text(info).c_str());
    if (!m_strRequest.empty()) getNetDataCenter()->SendOP(kOpList, m_strRequest.c_str());
  }
  IUI* ui = GetUI();
  // Types 1 to 5 concern the manor: the building and barracks windows are closed and the manor
  // views refreshed. Types 6 to 11 go to the hero screen, so type 7 leaves the building windows
  // alone. Other values refresh nothing.
  if (m_nType >= 1 && m_nType <= 5) {
    // CreateDialog supplies the handles that SetShow and GetDlg need.
    const int building = ui->CreateDialog(kDlgBuilding, 0);
    const int barracks = ui->CreateDialog(kDlgBarracks, 0);
    ui->SetShow(building, false, false);
    ui->SetShow(barracks, false, false);
    CUI* impl = static_cast<CUI*>(ui);
    CMyDialog* b1 = impl->GetDlg(building);
    CMyDialog* b2 = impl->GetDlg(barracks);
    // A window that was shown is still sliding away: its building changed.
    const bool wasShown = (b1 && b1->isVisible()) || (b2 && b2->isVisible());
    // The building is asked for again when one of the two windows was open and the opener left a
    // request text; that text is sent as it stands.
    if (wasShown && !m_strRefresh.empty()) getNetDataCenter()->SendOP(kOpBuildingAsk, m_strRefresh.c_str());
    ISceneController* scene = CSystemDirector::getActiveScene();
    // The scene code is meant for the manor scene, so it is sent only while that scene is active.
    // The manor id travels in the pointer value.
    if (scene && scene->getSceneID() == kSceneManor) {
      scene->SetParam(kSceneCodeManor, reinterpret_cast<void*>(static_cast<intptr_t>(m_nManorId)));
    }
    ui->SetParam(ui->CreateDialog(kDlgManorPanel, 0), kManorPanelCodeBuffs, HeroParam(1));
  } else if (m_nType >= 6 && m_nType <= 11) {
    ui->SetParam(ui->CreateDialog(kDlgHeroScreen, 0), kHeroScreenCodeList, HeroParam(1));
  }
  // Marks this use as handled. The list asked for above restores the type when ParseQuicks reads
  // its reply.
  m_nType = 0;
}

bool CDlgItemUse2::ParseQuicks(const Json::Value& reply) {
  namespace d = dlg_item_use2;
  // The old rows go first, so a reply without a type or a quicks array leaves an empty list and
  // returns false with m_nType unchanged.
  m_list.ClearAllItems();
  const Json::Value& type = jsonget::Member(reply, "type");
  const Json::Value& quicks = jsonget::Member(reply, "quicks");
  if (type.isNull() || !quicks.isArray()) return false;
  // The reply's own type replaces the requested one, and the rows and the later refresh follow it.
  m_nType = jsonget::as::Int(type);
  // Just the id matching the kind is used, so ids left from an earlier opener do no harm; one
  // never set gives -1.
  const int target = m_nKind == kTargetHero    ? m_nHeroId
                     : m_nKind == kTargetManor ? m_nManorId
                     : m_nKind == kTargetQueue ? m_nQueueId
                                               : -1;
  for (const Json::Value& quick : quicks) {
    auto* row = new CDlgItemUse2ListInsideBG;
    // The row joins the list before it gets its data; a failed append stops the loop with the
    // earlier rows kept.
    if (!AppendRowDialog(m_list, row, CDlgItemUse2ListInsideBG::IDD)) break;
    row->SetItemType(target, m_nType, m_nKind);
    // Missing ids and counts become 0, while a missing goodsID, price or enableGiftGold becomes
    // -1, which keeps an absent price apart from a price of 0. The flag in the middle is true when
    // the entry has no equipment.
    row->SetDisplayData(1, d::QuickInt(quick, "id", 0), d::QuickInt(quick, "itemID", 0),
                        jsonget::Member(quick, "equipment").isNull(), d::QuickInt(quick, "num", 0),
                        d::QuickInt(quick, "goodsID", -1), d::QuickInt(quick, "price", -1),
                        d::QuickInt(quick, "enableGiftGold", -1));
  }
  return true;
}
