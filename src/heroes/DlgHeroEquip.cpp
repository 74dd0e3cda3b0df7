/*
 * Shows the worn pieces and attributes of one hero, a tooltip for a touched slot, and sends the
 * request that takes a piece off. SetParam brings in the hero list and WndProc the row to show;
 * both lead to DrawHeroEquip, which fills m_worn by slot and m_tipRecords by itemID. Touches
 * arrive in RefWndPro, which reads those maps and sets m_nChosenSlot. The unequip button then goes
 * through PopupRemoveDlg to MessageBoxCallBack, which builds the request from m_worn and
 * m_nHeroId.
 */
#include "heroes/DlgHeroEquip.h"

#include <cstdio>

#include "core/ImageObj.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "heroes/HeroRecord.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

REGISTER_DIALOG(CDlgHeroEquip, CDlgHeroEquip::IDD);

namespace dlg_hero_equip {

// Slot 1 to 5 (weapon, armour, mount, ornament, treasure) to the index of
// its picture (controls 1002 to 1006) and of its button (1020 to 1024).
constexpr int kSlotIndex[CDlgHeroEquip::kSlots] = {0, 2, 3, 1, 4};

}  // namespace dlg_hero_equip

CDlgHeroEquip::CDlgHeroEquip() = default;
CDlgHeroEquip::~CDlgHeroEquip() = default;

// The slot must be 1 to 5, since it subscripts the table unchecked. Slot 4, for example, reads
// kSlotIndex[3], which is 1, and so gives the picture of control 1003.
CMyUIImage& CDlgHeroEquip::SlotPicture(int slot) { return m_imgEquip[dlg_hero_equip::kSlotIndex[slot - 1]]; }
CMyUIButton& CDlgHeroEquip::SlotButton(int slot) { return m_btnSlot[dlg_hero_equip::kSlotIndex[slot - 1]]; }

void CDlgHeroEquip::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_IMG_DECOR_FIRST + i, m_imgDecor[i]);
  for (int i = 0; i < kSlots; ++i) DDX_Control(data, IDC_IMG_EQUIP1 + i, m_imgEquip[i]);
  for (int i = 0; i < kSlots; ++i) DDX_Control(data, IDC_BTN_WEAPON + i, m_btnSlot[i]);
  DDX_Control(data, IDC_STATIC_FORCE, m_stForce);
  DDX_Control(data, IDC_STATIC_INTELLIGENCE, m_stIntelligence);
  DDX_Control(data, IDC_STATIC_GOVERN, m_stGovern);
  DDX_Control(data, IDC_STATIC_POLITICS, m_stPolitics);
  // The hidden labels sit between the attribute labels, hence the step of two: i = 0 to 3 gives
  // 1012, 1014, 1016 and 1018.
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_STATIC_FORCE + 1 + 2 * i, m_stHidden[i]);
  DDX_Control(data, IDC_BTN_OFFLOAD, m_btnOffload);
}

void CDlgHeroEquip::BindEvent() {
  // Binding goes through the slot accessors, not the arrays, because the controls are not in slot
  // order. Each handler stores its own slot number in m_nChosenSlot.
  SlotPicture(1).m_OnClick.bind(this, &CDlgHeroEquip::OnImgEquip1Click);
  SlotPicture(2).m_OnClick.bind(this, &CDlgHeroEquip::OnImgEquip2Click);
  SlotPicture(3).m_OnClick.bind(this, &CDlgHeroEquip::OnImgEquip3Click);
  SlotPicture(4).m_OnClick.bind(this, &CDlgHeroEquip::OnImgEquip4Click);
  SlotPicture(5).m_OnClick.bind(this, &CDlgHeroEquip::OnImgEquip5Click);
  SlotButton(1).m_OnClick.bind(this, &CDlgHeroEquip::OnBtnWeaponChooseClick);
  SlotButton(2).m_OnClick.bind(this, &CDlgHeroEquip::OnBtnArmorChooseClick);
  SlotButton(3).m_OnClick.bind(this, &CDlgHeroEquip::OnBtnRideChooseClick);
  SlotButton(4).m_OnClick.bind(this, &CDlgHeroEquip::OnBtnOrnamentChooseClick);
  SlotButton(5).m_OnClick.bind(this, &CDlgHeroEquip::OnBtnTreasureChooseClick);
  m_btnOffload.m_OnClick.bind(this, &CDlgHeroEquip::OnBtnoffloadClick);
}

bool CDlgHeroEquip::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tip.Create(CDlgChatTip::IDD, nullptr);
  m_tip.SetVisible(false);
  m_slotButtons.clear();
  for (CMyUIButton& button : m_btnSlot) m_slotButtons.push_back(&button);
  for (CMyUIImage& decor : m_imgDecor) decor.SetVisible(true);
  for (CCtrlStatic* label : {&m_stForce, &m_stIntelligence, &m_stGovern, &m_stPolitics}) label->SetVisible(true);
  for (CCtrlStatic& hidden : m_stHidden) hidden.SetVisible(false);
  m_btnOffload.SetWindowTextWithUTF8(getSysResManager()->GetIniString(57, 600, 15));
  // Stays hidden until RefWndPro sees a touch on a slot that holds a piece.
  m_btnOffload.ShowWindow(0);

  // The marker is frame 1 of its animation, laid over the touched slot
  // button and letting touches through.
  m_pMarkerAni.reset(CreateAniObject(kMarkerAniFile, kMarkerSection));
  // Without the animation or its frame no marker is made, so every later use has to test
  // m_pMarker. The marker gets a bare pointer to the image, which this dialog keeps in
  // m_pMarkerImage; that member is declared before m_pMarker and therefore outlives it on
  // destruction.
  m_pMarkerImage.reset(m_pMarkerAni ? m_pMarkerAni->GetImageObj(1) : nullptr);
  if (m_pMarkerImage) {
    m_pMarker = std::make_unique<CMyUIImage>();
    m_pMarker->Create(SlotButton(1).GetClientRect(), 0, this);
    m_pMarker->SetVisible(false);
    m_pMarker->SetImage(m_pMarkerImage.get(), {0, 0, m_pMarkerImage->GetWidth(), m_pMarkerImage->GetHeight()}, true);
    m_pMarker->SetMsgTransparent(true);
  }
  return true;
}

// Code 402 passes a Json::Value, which is copied because later row changes draw from it again. The
// row selected earlier is kept. The unequip button is hidden since the pieces may have changed,
// and a new touch has to bring it back.
void CDlgHeroEquip::SetParam(int code, void* data) {
  if (code != 402 || !data) return;
  m_json402 = *static_cast<const Json::Value*>(data);
  DrawHeroEquip(m_nSelRow);
  m_btnOffload.ShowWindow(0);
}

// Message 1 carries the selected row in lParam. The row is stored as well as drawn, so that a hero
// list arriving later is drawn for the same row.
bool CDlgHeroEquip::WndProc(unsigned message, unsigned, long lParam) {
  if (message != 1) return false;
  m_nSelRow = static_cast<int>(lParam);
  DrawHeroEquip(m_nSelRow);
  DrawHeroDetail(m_nSelRow);
  return true;
}

void CDlgHeroEquip::DrawHeroEquip(int row) {
  // Cleared before the hero is looked up, so a row without a hero shows empty slots.
  for (CMyUIImage& picture : m_imgEquip) ClearSpriteFrame(picture);
  const Json::Value& hero = HeroAt(m_json402, row);
  if (!hero.isObject()) return;
  m_nHeroId = jsonget::Int(hero, "id");
  m_worn.clear();
  m_tipRecords.clear();
  CMySprite* icons = HeroSpriteOf(kSpriteEquip);
  const Json::Value& pieces = jsonget::Member(hero, "equipments");
  if (!pieces.isArray()) return;
  for (const Json::Value& piece : pieces) {
    const Json::Value& pos = jsonget::Member(piece, "pos");
    if (!pos.isInt()) continue;
    s_equip_setup worn;
    worn.id = jsonget::Int(piece, "id");
    worn.pos = pos.asInt();
    worn.itemID = jsonget::Int(piece, "itemID");
    // A later piece with the same pos replaces the earlier one, while the tooltip record below is
    // kept from the first piece of an itemID.
    m_worn[worn.pos] = worn;
    if (m_tipRecords.count(worn.itemID) == 0) {
      s_equip_id record;
      record.id = worn.id;
      record.itemID = worn.itemID;
      record.pos = worn.pos;
      ReadEquipTipTexts(piece, worn.itemID, record);
      m_tipRecords[worn.itemID] = record;
    }
    // The range test protects the subscript in SlotPicture. A piece at another pos stays in m_worn
    // but is not drawn. The itemID doubles as the frame number in the sprite.
    if (worn.pos >= 1 && worn.pos <= kSlots) SetSpriteFrame(SlotPicture(worn.pos), icons, worn.itemID, true);
  }
}

void CDlgHeroEquip::DrawHeroDetail(int row) {
  const Json::Value& hero = HeroAt(m_json402, row);
  const std::pair<const char*, CCtrlStatic*> attributes[] = {
      {"force", &m_stForce}, {"intelligence", &m_stIntelligence}, {"govern", &m_stGovern}, {"politics", &m_stPolitics}};
  for (const auto& a : attributes) {
    const Json::Value& value = jsonget::Member(hero, a.first);
    // An attribute that is missing or not an integer leaves its label as it was.
    if (!value.isInt()) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value.asInt());
    a.second->SetWindowText(text);
  }
}

// Compares addresses, so only the slot buttons match and a slot picture gives 0. The result is the
// slot, not the array index: m_btnSlot[1] is found at slot 4.
int CDlgHeroEquip::SlotOfButton(const CWndObject* wnd) const {
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (wnd == &m_btnSlot[dlg_hero_equip::kSlotIndex[slot - 1]]) return slot;
  }
  return 0;
}

void CDlgHeroEquip::ShowTipOf(int slot) {
  const auto worn = m_worn.find(slot);
  // Goes from slot to itemID to record. The end test comes first here and in the condition below,
  // so an empty slot is never dereferenced.
  const auto record = worn == m_worn.end() ? m_tipRecords.end() : m_tipRecords.find(worn->second.itemID);
  if (worn == m_worn.end() || worn->second.itemID < 1 || record == m_tipRecords.end()) {
    HideAndClearTip(m_tip);
    return;
  }
  FillEquipTip(m_tip, record->second, std::string(), 0xFFFFFF);
  m_tip.SetVisible(true);
  m_tip.BindToFront();
}

void CDlgHeroEquip::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event == enREFEVENT_MOUSEDOWN) {
    // Press and Release only feed the timer; the tooltip is taken down in DoPaintForeground once
    // the timer is due.
    m_tipTimer.Press();
    const int slot = SlotOfButton(source);
    if (slot == 0) {
      if (m_pMarker) m_pMarker->SetVisible(false);
      return;
    }
    ShowTipOf(slot);
    const auto worn = m_worn.find(slot);
    // Only a piece with an id above 0 can be taken off, so an empty slot does not bring up the
    // unequip button.
    if (worn != m_worn.end() && worn->second.id > 0) {
      m_nChosenSlot = slot;
      m_btnOffload.ShowWindow(5);
    }
    if (m_pMarker) {
      // One marker serves all five slots by taking over the rectangle of the touched button.
      m_pMarker->SetClientRect(source->GetClientRect());
      m_pMarker->SetVisible(true);
    }
  } else if (event == enREFEVENT_MOUSEUP) {
    m_tipTimer.Release(TimeGetTime());
  }
}

void CDlgHeroEquip::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS& view) {
  if (m_tipTimer.Due(TimeGetTime())) HideAndClearTip(m_tip);
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
}

void CDlgHeroEquip::HideTip() { HideAndClearTip(m_tip); }

void CDlgHeroEquip::OnBtnoffloadClick() { PopupRemoveDlg(m_nChosenSlot); }

void CDlgHeroEquip::PopupRemoveDlg(int slot) {
  ISysResManager* res = getSysResManager();
  const auto worn = m_worn.find(slot);
  if (worn != m_worn.end() && worn->second.id >= 0) {
    // The box number is kept so that MessageBoxCallBack can tell the answer to this question from
    // others. The notice in the other branch passes no delegate, as it needs no answer.
    m_nUnequipBox =
        SysMessageBox(res->GetIniString(57, 600, 16), 1, this, res->GetIniString(57, 0, 44), res->GetIniString(57, 0, 45));
  } else {
    SysMessageBox(res->GetIniString(57, 600, 17), 0, nullptr, res->GetIniString(57, 0, 44), nullptr);
  }
}

void CDlgHeroEquip::MessageBoxCallBack(int msgId, int button) {
  if (msgId != m_nUnequipBox || button != 1) return;
  // The piece is looked up again because a new hero list may have replaced m_worn while the
  // question was open.
  const auto worn = m_worn.find(m_nChosenSlot);
  if (worn == m_worn.end() || worn->second.id <= 0) return;
  char body[64];
  // Item 812 on hero 7 gives {"id":812, "heroID":7}. Even the longest numbers make 40 characters,
  // well within the buffer. Nothing is removed from m_worn here; the slots change when SetParam
  // delivers a new list.
  std::snprintf(body, sizeof body, "{\"id\":%d, \"heroID\":%d}", worn->second.id, m_nHeroId);
  getNetDataCenter()->SendOP(kOpUnequip, body);
}
