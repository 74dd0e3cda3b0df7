/*
 * Lets the player pick a nation from the list held by CChooseNationMgr and defect to it. Intialize
 * must be called once that list is filled, as OnInitDialog does not do it; it draws the slots and
 * selects the first. A click on a slot changes the details and m_nSelectedId, Join asks for
 * confirmation, and the confirmed id goes to the server. Only an accepted result logs the player
 * out.
 */
#include "nation/DlgChooseInfluence.h"

#include <cstdio>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SpriteManage.h"
#include "core/SystemDirector.h"
#include "heroes/HeroRecord.h"
#include "hud/DlgSysMessageBox.h"
#include "nation/ChooseNationMgr.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

REGISTER_DIALOG(CDlgChooseInfluence, CDlgChooseInfluence::IDD);

namespace dlg_choose_influence {

// The nation's flag frame, when the flag sprite has one for its id.
bool DrawFlag(CCtrlImage& image, int nationId) {
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(CDlgChooseInfluence::kSpriteFlag);
  // The nation id doubles as the frame number, so it must lie within the sprite: with 10 frames,
  // ids 0 to 9 are drawn and 10 returns false.
  if (!sprite || nationId < 0 || nationId >= sprite->GetFrames()) return false;
  return SetSpriteFrame(image, sprite, nationId, true);
}

}  // namespace dlg_choose_influence

void CDlgChooseInfluence::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_LIST_BG, m_imgListBg);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_DETAIL_BG, m_imgDetailBg);
  DDX_Control(data, IDC_IMG_FLAG_FRAME, m_imgFlagFrame);
  // Slot picture, flag and name of one nation share the index i, each counted from its own first
  // id. For i = 5 these are 1022, 1015 and 1037, so every run must stay consecutive.
  for (int i = 0; i < kSlots; ++i) DDX_Control(data, IDC_IMG_SLOT0 + i, m_imgSlots[i]);
  for (int i = 0; i < kSlots; ++i) DDX_Control(data, IDC_IMG_FLAG0 + i, m_imgFlags[i]);
  DDX_Control(data, IDC_IMG_SELECTED_FLAG, m_imgSelectedFlag);
  DDX_Control(data, IDC_IMG_RULE1, m_imgRule1);
  DDX_Control(data, IDC_IMG_RULE2, m_imgRule2);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_YIELD_LABEL, m_stYieldLabel);
  DDX_Control(data, IDC_STATIC_YIELD, m_stYield);
  DDX_Control(data, IDC_STATIC_RECRUIT_LABEL, m_stRecruitLabel);
  DDX_Control(data, IDC_STATIC_RECRUIT, m_stRecruit);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_BTN_JOIN, m_btnJoin);
  for (int i = 0; i < kSlots; ++i) DDX_Control(data, IDC_STATIC_NAME0 + i, m_stNames[i]);
  DDX_Control(data, IDC_STATIC_SELECTED_NAME, m_stSelectedName);
}

void CDlgChooseInfluence::BindEvent() {
  m_btnHelp.m_OnClick.bind(this, &CDlgChooseInfluence::OnBtnHelpClick);
  m_btnClose.m_OnClick.bind(this, &CDlgChooseInfluence::OnBtnCloseClick);
  m_btnJoin.m_OnClick.bind(this, &CDlgChooseInfluence::OnBtnJoinClick);
}

bool CDlgChooseInfluence::OnInitDialog() {
  CMyDialog::OnInitDialog();
  return true;
}

void CDlgChooseInfluence::Intialize() {
  for (int slot = 0; slot < kSlots; ++slot) ShowBriefInfo(slot);
  // With an empty list this returns early and leaves the details and m_nSelectedId as they were.
  ShowSelectedInfo(0);
  // With no nation to choose, Join would send a choice of none.
  m_btnJoin.SetStatus(CChooseNationMgr::GetInstance()->GetCount() > 0 ? 0 : 2);
}

void CDlgChooseInfluence::ShowBriefInfo(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  StruNation* nation = nullptr;
  if (!CChooseNationMgr::GetInstance()->GetNation(slot, &nation)) return;
  // Flag and name go together: a nation without a flag frame does not get its name written into
  // the slot either.
  if (!dlg_choose_influence::DrawFlag(m_imgFlags[slot], nation->id)) return;
  m_stNames[slot].SetWindowTextWithUTF8(nation->name.c_str());
}

// Unlike ShowBriefInfo this does not check the slot itself; the callers here pass 0 to 5. When
// GetNation finds nothing, the earlier selection stays.
void CDlgChooseInfluence::ShowSelectedInfo(int slot) {
  StruNation* nation = nullptr;
  if (!CChooseNationMgr::GetInstance()->GetNation(slot, &nation)) return;
  // The result is ignored on purpose of the flow: a nation without a flag frame is still selected
  // and its details shown.
  dlg_choose_influence::DrawFlag(m_imgSelectedFlag, nation->id);
  // This is the nation's id, not its slot, and it is what the join request carries.
  m_nSelectedId = nation->id;
  m_stSelectedName.SetWindowTextWithUTF8(nation->name.c_str());
  m_stName.SetWindowTextWithUTF8(nation->name.c_str());
  m_stYield.SetWindowTextWithUTF8(nation->yieldAddition.c_str());
  m_stRecruit.SetWindowTextWithUTF8(nation->recruitAddition.c_str());
  m_stDesc.SetWindowTextWithUTF8(nation->desc.c_str());
}

void CDlgChooseInfluence::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  if (event == enREFEVENT_MOUSECLICKED && source) {
    for (int slot = 0; slot < kSlots; ++slot) {
      // Clicks are recognised by the address of the control, so either the slot picture or the
      // name beside it selects. A slot without a nation changes nothing.
      if (source == &m_imgSlots[slot] || source == &m_stNames[slot]) ShowSelectedInfo(slot);
    }
  }
  // The base class gets every event, including clicks already used above.
  CMyDialog::RefWndPro(event, source, pt, data);
}

void CDlgChooseInfluence::OnBtnJoinClick() {
  SysMessageBox(getIMultLangController()->get_SysResStringByID(kTextConfirm), 1, this);
}

void CDlgChooseInfluence::MessageBoxCallBack(int, int button) {
  // The box id is not compared, because the join question is the only box this dialog opens.
  if (button != 1) return;
  char body[50] = {0};
  // The longest body, with id -2147483648, is 18 characters plus the terminator, well within the
  // 50 bytes.
  std::snprintf(body, sizeof body, "{\"id\":%d}", m_nSelectedId);
  getNetDataCenter()->SendOP(kOpJoin, body);
}

void CDlgChooseInfluence::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // kOpResult answers different requests, so c_op must also name the join.
  if (jsonget::Int(reply, "op") != kOpResult || jsonget::Int(reply, "c_op") != kOpJoin) return;
  // Without an integer ret the reply does not count as success, and the player stays logged in.
  if (!jsonget::as::IsInt(reply, "ret") || jsonget::Int(reply, "ret") != 0) return;
  // The player now belongs to another nation: he logs in again.
  getNetDataCenter()->LoginOut();
  CSystemDirector::setActiveScene(SCENE_LOGIN);
}
