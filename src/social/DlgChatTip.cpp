/*
 * Fills and sizes the item tooltip. ShowTipLogic cuts the JSON record out of a link target, parses
 * it and passes it to ShowEqu or ShowTool, which write the header directly and add the body line
 * by line through Replace. Each added run refits the window height, and the window is made visible
 * only once all lines are in. Filling does not empty the body, so Clear has to come first when the
 * same tooltip is used again.
 */
#include "social/DlgChatTip.h"

#include <climits>
#include <cstring>

#include "core/SpriteManage.h"
#include "core/SysResManager.h"
#include "hud/ChatColor.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "social/ChatGuard.h"
#include "ui/Caption.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

REGISTER_DIALOG(CDlgChatTip, CDlgChatTip::IDD);

namespace dlg_chat_tip {

constexpr int kTextCount = 57060005;
constexpr int kTextQuality = 57060006;
constexpr int kTextLevel = 57060007;
constexpr int kTextNote = 57060008;
constexpr int kTextUse = 57060009;
constexpr int kSpriteItems = 4;
constexpr int kSpriteEquipment = 5;

// Shows one frame of a sprite in the picture; an unknown frame leaves the
// picture as it was.
void ShowFrame(CCtrlImage& picture, int spriteId, int frame) {
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(spriteId);
  if (!sprite || !sprite->GetImageObj() || frame < 0 || frame >= sprite->GetFrames()) return;
  tagRECT rect{0, 0, 0, 0};
  if (!sprite->GetFrameRect(frame, &rect)) return;
  // Sprite frames end inclusive; the image takes the end past the last pixel.
  ++rect.right;
  ++rect.bottom;
  picture.SetImage(sprite->GetImageObj(), rect, true);
}

// An int member, or false.
bool IntMember(const Json::Value& object, const char* key, int& out) {
  const Json::Value& v = jsonget::Member(object, key);
  if (!v.isInt()) return false;
  out = v.asInt();
  return true;
}

std::string CountLine(int count) { return FillNumbers(HudText(kTextCount), {count}); }

}  // namespace dlg_chat_tip

// Built from the outside in, because each control needs its parent to exist: panel, row, frame,
// then picture. The text lines leave room for the frame; in a header 200 wide they are 200 - 46 =
// 154 wide.
bool CDlgTitle::OnInitDialog() {
  CMyDialog::OnInitDialog();
  const int w = GetWidth();
  m_imgPanel.Create({0, 0, w, kPanelHeight}, 0, this);
  m_imgRow.Create({0, 0, w, kRowHeight}, 5, &m_imgPanel);
  m_imgRule.Create({0, 0, w, 2}, 7, &m_imgPanel);
  m_imgRule.SetBgAni("public_line1pic", enBGMODE_STRETCH, 0);
  m_imgFrame.Create({0, 0, kFrameSize, kFrameSize}, 6, &m_imgRow);
  m_imgFrame.SetBgAni("farmland_buildingsbg", enBGMODE_STRETCH, 0);
  m_imgPicture.Create({0, 0, kPictureSize, kPictureSize}, 9, &m_imgFrame);
  m_imgPicture.m_nBgMode = enBGMODE_STRETCH;
  m_imgPicture.m_nBgBorder = 0;
  m_stName.Create({0, 0, w - kFrameSize, kLineHeight}, 1, &m_imgRow);
  m_stSecond.Create({0, 0, w - kFrameSize, kLineHeight}, 4, &m_imgRow);
  return true;
}

void CDlgChatTip::DoDataExchange(void* data) { DDX_Control(data, IDC_EDIT_BODY, m_editBody); }

bool CDlgChatTip::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editBody.m_bReadOnly = true;
  m_editBody.m_bMultiLine = true;
  // The header does not exist yet on the first run, so this places only the body; the header is
  // then created with the same rectangle ResetSize would give it.
  ResetSize();
  // Guards against creating the header window a second time if the initialisation runs again.
  if (!m_bTitleMade) {
    m_bTitleMade = true;
    const int w = GetWidth();
    m_title.CWndObject::Create({kMargin, kMargin, w - kMargin, kHeaderBottom}, 0, this);
  }
  return true;
}

void CDlgChatTip::ResetSize() {
  const int w = GetWidth();
  const int h = GetHeight();
  if (m_bTitleMade) m_title.SetClientRect({kMargin, kMargin, w - kMargin, kHeaderBottom});
  m_editBody.SetClientRect({kMargin, kHeaderBottom, w - kMargin, h - kMargin});
}

// Leaves the line colours and the picture as they are; only the texts go, and the height shrinks
// to match.
void CDlgChatTip::Clear() {
  m_title.m_stName.SetWindowText("");
  m_title.m_stSecond.SetWindowText("");
  m_editBody.Clear();
  Resize();
}

int CDlgChatTip::Replace(const char* text, unsigned colour, int flag, const char* link) {
  (void)flag;
  // A null and an empty link both give a plain run.
  const int added = link && *link ? m_editBody.ReplaceLink(text, link, colour, colour, 0, nullptr)
                                  : m_editBody.Replace(text, colour, 0, nullptr, 0);
  Resize();
  return added;
}

int CDlgChatTip::ReplaceWithUTF8(const char* utf8, unsigned colour, int flag, const char* link) {
  if (!utf8) return 0;
  // The converted strings are temporaries that live until the end of this statement, so their
  // pointers are valid for the whole call but must not be stored beyond it.
  return Replace(Utf8ToGb18030(utf8).c_str(), colour, flag, link ? Utf8ToGb18030(link).c_str() : nullptr);
}

void CDlgChatTip::Resize() {
  int contentWidth = 0;
  int contentHeight = 0;
  m_editBody.GetContentSize(contentWidth, contentHeight);
  // kChrome is the header's bottom edge, 60, plus the lower margin, 10, which leaves the body
  // exactly its content height: 120 of content gives a tooltip 190 high with the body from 60 to
  // 180. Changing one of these constants means changing the others.
  m_rcClient.bottom = m_rcClient.top + contentHeight + kChrome;
  SetClientRectWithLayerType(false);
  SetClientRect(m_rcClient);
}

void CDlgChatTip::ShowTipLogic(const std::string& linkText, const std::string& target) {
  // Reset before anything can fail, as the fill functions set a colour only when the record has
  // one and would otherwise show that of the previous item.
  NameLine().m_dwColor = kDefaultColour;
  SecondLine().m_dwColor = kDefaultColour;
  const size_t open = target.find('{');
  const size_t close = target.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close <= open) return;
  std::string json = target.substr(open, close - open + 1);
  // An item written by hand may leave its equipment key unquoted.
  const size_t bare = json.find("equipment:");
  // A properly quoted key has a quote between the word and the colon, so the search misses it and
  // it is not quoted twice. Only the first match is replaced.
  if (bare != std::string::npos) json.replace(bare, std::strlen("equipment:"), "\"equipment\":");
  Json::Value item;
  if (!jsonget::Parse(json.data(), json.size(), item) || !item.isObject()) return;
  // Decided by the word occurring anywhere in the target, not by the parsed member, so an ordinary
  // item with that word in some text also takes the equipment path.
  if (target.find("equipment") != std::string::npos) {
    ShowEqu(item, linkText);
  } else {
    ShowTool(item, linkText);
  }
}

void CDlgChatTip::ShowTool(const Json::Value& item, const std::string& linkText) {
  using dlg_chat_tip::IntMember;
  int count = -1;
  // -1 stands for no count, so a record that really holds -1 shows no count line either.
  if (!IntMember(item, "num", count)) count = -1;
  int colour = -1;
  if (IntMember(item, "color", colour) && colour != -1) NameLine().m_dwColor = GetColorWithIndex(colour);
  NameLine().SetWindowText(linkText.c_str());
  SecondLine().SetWindowText("");
  int id = 0;
  // Without an id the window is not shown, although the name line has already been changed.
  if (!IntMember(item, "itemID", id)) return;
  ISysResManager* res = getSysResManager();
  dlg_chat_tip::ShowFrame(Picture(), dlg_chat_tip::kSpriteItems, res->GetShopItemIcon(id));
  if (count != -1) {
    ReplaceWithUTF8(dlg_chat_tip::CountLine(count).c_str(), kDefaultColour, 0, nullptr);
    ReplaceWithUTF8("\n", kDefaultColour, 0, nullptr);
  }
  const unsigned use = GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_WORLD));
  ReplaceWithUTF8((std::string(HudText(dlg_chat_tip::kTextUse)) + res->GetIniString(7, id, 3)).c_str(), use, 0,
                  nullptr);
  ReplaceWithUTF8("\n", kDefaultColour, 0, nullptr);
  const unsigned note = GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_SPECIAL));
  ReplaceWithUTF8((std::string(HudText(dlg_chat_tip::kTextNote)) + res->GetIniString(7, id, 2)).c_str(), note, 0,
                  nullptr);
  SetVisible(true);
  BindToFront();
}

void CDlgChatTip::ShowEqu(const Json::Value& item, const std::string& linkText) {
  using dlg_chat_tip::IntMember;
  std::string title = linkText;
  int id = 0;
  if (!IntMember(item, "itemID", id)) return;
  const Json::Value& equipment = jsonget::Member(item, "equipment");
  ISysResManager* res = getSysResManager();
  int quality = 0;
  if (IntMember(equipment, "color", quality)) {
    // Quality colours start at index 100, so quality 3 uses 103. The test comes before the
    // addition because the value is from the record, and one near INT_MAX would overflow; such a
    // value asks for index -1 instead.
    const unsigned q = GetColorWithIndex(quality > INT_MAX - 100 ? -1 : quality + 100);
    NameLine().m_dwColor = q;
    ReplaceWithUTF8((std::string(HudText(dlg_chat_tip::kTextQuality)) + res->GetIniString(56, quality, 4)).c_str(), q,
                    0, nullptr);
    ReplaceWithUTF8("\n", kDefaultColour, 0, nullptr);
  }
  int strength = 0;
  // Only the presence of the member counts, so a strength of 0 still adds "  +0" to the name.
  if (IntMember(equipment, "strength", strength)) title += "  +" + std::to_string(strength);
  NameLine().SetWindowText(title.c_str());
  SecondLine().SetWindowText("");
  const unsigned plain = GetColorWithIndex(101);
  ReplaceWithUTF8(res->GetIniString(11, id, 1), plain, 0, nullptr);
  ReplaceWithUTF8("\n", kDefaultColour, 0, nullptr);
  // The item id itself is the frame number here, while ShowTool maps its id to an icon first.
  // ShowFrame ignores an id beyond the sprite's frames.
  dlg_chat_tip::ShowFrame(Picture(), dlg_chat_tip::kSpriteEquipment, id);
  int count = 0;
  if (IntMember(item, "num", count)) {
    ReplaceWithUTF8(dlg_chat_tip::CountLine(count).c_str(), plain, 0, nullptr);
    ReplaceWithUTF8("\n", kDefaultColour, 0, nullptr);
  }
  // Shared by both calls of the lambda below, so the limit covers the two lists together: 20 base
  // effects leave room for 12 others.
  int shown = 0;
  // Effects come as UTF-8 or, from older records, GB18030.
  auto effects = [&](const char* key, unsigned colour) {
    const Json::Value& list = jsonget::Member(equipment, key);
    if (!list.isArray()) return;
    for (const Json::Value& line : list) {
      // An entry that is not a string is skipped without using up a line.
      if (!line.isString() || shown >= kMaxEffectLines) continue;
      ++shown;
      const std::string text = line.asString();
      bool high = false;
      for (char c : text) high = high || (static_cast<unsigned char>(c) & 0x80);
      // Plain ASCII reads the same in both encodings and goes straight to Replace. Text with high
      // bytes is taken as UTF-8 only if it passes the strict check: the GB18030 bytes D6 D0 fail,
      // because D0 cannot follow D6 in UTF-8, and so are added unconverted.
      if (high && IsTextUTF8(text.data(), text.size())) {
        ReplaceWithUTF8(text.c_str(), colour, 0, nullptr);
      } else {
        Replace(text.c_str(), colour, 0, nullptr);
      }
      ReplaceWithUTF8("\n", kDefaultColour, 0, nullptr);
    }
  };
  effects("effectsBase", plain);
  ReplaceWithUTF8((std::string(HudText(dlg_chat_tip::kTextLevel)) + res->GetIniString(11, id, 7)).c_str(), plain, 0,
                  nullptr);
  ReplaceWithUTF8("\n", kDefaultColour, 0, nullptr);
  effects("effects", GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_SPECIAL)));
  ReplaceWithUTF8((std::string(HudText(dlg_chat_tip::kTextNote)) + res->GetIniString(11, id, 4)).c_str(),
                  GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_WORLD)), 0, nullptr);
  SetVisible(true);
  BindToFront();
}
