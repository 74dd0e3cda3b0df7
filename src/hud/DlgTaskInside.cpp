/*
 * Lists the player's tasks, shows the selected one in detail and claims its reward. DoShow asks
 * for the list, and LoadTasks turns the reply into one struTask and one list row per entry, in the
 * same order, so a row number is also an index into m_vecTasks. Selecting a row makes ShowTaskInfo
 * rebuild the pane. A claim is sent for the selected row, and its success asks for the list again,
 * which replaces all rows and tasks.
 */
#include "hud/DlgTaskInside.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <strings.h>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "hud/HudText.h"
#include "hud/TaskDetail.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgTaskInside, CDlgTaskInside::IDD);

namespace dlgtaskinside {

constexpr int kTextDescription = 28000115;
constexpr int kTextReward = 28000117;
constexpr int kTextTargets = 28000116;
constexpr int kTextNoTarget = 19000101;
constexpr int kTextCaptionCut = 57040029;
constexpr size_t kListBytes = 255;
constexpr const char* kIconOpen = "task_taskico";
constexpr const char* kIconFinished = "task_completetaskico";

// The task texts mark an absent value with the word NULL, in upper or lower case. The pointer
// itself must not be null.
bool IsNullText(const char* text) { return strcasecmp(text, "NULL") == 0; }

// At most max bytes of a UTF-8 text, never ending inside a character.
std::string CutUtf8(const std::string& text, size_t max) {
  if (text.size() <= max) return text;
  // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a first byte. For
  // "a" and one three-byte character cut at 3, end goes from 3 to 1 and "a" is left. Reading
  // text[end] is in range because the text is longer than max.
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// A field of a picture list as a decimal number; digits that overflow read
// as the nearest int.
int PictureId(const std::string& field) {
  // A field that does not start with a number gives 0. The limit is applied before narrowing, so
  // 3000000000 becomes 2147483647 instead of wrapping to a negative id.
  const long long value = std::strtoll(field.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Empty parts are kept, so later parts hold their place: "a,,b" gives three parts, and an empty
// text gives one empty part.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

}  // namespace dlgtaskinside

CDlgTaskInside::~CDlgTaskInside() { ClearTaskList(); }

void CDlgTaskInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_EDIT_DETAIL, m_editDetail);
  DDX_Control(data, IDC_BTN_DRAW, m_btnDraw);
}

void CDlgTaskInside::BindEvent() {
  m_btnDraw.m_OnClick.bind(this, &CDlgTaskInside::OnBtndrawbtnClick);
  m_list.m_OnSelChange.bind(this, &CDlgTaskInside::OnSelChange);
}

bool CDlgTaskInside::OnInitDialog() {
  CMyDialog::OnInitDialog();
  InitImgWithNameSet();
  return true;
}

void CDlgTaskInside::InitImgWithNameSet() {
  // These ids, with 28 to 41 added below, are the pictures whose captions GetImgAndText leaves
  // uncut.
  m_setImgWithName = {20, 21, 51, 53, 54, 55, 56, 68};
  for (int id = 28; id <= 41; ++id) m_setImgWithName.insert(id);
}

void CDlgTaskInside::SetParam(int code, void*) {
  // Clearing m_bLoaded makes the next DoShow ask for the list again. The old tasks stay in memory
  // until that reply replaces them.
  if (code != taskdetail::kCodeClosed) return;
  m_bLoaded = false;
  SetVisible(false);
}

void CDlgTaskInside::DoShow(bool shown) {
  // Until a reply sets m_bLoaded, every show sends the request again.
  if (shown && !m_bLoaded) getNetDataCenter()->SendOP(taskdetail::kOpTaskList, taskdetail::TabBody(kTab).c_str());
}

void CDlgTaskInside::ClearTaskList() {
  // The vector holds plain pointers that this dialog owns, so each task is deleted before the
  // vector is emptied.
  for (struTask* task : m_vecTasks) delete task;
  m_vecTasks.clear();
}

void CDlgTaskInside::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (op.isNull()) return;
  switch (jsonget::ToInt(op)) {
    case taskdetail::kOpTaskListReply:
      // The other pages of the window receive the same replies, so the tab number decides whether
      // this list belongs here.
      if (jsonget::Int(reply, "tab") == kTab) LoadTasks(reply);
      break;
    case taskdetail::kOpResult:
      // Results are looked at only while a claim is out. The list is asked for again only when
      // c_op names the claim and ret is 0.
      if (!m_bClaimPending) break;
      if (jsonget::Int(reply, "ret") == 0 && jsonget::Int(reply, "c_op") == taskdetail::kOpTaskClaim) {
        ShowUsrAlertMsg_UTF8(HudText(taskdetail::kTextClaimed));
        getNetDataCenter()->SendOP(taskdetail::kOpTaskList, taskdetail::TabBody(kTab).c_str());
        getNetDataCenter()->SendOP(taskdetail::kOpOwnRecord, nullptr);
      }
      m_bClaimPending = false;
      break;
    default:
      break;
  }
}

void CDlgTaskInside::LoadTasks(const Json::Value& reply) {
  using taskdetail::TaskText;
  // Set before the array test, so a reply without tasks also counts as loaded and is not asked for
  // again on every show.
  m_bLoaded = true;
  // The tasks go before the rows: a selection change raised while the rows are cleared then finds
  // an empty vector and touches no deleted task.
  ClearTaskList();
  m_list.ClearAllItems();
  const Json::Value& tasks = jsonget::Member(reply, "tasks");
  if (!tasks.isArray()) return;
  for (Json::ArrayIndex i = 0; i < tasks.size(); ++i) {
    auto* task = new struTask;
    // The cast assigns only the TaskRecord part; targets stays empty and is filled below.
    static_cast<taskdetail::TaskRecord&>(*task) = taskdetail::ReadTaskRecord(tasks[i]);

    const int row = m_list.InsertRow();
    m_list.SetColValueWithUTF8(row, 1, TaskText(task->taskKind, taskdetail::kFieldTitle), false);
    m_list.SetColValueWithUTF8(
        row, 0, task->status == kStatusFinished ? dlgtaskinside::kIconFinished : dlgtaskinside::kIconOpen, true);

    const char* pictures = TaskText(task->taskKind, taskdetail::kFieldPictures);
    // A task without pictures gets a single target line with id 0, which ShowTaskInfo writes as
    // markup instead of drawing.
    if (!dlgtaskinside::IsNullText(pictures)) {
      AddTaskImg(dlgtaskinside::CutUtf8(pictures, dlgtaskinside::kListBytes),
                 dlgtaskinside::CutUtf8(TaskText(task->taskKind, taskdetail::kFieldCaptions),
                                        dlgtaskinside::kListBytes),
                 *task);
    } else {
      const char* target = TaskText(task->taskKind, taskdetail::kFieldTarget);
      task->targets.emplace_back(0, dlgtaskinside::IsNullText(target) ? HudText(dlgtaskinside::kTextNoTarget) : target);
    }
    m_vecTasks.push_back(task);
    if (i == 0) ShowTaskInfo(*task);
  }
  // The first row is selected, so the pane, the claim button and the row a
  // claim acts on are the same task.
  m_bLoading = true;
  // The loop has already shown the first task, so m_bLoading keeps OnSelChange from building the
  // same pane twice.
  if (!m_vecTasks.empty()) m_list.SetSelRow(0);
  m_bLoading = false;
}

// Captions are handed out in order to valid ids only. With pictures ",20,0,30" and captions "A,B",
// the ids are 20, 0 and 30; 20 takes "A", 0 is dropped without using a caption, and 30 takes "B".
// Pictures beyond the last caption get an empty one.
void CDlgTaskInside::AddTaskImg(const std::string& pictures, const std::string& captions, struTask& task) const {
  const std::vector<std::string> names =
      captions.empty() ? std::vector<std::string>{} : dlgtaskinside::SplitAt(captions, ',');
  size_t next = 0;
  // The test is needed because substr(1) on an empty string throws.
  const std::string ids = pictures.empty() ? std::string() : pictures.substr(1);
  for (const std::string& field : dlgtaskinside::SplitAt(ids, ',')) {
    if (field.empty()) continue;
    const int id = dlgtaskinside::PictureId(field);
    if (id <= 0) continue;
    std::string caption;
    if (next < names.size()) {
      caption = names[next++];
      GetImgAndText(id, caption);
    }
    task.targets.emplace_back(id, caption);
  }
}

void CDlgTaskInside::GetImgAndText(int pictureId, std::string& caption) const {
  if (m_setImgWithName.count(pictureId)) return;
  const size_t at = caption.find(HudText(dlgtaskinside::kTextCaptionCut));
  // Keeps what stands before the first delimiter. A caption without the delimiter, or starting
  // with it, becomes empty.
  caption = at != std::string::npos && at > 0 ? caption.substr(0, at) : std::string();
}

void CDlgTaskInside::AddImage(int spriteId, int frame, const std::string& caption) {
  taskdetail::AddImage(m_editDetail, spriteId, frame, caption);
}

void CDlgTaskInside::ShowTaskInfo(const struTask& task) {
  using taskdetail::AppendPlain;
  m_editDetail.Clear();
  {
    // The writer lives only in this inner block, so it is destroyed before the view is scrolled to
    // the top. If it is not ready, the pane stays empty and the button keeps its state.
    taskdetail::MarkupWriter markup(m_editDetail);
    if (!markup.Ready()) return;
    markup.Write(std::string(HudText(dlgtaskinside::kTextDescription)) + ":\n");
    markup.Write(taskdetail::WithNickname(taskdetail::TaskText(task.taskKind, taskdetail::kFieldDescription)) + "\n");
    AddImage(taskdetail::kSpriteSeparator, 0, "");
    markup.Write(std::string(HudText(dlgtaskinside::kTextReward)) + ":\n");
    int sprite = 0, frame = 0;
    if (taskdetail::RewardPicture(task.rewardType, task.rewardId, sprite, frame)) AddImage(sprite, frame, "");
    AppendPlain(m_editDetail, " X " + std::to_string(task.rewardNum) + "\n");
    AddImage(taskdetail::kSpriteSeparator, 0, "");
    markup.Write(std::string(HudText(dlgtaskinside::kTextTargets)) + ":\n");
    for (const auto& line : task.targets) {
      if (line.first < 1) {
        markup.Write(line.second);
      } else {
        // The picture id serves as the frame number within the one target sprite.
        AddImage(taskdetail::kSpriteTarget, line.first, line.second);
        AppendPlain(m_editDetail, " ");
      }
    }
  }
  m_editDetail.SetViewPos({0, 0});
  m_btnDraw.SetStatus(task.status == kStatusFinished ? 0 : 2);
}

void CDlgTaskInside::OnSelChange() {
  if (m_bLoading) return;
  const int row = m_list.GetSelRow();
  // The test covers both no selection and a row that has no task yet.
  if (row >= 0 && row < static_cast<int>(m_vecTasks.size())) ShowTaskInfo(*m_vecTasks[row]);
}

void CDlgTaskInside::OnBtndrawbtnClick() {
  const int row = m_list.GetSelRow();
  if (row < 0 || row >= static_cast<int>(m_vecTasks.size())) return;
  // Set before the send, so that even an immediate reply finds newNetPackage waiting for it.
  m_bClaimPending = true;
  getNetDataCenter()->SendOP(taskdetail::kOpTaskClaim, taskdetail::ClaimBody(m_vecTasks[row]->id).c_str());
}
