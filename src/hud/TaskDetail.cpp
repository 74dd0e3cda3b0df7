/*
 * Turns task replies into records, builds the request bodies and draws reward pictures and texts.
 * RewardPicture turns a reward into a sprite and frame, the pair that ShowSpriteFrame puts on a
 * control and AddImage inserts into an edit. Both take the sprite and its source rectangle from
 * the same two helpers, so a missing sprite leaves the target as it was. Text reaches an edit
 * plain through AppendPlain or parsed through MarkupWriter, both in kTextColour.
 */
#include "hud/TaskDetail.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/SpriteManage.h"
#include "core/SysResManager.h"
#include "hud/ChatHtml.h"
#include "platform/JsonGet.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlImage.h"
#include "ui/MySprite.h"
#include "ui/MyUIControls.h"

namespace taskdetail {

namespace {

constexpr int kLangTask = 27;
constexpr const char* kNicknameMark = "{888}";

// Reward type to the sprite that pictures it; type 1 (a shop item) takes
// its frame from the shop table.
struct RewardSprite {
  int type;
  int sprite;
};
constexpr RewardSprite kRewardSprites[] = {{1, 4}, {2, 5}, {3, 29}, {4, 8}};
constexpr int kRewardShopItem = 1;

// A sprite without frames counts as missing, so callers have a single null to test.
CMySprite* SpriteWithFrames(int spriteId) {
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(spriteId);
  return sprite && sprite->GetFrameCount() > 0 ? sprite : nullptr;
}

// The frame's source rectangle, right and bottom past the last pixel; empty
// for a frame the sprite does not have.
tagRECT FrameSource(const CMySprite& sprite, int frame) {
  tagRECT rect{0, 0, 0, 0};
  if (!sprite.GetFrameRect(frame, &rect)) return {0, 0, 0, 0};
  // The sprite gives the last pixel itself: a frame from 0 to 31 becomes 0 to 32, and right minus
  // left is then its true width of 32.
  ++rect.right;
  ++rect.bottom;
  return rect;
}

}  // namespace

TaskRecord ReadTaskRecord(const Json::Value& task) {
  const Json::Value& reward = jsonget::Member(task, "reward");
  TaskRecord record;
  record.id = jsonget::Int(task, "id");
  record.taskKind = jsonget::Int(task, "taskID");
  record.status = jsonget::Int(task, "status");
  record.rewardId = jsonget::Int(reward, "id");
  record.rewardNum = jsonget::Int(reward, "num");
  record.rewardType = jsonget::Int(reward, "type");
  return record;
}

const char* TaskText(int kind, int field) { return getSysResManager()->GetIniString(kLangTask, kind, field); }

std::string WithNickname(std::string text) {
  const size_t at = text.find(kNicknameMark);
  // Without the mark the text goes back unchanged.
  if (at != std::string::npos) {
    text.replace(at, std::char_traits<char>::length(kNicknameMark), Vela_GLOBAL_DATA::s_CurUser.strNickname);
  }
  return text;
}

std::string TabBody(int tab) { return "{\"tab\":" + std::to_string(tab) + "}"; }

// The value is a number, so the body needs no JSON escaping.
std::string ClaimBody(int id) { return "{\"id\":" + std::to_string(id) + "}"; }

bool RewardPicture(int type, int id, int& sprite, int& frame) {
  for (const RewardSprite& r : kRewardSprites) {
    if (r.type != type) continue;
    sprite = r.sprite;
    // Only a shop item needs the table; for the other types the reward id is the frame itself.
    // Type 2 with id 6 gives sprite 5, frame 6.
    frame = type == kRewardShopItem ? getSysResManager()->GetShopItemIcon(id) : id;
    return true;
  }
  return false;
}

bool ShowSpriteFrame(CCtrlImage& image, int spriteId, int frame) {
  CMySprite* sprite = SpriteWithFrames(spriteId);
  if (!sprite || !sprite->GetImageObj()) return false;
  image.SetImage(sprite->GetImageObj(), FrameSource(*sprite, frame), true);
  return true;
}

void AddImage(CCtrlEdit& edit, int spriteId, int frame, const std::string& caption) {
  CMySprite* sprite = SpriteWithFrames(spriteId);
  if (!sprite) return;
  const tagRECT source = FrameSource(*sprite, frame);
  int width = source.right - source.left;
  // Only the width on screen is limited; the source rectangle keeps the whole frame.
  if (spriteId == kSpriteSeparator) width = std::min(width, edit.GetWidth());
  // On the heap because the picture must live on in the edit after this call returns.
  auto* picture = new CCtrlImageEx;
  picture->SetClientRect({0, 0, width, source.bottom - source.top});
  picture->SetImage(sprite->GetImageObj(), source, true);
  if (!caption.empty()) picture->SetWindowTextWithUTF8(caption.c_str(), 1, 1);
  edit.ReplaceWithObj(picture, true);
}

void AppendPlain(CCtrlEdit& edit, const std::string& utf8) {
  edit.ReplaceWithUTF8(utf8.c_str(), kTextColour, 0, nullptr);
}

// The writer keeps a reference, so the edit must outlive it.
MarkupWriter::MarkupWriter(CCtrlEdit& edit) : m_edit(edit), m_parse(CreateChatParse()) {}

MarkupWriter::~MarkupWriter() { DeleteChatParse(m_parse); }

void MarkupWriter::Write(const std::string& utf8) {
  if (m_parse) m_parse->ParseToEditWithUTF8(utf8, m_edit, kTextColour);
}

}  // namespace taskdetail
