#pragma once
// What the task window's pages and the activity page share: the task
// protocol's numbers, the language texts of a task kind, the nickname
// placeholder, the reward pictures, and inline pictures in a rich edit.
#include <json/json.h>

#include <string>

class CChatParse;
class CCtrlEdit;
class CCtrlImage;

namespace taskdetail {

enum {
  kOpTaskList = 1601,
  kOpTaskListReply = 1602,
  kOpTaskClaim = 1603,
  kOpResult = 104,
  kOpOwnRecord = 201,
};

// Fields of a task kind's language texts.
enum {
  kFieldTitle = 4,
  kFieldDescription = 5,
  kFieldTarget = 8,
  kFieldPictures = 9,
  kFieldCaptions = 10,
};

// SetParam code the task window passes its pages when it closes.
constexpr int kCodeClosed = 233;
// The text colour of descriptions and plain runs in a detail pane.
constexpr unsigned kTextColour = 0xD2C2B2;
// The alert after a claimed task reward.
constexpr int kTextClaimed = 53029401;
// Sprites of the detail panes: the separator line and the target pictures.
constexpr int kSpriteSeparator = 27;
constexpr int kSpriteTarget = 28;

// The six numbers of one task object of a task list reply.
struct TaskRecord {
  int id = 0;        // the value a claim sends back
  int taskKind = 0;  // "taskID": selects the task's language texts
  int status = 0;    // 2 finished, the reward claimable
  int rewardId = 0;
  int rewardNum = 0;
  int rewardType = 0;
};

// One element of "tasks"; missing or mistyped values read as 0.
TaskRecord ReadTaskRecord(const Json::Value& task);

// The language text of field k of task kind t (id 27·t·k); "" when missing.
const char* TaskText(int kind, int field);

// The text with its first "{888}", wherever it stands, replaced by the own
// nickname; later ones stay as written.
std::string WithNickname(std::string text);

// The request body that lists the tasks of one tab: {"tab":n}.
std::string TabBody(int tab);
// The request body that claims one reward: {"id":n}.
std::string ClaimBody(int id);

// The sprite and frame that picture a reward of that type and id; false
// for a type without a picture (anything but 1 to 4). A shop item that is
// not in the shop table gives frame -1.
bool RewardPicture(int type, int id, int& sprite, int& frame);

// Shows a sprite frame on an image control, stretched. False, and the
// image unchanged, when the sprite is missing or has no frames; a frame
// outside the sprite shows an empty picture.
bool ShowSpriteFrame(CCtrlImage& image, int spriteId, int frame);

// Inserts a sprite frame into the edit at its caret as an inline picture of
// the frame's size, with the caption (UTF-8) centred over it when it is not
// empty. The separator sprite is no wider than the edit. Nothing when the
// sprite is missing or has no frames.
void AddImage(CCtrlEdit& edit, int spriteId, int frame, const std::string& caption);

// Appends plain text in the detail panes' text colour.
void AppendPlain(CCtrlEdit& edit, const std::string& utf8);

// Parses chat markup (UTF-8) into one edit at its caret, in the detail
// panes' text colour where the markup names none; one parser for the
// length of one drawing.
class MarkupWriter {
 public:
  explicit MarkupWriter(CCtrlEdit& edit);
  ~MarkupWriter();
  MarkupWriter(const MarkupWriter&) = delete;
  MarkupWriter& operator=(const MarkupWriter&) = delete;

  // False when no parser could be made: nothing is written then.
  bool Ready() const { return m_parse != nullptr; }
  void Write(const std::string& utf8);

 private:
  CCtrlEdit& m_edit;
  CChatParse* m_parse;
};

}  // namespace taskdetail
