/*
 * Draws the bag's item cells, shows the tip of a pressed icon and starts the use, drop and publish
 * actions. Each page reply is saved first; the bag then fills the cells through SetCtlProp, which
 * reads that saved reply and leaves one tip record per filled cell. A cell index means the same
 * item in the saved reply, the item list and the tip records, so the three must be replaced
 * together. Use either opens another dialog or asks for confirmation, and that answer comes back
 * through MessageBoxCallBack.
 */
#include "items/Dlgbaginside.h"

#include <cstdint>
#include <cstdio>

#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SpriteManage.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "heroes/HeroRecord.h"
#include "hud/ChatPublish.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgbaginside, CDlgbaginside::IDD);

namespace dlg_bag_inside {

constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kYellow = 0xFFFF00;

// Every element of a list of texts, each followed by a line break.
std::string Lines(const Json::Value& list) {
  std::string out;
  if (!list.isArray()) return out;
  for (const Json::Value& line : list) out += jsonget::ToString(line) + "\n";
  return out;
}

}  // namespace dlg_bag_inside

void CDlgbaginside::ReloadManorScene() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  if (scene && scene->getSceneID() == kSceneManor) {
    // The parameter is a pointer by type but carries the number 1; the step through intptr_t gives
    // the integer the pointer's width before the cast.
    scene->SetParam(kSceneCodeManor, reinterpret_cast<void*>(static_cast<intptr_t>(1)));
  }
}

void CDlgbaginside::DoDataExchange(void* data) {
  // The ids run in blocks of twelve, one block per kind of control: cell 3 has its icon at 1025 +
  // 3 = 1028 and its name at 1037 + 3 = 1040. More cells would make the blocks overlap.
  for (int k = 0; k < kCells; ++k) {
    DDX_Control(data, IDC_IMG_BG + k, m_imgBg[k]);
    DDX_Control(data, IDC_IMG_FRAME + k, m_imgFrame[k]);
    DDX_Control(data, IDC_IMG_ICON + k, m_imgIcon[k]);
    DDX_Control(data, IDC_STATIC_NAME + k, m_stName[k]);
    DDX_Control(data, IDC_STATIC_LABEL + k, m_stLabel[k]);
    DDX_Control(data, IDC_STATIC_COUNT + k, m_stCount[k]);
    DDX_Control(data, IDC_BTN_ISSUE + k, m_btnIssue[k]);
    DDX_Control(data, IDC_BTN_USE + k, m_btnUse[k]);
    DDX_Control(data, IDC_BTN_DROP + k, m_btnDrop[k]);
  }
}

void CDlgbaginside::BindEvent() {
  for (int k = 0; k < kCells; ++k) {
    m_btnIssue[k].m_OnClick.bind([this, k] { OnBtnissueClick(k); });
    m_btnUse[k].m_OnClick.bind([this, k] { OnBtnuseClick(k); });
    m_btnDrop[k].m_OnClick.bind([this, k] { OnBtndropClick(k); });
  }
}

bool CDlgbaginside::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tip.Create(CDlgChatTip::IDD, nullptr);
  m_tip.SetVisible(false);
  return true;
}

void CDlgbaginside::newNetPackage(void* packet) {
  if (packet) {
    const Json::Value& reply = *static_cast<const Json::Value*>(packet);
    const Json::Value& op = jsonget::Member(reply, "op");
    if (op.isInt() && op.asInt() == kOpBagPageReply) {
      m_json1304 = reply;
      // A use still waiting for its confirmation referred to a cell of the old page; dropping the
      // index keeps the answer from using whatever item now sits there.
      m_nUseIndex = -1;
    } else if (op.isInt() && op.asInt() == kOpUseItemReply) {
      ReloadManorScene();
    }
  }
  CMyDialog::newNetPackage(packet);
}

// Negative indexes are caught before the cast, where -1 would become a huge unsigned number. The
// reference points into the saved reply and must not be kept across the next page.
const Json::Value& CDlgbaginside::PageItem(int index) const {
  static const Json::Value kNone;
  if (index < 0) return kNone;
  return jsonget::Element(jsonget::Member(m_json1304, "items"), static_cast<unsigned>(index));
}

int CDlgbaginside::PageItemCount() const {
  const Json::Value& items = jsonget::Member(m_json1304, "items");
  return items.isArray() ? static_cast<int>(items.size()) : 0;
}

// Builds the tip record and the visible cell together. The page reply with this item must already
// be saved, as equipment details and the use target are read from it by index.
bool CDlgbaginside::SetCtlProp(int tabId, int subTabId, int index, int itemID, bool isEquip, int num,
                               const std::string& name, int color) {
  SetTabProp(tabId, subTabId);
  ISysResManager* res = getSysResManager();
  s_tip_string tip;
  tip.color = color;
  tip.isEquip = isEquip;
  m_bEquip = isEquip;
  const Json::Value& element = PageItem(index);
  if (isEquip) {
    const Json::Value& equipment = jsonget::Member(element, "equipment");
    tip.strength = jsonget::as::Int(equipment, "strength");
    tip.effectText = dlg_bag_inside::Lines(jsonget::Member(equipment, "effects"));
    tip.baseText = dlg_bag_inside::Lines(jsonget::Member(equipment, "effectsBase"));
    tip.noteText = res->GetIniString(11, itemID, 4);
    tip.infoText = res->GetIniString(11, itemID, 1);
  } else {
    tip.effectText = res->GetIniString(7, itemID, 3);
    tip.noteText = res->GetIniString(7, itemID, 2);
  }
  CMySprite* sprite = HeroSpriteOf(isEquip ? kBagSpriteEquip : kBagSpriteItem);
  if (index < 0 || index >= kCells || !sprite) return false;

  const int picture = isEquip ? itemID : res->GetShopItemIcon(itemID);
  unsigned textColour = kColourPlainName;
  s_equip_color quality;
  // A quality of 0 or less, or one without an entry, leaves the cell's name in the plain colour.
  if (color >= 1 && res->GetEquipColor(quality, color)) {
    textColour = static_cast<unsigned>(quality.color);
    tip.color = quality.color;
    tip.qualityName = quality.qualityName;
  }
  SetCtlVisProp(index, true);
  if (picture < 0 || picture >= sprite->GetFrameCount() || !SetSpriteFrame(m_imgIcon[index], sprite, picture, true)) {
    ClearSpriteFrame(m_imgIcon[index]);
  }
  m_stName[index].m_dwColor = textColour;
  m_stName[index].SetWindowTextWithUTF8(name.c_str());
  char count[16];
  std::snprintf(count, sizeof count, "%d", num);
  m_stCount[index].SetWindowText(count);
  const Json::Value& useTarget = jsonget::Member(element, "useTarget");
  // Only a target that is present and equal to 0 hides the use button; a missing one leaves it.
  // This has to follow SetCtlVisProp, which has just shown the button.
  if (!useTarget.isNull() && jsonget::as::Int(useTarget) == 0) SetUseCtlVis(false, index);

  tip.iconFrame = picture;
  tip.name = name;
  // emplace does nothing when the cell already has a record, so ClearMapBagRes must run before a
  // refill.
  m_tips.emplace(index, tip);
  return true;
}

void CDlgbaginside::SetCtlVisProp(int index, bool show) {
  if (index < 0 || index >= kCells) return;
  m_imgFrame[index].SetVisible(show);
  m_imgIcon[index].SetVisible(show);
  m_stName[index].SetVisible(show);
  m_stLabel[index].SetVisible(show);
  m_stCount[index].SetVisible(show);
  m_btnIssue[index].SetVisible(show);
  m_btnUse[index].SetVisible(show);
  m_btnDrop[index].SetVisible(show);
}

void CDlgbaginside::SetAllCtlVisProp(bool show) {
  for (int k = 0; k < kCells; ++k) SetCtlVisProp(k, show);
}

// All eight controls must be visible, so a filled cell with its use or drop button hidden also
// counts as not shown.
bool CDlgbaginside::IsCellShown(int index) const {
  if (index < 0 || index >= kCells) return false;
  return m_imgFrame[index].IsVisible() && m_imgIcon[index].IsVisible() && m_stName[index].IsVisible() &&
         m_stLabel[index].IsVisible() && m_stCount[index].IsVisible() && m_btnIssue[index].IsVisible() &&
         m_btnUse[index].IsVisible() && m_btnDrop[index].IsVisible();
}

const CDlgbaginside::s_tip_string* CDlgbaginside::TipRecord(int index) const {
  const auto it = m_tips.find(index);
  return it == m_tips.end() ? nullptr : &it->second;
}

// Acts on all twelve cells, filled or not: passing true would put buttons on empty cells.
void CDlgbaginside::SetUseCtlVis(bool show) {
  for (CMyUIButton& button : m_btnUse) button.SetVisible(show);
}

void CDlgbaginside::SetUseCtlVis(bool show, int index) {
  if (index >= 0 && index < kCells) m_btnUse[index].SetVisible(show);
}

void CDlgbaginside::SetLoseCtlVis(bool show) {
  for (CMyUIButton& button : m_btnDrop) button.SetVisible(show);
}

void CDlgbaginside::HideTip() { HideAndClearTip(m_tip); }

int CDlgbaginside::GetImgCtlIndex(const CWndObject* image) const {
  for (int k = 0; k < kCells; ++k) {
    if (image == &m_imgIcon[k]) return k;
  }
  return -1;
}

void CDlgbaginside::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event == enREFEVENT_MOUSEDOWN) {
    m_tipTimer.Press();
    // Any press closes the old tip, so touching a control other than an icon dismisses it.
    HideTip();
    const int index = GetImgCtlIndex(source);
    if (index < 0) return;
    SetTipContent(index);
    m_tip.SetVisible(true);
    m_tip.BindToFront();
  } else if (event == enREFEVENT_MOUSEUP) {
    m_tipTimer.Release(TimeGetTime());
  }
}

void CDlgbaginside::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS& view) {
  // The hiding time is checked when the grid paints; no separate timer callback does it.
  if (m_tipTimer.Due(TimeGetTime())) HideTip();
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
}

void CDlgbaginside::SetTipContent(int index) {
  const s_tip_string* tip = TipRecord(index);
  if (!tip) return;
  ISysResManager* res = getSysResManager();
  m_tip.Clear();
  std::string title = tip->name;
  if (tip->strength > 0) {
    char level[16];
    // The plus flag and the width of 3 put a space before a single digit: 5 becomes " +5" and 12
    // becomes "+12".
    std::snprintf(level, sizeof level, "%+3d", tip->strength);
    title += level;
  }
  m_tip.NameLine().m_dwColor = static_cast<unsigned>(tip->color);
  m_tip.NameLine().SetWindowTextWithUTF8(title.c_str());
  if (!tip->qualityName.empty()) m_tip.SecondLine().m_dwColor = static_cast<unsigned>(tip->color);
  m_tip.SecondLine().SetWindowTextWithUTF8(tip->qualityName.c_str());

  m_tip.ReplaceWithUTF8(tip->infoText.c_str(), dlg_bag_inside::kWhite, 0, nullptr);
  m_tip.ReplaceWithUTF8(("\n" + tip->baseText).c_str(), dlg_bag_inside::kWhite, 0, nullptr);
  if (!tip->effectText.empty()) {
    m_tip.ReplaceWithUTF8((std::string(res->GetIniString(57, 600, 9)) + tip->effectText).c_str(),
                          dlg_bag_inside::kGreen, 0, nullptr);
  }
  m_tip.ReplaceWithUTF8(("\n" + std::string(res->GetIniString(57, 600, 8)) + tip->noteText).c_str(),
                        dlg_bag_inside::kYellow, 0, nullptr);

  CMySprite* sprite = HeroSpriteOf(tip->isEquip ? kBagSpriteEquip : kBagSpriteItem);
  // SetCtlProp records the frame number even when it is out of range, so it is checked again here.
  if (sprite && tip->iconFrame >= 0 && tip->iconFrame < sprite->GetFrameCount()) {
    SetSpriteFrame(m_tip.Picture(), sprite, tip->iconFrame, true);
  }
}

std::string CDlgbaginside::GetBagItemName(int index) const {
  const s_tip_string* tip = TipRecord(index);
  return tip ? tip->name : std::string();
}

void CDlgbaginside::PopupUseDlg(int index) {
  m_nUseIndex = index;
  if (index < 0 || index >= PageItemCount()) return;
  const Json::Value& element = PageItem(index);
  int useTarget = element.isNull() ? -1 : jsonget::as::Int(element, "useTarget");
  const int num = jsonget::as::Int(element, "num");
  // On this tab the item's own target is ignored: a 1 or 4 in the reply still opens the target
  // chooser.
  if (m_nTabId == kTabHeroItems) useTarget = 3;
  const bool listed = index < static_cast<int>(m_items.size());
  IUI* ui = GetUI();
  switch (useTarget) {
    case 1: {
      ISysResManager* res = getSysResManager();
      const std::string text = FillTexts(res->GetIniString(57, 600, 93), {GetBagItemName(index)});
      m_nUseMsgId = SysMessageBox(text.c_str(), 1, this, res->GetIniString(57, 0, 44), res->GetIniString(57, 0, 45));
      break;
    }
    case 2:
    case 3:
      // The dialog is made on the first use and kept; a handle of 0 or less means there is none
      // yet.
      if (m_hUseDlg <= 0) m_hUseDlg = ui->CreateDialog(kDlgUseTarget, 0);
      ui->SetShow(m_hUseDlg, true, true);
      ui->SetParam(m_hUseDlg, 0, HeroParam(index));
      ui->SetParam(m_hUseDlg, 1, HeroParam(num));
      ui->SetParam(m_hUseDlg, 3, HeroParam(1));
      ui->SetParam(m_hUseDlg, 6, HeroParam(useTarget == 2 ? 2 : 3));
      if (listed) {
        m_passed = m_items[index];
        ui->SetParam(m_hUseDlg, 2, &m_passed);
      }
      break;
    case 4:
    case 5: {
      if (!listed) break;
      const int gift = ui->CreateDialog(kDlgGift, 0);
      m_passed = m_items[index];
      m_passedName = GetBagItemName(index);
      ui->SetParam(gift, 1, HeroParam(m_passed.id));
      // The pack's own kind picks its icon's sprite.
      ui->SetParam(gift, 5, HeroParam(m_passed.isEquip ? 1 : 0));
      ui->SetParam(gift, 2, HeroParam(m_passed.iconFrame));
      ui->SetParam(gift, 3, HeroParam(m_passed.num));
      ui->SetParam(gift, 4, &m_passedName);
      ui->SetShow(gift, true, true);
      break;
    }
    default:
      break;
  }
}

void CDlgbaginside::MessageBoxCallBack(int msgId, int button) {
  // Three things must hold: the answer is for the box opened last, button 1 was pressed and no new
  // page has arrived since.
  if (msgId != m_nUseMsgId || button != 1 || m_nUseIndex < 0) return;
  const Json::Value& element = PageItem(m_nUseIndex);
  if (element.isNull()) return;
  char body[256];
  // Id 42 gives {"id":42, "args":{"num":1, "manorID":0, "heroID":0}}: a single piece with no manor
  // or hero picked.
  std::snprintf(body, sizeof body, "{\"id\":%d, \"args\":{\"num\":1, \"manorID\":0, \"heroID\":0}}",
                jsonget::as::Int(element, "id"));
  getNetDataCenter()->SendOP(kOpUseItem, body);
}

void CDlgbaginside::PopupDropDlg(int index) {
  IUI* ui = GetUI();
  if (m_hDropDlg <= 0) m_hDropDlg = ui->CreateDialog(kDlgDrop, 0);
  // Nothing is shown for an index outside the list, so the box does not open on the item of an
  // earlier drop.
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  m_passed = m_items[index];
  ui->SetParam(m_hDropDlg, 0, &m_passed);
  ui->SetShow(m_hDropDlg, true, true);
}

void CDlgbaginside::SendIssue(int index) {
  // The index must exist in both the item list and the saved reply, whose raw element is what gets
  // published.
  if (index < 0 || index >= static_cast<int>(m_items.size()) || index >= PageItemCount()) return;
  PublishDirectWithJson(PageItem(index));
  BindToTop(false);
  IUI* ui = GetUI();
  const int chat = ui->CreateDialog(kDlgChat, 0);
  ui->SetParam(chat, kChatCodePublish, HeroParam(kChatCodePublish));
}
