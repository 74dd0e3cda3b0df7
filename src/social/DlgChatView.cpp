/*
 * Turns chat replies and server announcements into coloured, partly clickable text on five chat
 * pages and a scrolling strip. newNetPackage routes a reply by its op; a chat reply is sorted into
 * a line kind, which decides the label, the colour and, through TargetEdits, the edits that
 * receive it. A line is appended piece by piece: head, names, then the body through OnRecMsg,
 * which ends the line and trims the pages. The pieces share m_dwCurColour and
 * m_bLineBreaksAsBlanks, so the Show...Chat methods set these before writing. Announcements skip
 * that path: they fill the strip directly, and painting moves them along.
 */
#include "social/DlgChatView.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "core/GlobalData.h"
#include "core/ScreenUserMsg.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "hud/ChatColor.h"
#include "hud/ChatHtml.h"
#include "hud/DlgMinMap.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "social/ChatGuard.h"
#include "social/UserIDMgr.h"
#include "ui/Caption.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"
#include "ui/UI.h"
#include "ui/UITextTools.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgChatView, CDlgChatView::IDD);

namespace dlg_chat_view {

constexpr const char* kChatSound = "sound/chat.wav";
constexpr unsigned kDefaultColour = 0xD2C2B2;
constexpr int kTextFailFirst = 28000100;  // ret 1..4, then every other value
constexpr int kTextFailOther = 28000104;
constexpr int kTextWorld = 28000105;
constexpr int kTextNation = 28000106;
constexpr int kTextCorps = 28000107;
constexpr int kTextSystem = 28000108;
constexpr int kTextTo = 28000109;
constexpr int kTextSays = 28000110;
constexpr int kTextPrivate = 28000113;  // the private channel's name, as the chat input's chooser shows it
constexpr int kTextUnknownGroup = 57060105;

// The line kind of a channel type; -1 for the unused types 5 to 9.
int LineKindOf(int type) {
  if (type == 0) return enCHATLINE_STRIP;
  if (type == 1) return enCHATLINE_SYSTEM;
  if (type == 2) return enCHATLINE_WORLD;
  // These two types have the same numbers as enCHATLINE_PRIVATE and enCHATLINE_PRIVATE2, so the
  // type itself is the kind.
  if (type == 3 || type == 4) return type;
  if (type >= 5 && type <= 9) return -1;
  // Type and kind are different numbers from here on: type 11 is a nation line although
  // enCHATLINE_CORPS is 11, and 10000 is the first corps type.
  if (type >= 10000) return enCHATLINE_CORPS;
  return enCHATLINE_NATION;  // 10 to 9999 and every negative type
}

// A player's text on one line: line breaks show as blanks, so no one can
// fake a line of another kind.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which bytes above 127 become where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Id 42 gives "event:player-42", the string that OnLinkClicked later hands to ParseChatLinkTarget.
std::string PlayerTarget(int id) { return "event:player-" + std::to_string(id); }

// The bracket stays open so that callers can add "-" and a group name before they close it with "]
// ".
std::string Label(int text) { return std::string("[") + HudText(text); }

}  // namespace dlg_chat_view

CDlgChatView::CDlgChatView() = default;
CDlgChatView::~CDlgChatView() = default;

void CDlgChatView::DoDataExchange(void* data) {
  // The decoration first, so it lies under the tabs and pages.
  for (int i = 0; i < 3; ++i) DDX_Control(data, IDC_IMG_FIRST + i, m_imgDecor[i]);
  // The ids run in page order, so tab and page pair up by index: page 4 is button 1005 and edit
  // 1013, directly before the strip's 1014. An extra page would collide with the ids that follow.
  for (int i = 0; i < kPages; ++i) {
    DDX_Control(data, IDC_BTN_COLLIGATE + i, m_btnTabs[i]);
    DDX_Control(data, IDC_EDIT_COLLIGATE + i, m_editPages[i]);
  }
  DDX_Control(data, IDC_EDIT_STRIP, m_editStrip);
}

void CDlgChatView::BindEvent() {
  m_btnTabs[kPageAll].m_OnClick.bind(this, &CDlgChatView::OnBtnColligateClick);
  m_btnTabs[kPageWorld].m_OnClick.bind(this, &CDlgChatView::OnBtnWorldClick);
  m_btnTabs[kPageNation].m_OnClick.bind(this, &CDlgChatView::OnBtnForceClick);
  m_btnTabs[kPageCorps].m_OnClick.bind(this, &CDlgChatView::OnBtnCorpsClick);
  m_btnTabs[kPagePrivate].m_OnClick.bind(this, &CDlgChatView::OnBtnPrivateClick);
}

bool CDlgChatView::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The id is copied once here; the tests for the player's own lines compare with this copy, not
  // with the global.
  m_nOwnUserId = Vela_GLOBAL_DATA::s_CurUser.iUserID;
  for (int i = 0; i < kPages; ++i) {
    m_editPages[i].m_bReadOnly = true;
    m_editPages[i].m_bMultiLine = true;
    // The tabs stand right above the page: a line half scrolled out of it
    // would lie cut under them.
    m_editPages[i].m_bWholeLines = true;
    m_editPages[i].RebuildLine(0);
    m_tab.InsertItem(i, &m_editPages[i], &m_btnTabs[i]);
  }
  m_tab.SetCurSel(0);
  // Has to come before SetTransparent(true) below, which sets the backgrounds to null; PopAllBg
  // relies on what is pushed here.
  PushAllBg();
  // Slot 0 colours system lines, 1 world, 2 nation, 3 corps and 4 both private kinds.
  for (int slot = 0; slot < 5; ++slot) m_dwSlot[slot] = GetColorWithIndex(GetTypeColorIndex(slot));
  // The strip is one line that never wraps and never scrolls by dragging.
  m_editStrip.m_bReadOnly = true;
  m_editStrip.m_bMultiLine = false;
  m_editStrip.RebuildLine(0);
  m_editStrip.m_bDragScroll = false;
  m_tip.Create(CDlgChatTip::IDD, nullptr);
  m_tip.SetVisible(false);
  SetTransparent(true);
  return true;
}

void CDlgChatView::SetParam(int code, void* data) {
  // The pointer carries a dialog handle as its value and is not an address to read from.
  if (code == 100) m_hPopUp = static_cast<int>(reinterpret_cast<intptr_t>(data));
}

void CDlgChatView::newNetPackage(void* packet) {
  if (!packet) return;
  // The caller must pass a Json::Value, since the cast from void* can't check it.
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const int op = jsonget::Int(reply, "op");
  if (op == 11) {
    OnRecPacket_11(reply);
  } else if (op == 2302) {
    OnRecPacket_2302(reply);
  }
}

void CDlgChatView::SetShow(bool show) {
  const bool closingAll = !show && static_cast<CUI*>(GetUI())->IsClosingAll();
  // The request must match what the control reports, so a control has to change its own status
  // before it calls SetShow. Without a control every request passes.
  if (m_pChatViewControl && m_pChatViewControl->GetChatViewStatus() != show && !closingAll) return;
  CMyDialog::SetShow(show);
}

void CDlgChatView::Destroy() {
  SetTransparent(true);
  SetShow(false);
}

void CDlgChatView::ShowPopUp() {
  // The handle starts at -1, so nothing happens until SetParam has delivered one with code 100.
  if (m_hPopUp > 0) GetUI()->SetShow(m_hPopUp, true, true);
}

// This and the other mouse overrides show the pop-up dialog first and then let the base class
// handle the event as usual.
int CDlgChatView::MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  ShowPopUp();
  return CMyDialog::MouseDownHandler(wnd, pt, data);
}

void CDlgChatView::MouseUpHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  ShowPopUp();
  CMyDialog::MouseUpHandler(wnd, pt, data);
}

void CDlgChatView::MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  ShowPopUp();
  CMyDialog::MouseClickedHandler(wnd, pt, data);
}

void CDlgChatView::MouseActive(CWndObject* oldWnd, CWndObject* newWnd, const K5_POS& pt, const void* data) {
  ShowPopUp();
  CMyDialog::MouseActive(oldWnd, newWnd, pt, data);
}

// Works in two halves around the base call: activation shows the pop-up before it, while strip
// pausing, tooltip and links are handled after it.
void CDlgChatView::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  switch (event) {
    case enREFEVENT_ACTIVE:
    case enREFEVENT_BINDTOFRONT:
      ShowPopUp();
      break;
    default:
      break;
  }
  CMyDialog::RefWndPro(event, source, pt, data);
  switch (event) {
    case enREFEVENT_MOUSEENTER:
      if (source == &m_editStrip) m_bAnnouncePaused = true;
      break;
    case enREFEVENT_MOUSELEAVE:
      if (source == &m_editStrip) m_bAnnouncePaused = false;
      break;
    case enREFEVENT_MOUSEDOWN:
      ShowTip(source, pt);
      break;
    case enREFEVENT_MOUSEUP:
      if (m_tip.IsVisible()) {
        m_tip.SetVisible(false);
        m_tip.Clear();
      }
      break;
    case enREFEVENT_LINKCLICKED:
      if (source) OnLinkClicked(source, static_cast<const char*>(data));
      break;
    default:
      break;
  }
}

void CDlgChatView::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                     const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  ScrollAnnouncement();
}

void CDlgChatView::PushAllBg() {
  PushAni();
  for (CWndObject* child : GetChildren()) child->PushAni();
}

void CDlgChatView::ClearAllBg() {
  // Mode and border are passed back unchanged, so only the picture is taken away.
  SetBgAni(nullptr, m_nBgMode, m_nBgBorder);
  for (CWndObject* child : GetChildren()) child->SetBgAni(nullptr, child->m_nBgMode, child->m_nBgBorder);
}

void CDlgChatView::PopAllBg() {
  PopAni();
  for (CWndObject* child : GetChildren()) child->PopAni();
}

void CDlgChatView::SetTransparent(bool transparent) {
  m_bTransparent = transparent;
  SetMsgTransparent(transparent);
  if (transparent) {
    ClearAllBg();
  } else {
    PopAllBg();
  }
}

// ---------------------------------------------------------------------------
// Lines

int CDlgChatView::TargetEdits(int kind, CCtrlEdit* out[kPages + 1]) {
  // Returns how many entries of out are filled: a world line gives 2, a system line all 5 pages.
  // An unknown kind gives 0, and the writers then do nothing.
  int n = 0;
  switch (kind) {
    case enCHATLINE_STRIP: out[n++] = &m_editStrip; break;
    case enCHATLINE_SYSTEM:
      for (int i = 0; i < kPages; ++i) out[n++] = &m_editPages[i];
      break;
    case enCHATLINE_WORLD:
      out[n++] = &m_editPages[kPageAll];
      out[n++] = &m_editPages[kPageWorld];
      break;
    case enCHATLINE_PRIVATE:
    case enCHATLINE_PRIVATE2:
      out[n++] = &m_editPages[kPageAll];
      out[n++] = &m_editPages[kPagePrivate];
      break;
    case enCHATLINE_NATION:
      out[n++] = &m_editPages[kPageAll];
      out[n++] = &m_editPages[kPageNation];
      break;
    case enCHATLINE_CORPS:
      out[n++] = &m_editPages[kPageAll];
      out[n++] = &m_editPages[kPageCorps];
      break;
    default: break;
  }
  return n;
}

namespace dlg_chat_view {

// The caret after the last item, where the next piece goes.
void CaretToEnd(CCtrlEdit& edit) {
  const int count = edit.GetItemCount();
  // Positions are item indices: with 5 items the caret is set to 4, and an empty edit takes -1.
  edit.SetSel(count > 0 ? count - 1 : -1, count > 0 ? count - 1 : -1);
}

}  // namespace dlg_chat_view

void CDlgChatView::ShowText(int kind, const std::string& gb18030, unsigned colour) {
  CCtrlEdit* edits[kPages + 1];
  const int n = TargetEdits(kind, edits);
  // Replacing single bytes is correct in GB18030 too, because 0x0A and 0x0D never occur inside a
  // multi-byte character.
  const std::string text = m_bLineBreaksAsBlanks ? dlg_chat_view::OneLine(gb18030) : gb18030;
  for (int i = 0; i < n; ++i) {
    // Replace acts on the current selection, which is how CutLineToRange deletes text. Without
    // this step a piece could overwrite something or land in the middle of the page.
    dlg_chat_view::CaretToEnd(*edits[i]);
    edits[i]->Replace(text.c_str(), colour, 0, nullptr, 0);
  }
}

// For labels and names, which are still UTF-8. Runs from the parser are handed to ShowText
// directly, as converting them a second time would garble them.
void CDlgChatView::ShowTextWithUTF8(int kind, const std::string& utf8, unsigned colour) {
  ShowText(kind, Utf8ToGb18030(utf8.c_str()), colour);
}

void CDlgChatView::ShowLink(int kind, const std::string& gb18030, const std::string& target, unsigned colour) {
  CCtrlEdit* edits[kPages + 1];
  const int n = TargetEdits(kind, edits);
  const std::string text = m_bLineBreaksAsBlanks ? dlg_chat_view::OneLine(gb18030) : gb18030;
  for (int i = 0; i < n; ++i) {
    dlg_chat_view::CaretToEnd(*edits[i]);
    edits[i]->ReplaceLink(text.c_str(), target.c_str(), colour, colour, 0, nullptr);
  }
}

void CDlgChatView::ShowLinkWithUTF8(int kind, const std::string& utf8, const std::string& target, unsigned colour) {
  ShowLink(kind, Utf8ToGb18030(utf8.c_str()), Utf8ToGb18030(target.c_str()), colour);
}

void CDlgChatView::OnRecMsg(const std::string& message, int kind) {
  // The strip holds one message at a time, so the old one goes even when the new one is empty.
  if (kind == enCHATLINE_STRIP) m_editStrip.Clear();
  if (message.empty()) return;
  CChatParse* parse = CreateChatParse();
  parse->ParseWithUTF8(CutChatBody(message), m_dwCurColour);
  // Each page lays the whole message out once, not once per run.
  CCtrlEdit* edits[kPages + 1];
  const int pages = TargetEdits(kind, edits);
  for (int i = 0; i < pages; ++i) edits[i]->BeginBatch();
  for (const structObj& run : parse->GetObjs()) {
    if (!run.text) continue;
    // A player's line writes what he typed as character references
    // (EscapeChatText): read only now, once the markup has been, the
    // characters they give are text whatever they are.
    const std::string text = DecodeCharRefs(*run.text);
    if (run.link && run.href && IsValidChatLinkTarget(*run.href)) {
      ShowLink(kind, text, *run.href, run.colour);
    } else {
      // Text runs, and links whose target is not one this client writes.
      ShowText(kind, text, run.colour);
    }
  }
  // The strip is a single line and gets no break.
  if (kind != enCHATLINE_STRIP) {
    // The line's own end.
    const bool blanks = m_bLineBreaksAsBlanks;
    // With the flag on, ShowText would turn this break into a blank and the next line would run
    // on. The old value is put back because the caller is still inside its line.
    m_bLineBreaksAsBlanks = false;
    ShowText(kind, "\n", dlg_chat_view::kDefaultColour);
    m_bLineBreaksAsBlanks = blanks;
  }
  // Closed before CutLineToRange runs, since that counts laid-out lines. The edits are the same
  // ones that were opened above.
  for (int i = 0; i < pages; ++i) edits[i]->EndBatch();
  // The runs read in the loop belong to the parser, so it may go only after the loop.
  DeleteChatParse(parse);
  CutLineToRange();
}

void CDlgChatView::ShowName(int kind, int senderId, const std::string& name) {
  // A missing name writes nothing, so no empty link arises.
  if (name.empty()) return;
  if (senderId == m_nOwnUserId) {
    ShowTextWithUTF8(kind, name, m_dwCurColour);
  } else {
    ShowLinkWithUTF8(kind, name, dlg_chat_view::PlayerTarget(senderId), m_dwCurColour);
  }
}

void CDlgChatView::OnRecPacket_11(const Json::Value& reply) {
  const Json::Value& type = jsonget::Member(reply, "type");
  // A reply without an integer type is dropped before the sound is played.
  if (!type.isInt()) return;
  const Json::Value& ret = jsonget::Member(reply, "ret");
  // A missing or non-integer ret counts as success; only a non-zero integer is a failure.
  if (ret.isInt() && ret.asInt() != 0) {
    OnRecFailedPacket_11(ret.asInt());
  } else {
    OnRecSuccessPacket_11(reply, type.asInt());
  }
  getSoundCtroller()->playSound(dlg_chat_view::kChatSound);
}

void CDlgChatView::OnRecFailedPacket_11(int ret) {
  // For example, ret 2 gives text 28000101 and ret 4 gives 28000103, while 7 or -1 falls to
  // 28000104.
  const int text = ret >= 1 && ret <= 4 ? dlg_chat_view::kTextFailFirst + ret - 1 : dlg_chat_view::kTextFailOther;
  ShowSysChat(HudText(text));
}

std::string CDlgChatView::GetGroupName(const std::string& chatdata) const {
  // A decimal id within the int range; anything else names no nation.
  long long id = 0;
  size_t i = 0;
  const bool negative = !chatdata.empty() && chatdata[0] == '-';
  if (negative || (!chatdata.empty() && chatdata[0] == '+')) i = 1;
  // Rejects an empty string and a sign with no digits after it.
  bool ok = i < chatdata.size();
  for (; i < chatdata.size() && ok; ++i) {
    ok = chatdata[i] >= '0' && chatdata[i] <= '9';
    if (ok) id = id * 10 + (chatdata[i] - '0');
    // Stops long digit strings before id can overflow. One more than INT_MAX is let through here
    // so that "-2147483648" still works; the range test below then refuses the same number without
    // the minus.
    if (id > static_cast<long long>(INT_MAX) + 1) ok = false;
  }
  if (negative) id = -id;
  if (ok && id >= INT_MIN && id <= INT_MAX) {
    // Uses find because operator[] would add an empty nation for an unknown id.
    const auto it = Vela_GLOBAL_DATA::s_mapNation.find(static_cast<int>(id));
    if (it != Vela_GLOBAL_DATA::s_mapNation.end()) return it->second.strName;
  }
  return HudText(dlg_chat_view::kTextUnknownGroup);
}

void CDlgChatView::OnRecSuccessPacket_11(const Json::Value& reply, int type) {
  const Json::Value& msg = jsonget::Member(reply, "msg");
  if (!msg.isString()) return;
  const std::string message = msg.asString();
  // Absent fields and fields of the wrong type read as 0, which for toId means that the id is not
  // known.
  auto intOf = [&](const char* key) {
    const Json::Value& v = jsonget::Member(reply, key);
    return v.isInt() ? v.asInt() : 0;
  };
  // Names lose their line breaks already here, because the copies for the screen queue are built
  // from them without passing through ShowText.
  auto textOf = [&](const char* key) {
    const Json::Value& v = jsonget::Member(reply, key);
    return v.isString() ? dlg_chat_view::OneLine(v.asString()) : std::string();
  };
  const int senderId = intOf("id");
  int targetId = intOf("toId");
  const std::string name = textOf("name");
  const std::string target = textOf("toplayer");
  std::string group;
  const Json::Value& chatdata = jsonget::Member(reply, "chatdata");
  if (chatdata.isString() && !chatdata.asString().empty()) group = GetGroupName(chatdata.asString());
  // The name is looked up only when the reply has no target id of its own; the result decides
  // between plain text and a player link.
  if (targetId == 0 && !target.empty()) targetId = CUserIDMgr::GetInstance()->GetUserIDByName(target);

  const int kind = dlg_chat_view::LineKindOf(type);
  switch (kind) {
    case enCHATLINE_STRIP: OnRecMsg(message, kind); break;
    case enCHATLINE_SYSTEM: ShowSysChat(message); break;
    case enCHATLINE_WORLD:
      ShowChannelChat(kind, dlg_chat_view::kTextWorld, senderId, name, group, message);
      break;
    case enCHATLINE_NATION:
      // The empty string makes ShowChannelChat leave out the group suffix; only world and private
      // lines show one.
      ShowChannelChat(kind, dlg_chat_view::kTextNation, senderId, name, std::string(), message);
      break;
    case enCHATLINE_CORPS:
      ShowChannelChat(kind, dlg_chat_view::kTextCorps, senderId, name, std::string(), message);
      break;
    case enCHATLINE_PRIVATE:
    case enCHATLINE_PRIVATE2:
      ShowPersonChat(kind, senderId, targetId, name, target, group, message);
      break;
    // Kind -1, from types 5 to 9, shows nothing, though OnRecPacket_11 still plays the sound.
    default: break;
  }
}

void CDlgChatView::ShowSysChat(const std::string& message) {
  m_dwCurColour = m_dwSlot[0];
  const std::string label = dlg_chat_view::Label(dlg_chat_view::kTextSystem) + "] ";
  ShowTextWithUTF8(enCHATLINE_SYSTEM, label, m_dwCurColour);
  OnRecMsg(message, enCHATLINE_SYSTEM);
  // The queue gets the message as it arrived, not the parsed runs. System lines have no sender, so
  // there is no own-user test as in the other kinds.
  CScreenUserMsg::GetInstance()->AddScreenMsg((label + ":" + message).c_str(), m_dwSlot[0]);
}

void CDlgChatView::ShowChannelChat(int kind, int label, int senderId, const std::string& name,
                                   const std::string& group, const std::string& message) {
  const int slot = kind == enCHATLINE_WORLD ? 1 : kind == enCHATLINE_NATION ? 2 : 3;
  m_dwCurColour = m_dwSlot[slot];
  std::string head = dlg_chat_view::Label(label);
  if (!group.empty()) head += "-" + group;
  head += "] ";
  // Covers the whole line including the body written by OnRecMsg, and must be cleared afterwards,
  // or later system messages would lose their line breaks.
  m_bLineBreaksAsBlanks = true;
  ShowTextWithUTF8(kind, head, m_dwCurColour);
  ShowName(kind, senderId, name);
  ShowTextWithUTF8(kind, ":", m_dwCurColour);
  OnRecMsg(message, kind);
  m_bLineBreaksAsBlanks = false;
  // The player's own lines appear on the pages but are not repeated on the screen.
  if (senderId != m_nOwnUserId) {
    CScreenUserMsg::GetInstance()->AddScreenMsg((head + name + ":" + message).c_str(), m_dwSlot[slot]);
  }
}

void CDlgChatView::ShowPersonChat(int kind, int senderId, int targetId, const std::string& name,
                                  const std::string& target, const std::string& group, const std::string& message) {
  m_dwCurColour = m_dwSlot[4];
  // The private channel's own label, on the page and on the screen alike
  // (the screen's copy used to open with an empty "[]").
  std::string head = dlg_chat_view::Label(dlg_chat_view::kTextPrivate);
  if (!group.empty()) head += "-" + group;
  head += "] ";
  // With group G, sender A and target B the finished line reads "[label-G] A to B says:message",
  // where label, "to" and "says" stand for the client's own texts.
  const std::string to = std::string(" ") + HudText(dlg_chat_view::kTextTo) + " ";
  const std::string says = std::string(" ") + HudText(dlg_chat_view::kTextSays) + ":";
  m_bLineBreaksAsBlanks = true;
  ShowTextWithUTF8(kind, head, m_dwCurColour);
  ShowName(kind, senderId, name);
  ShowTextWithUTF8(kind, to, m_dwCurColour);
  if (!target.empty()) {
    // The name is compared as well, ignoring the case of letters, so the player is recognised even
    // if the id does not match. His own name is written plain and not as a link.
    const bool own = targetId == m_nOwnUserId ||
                     dlg_chat_view::Lower(target) == dlg_chat_view::Lower(Vela_GLOBAL_DATA::s_CurUser.strNickname);
    if (own) {
      ShowTextWithUTF8(kind, target, m_dwCurColour);
    } else {
      ShowLinkWithUTF8(kind, target, dlg_chat_view::PlayerTarget(targetId), m_dwCurColour);
    }
  }
  ShowTextWithUTF8(kind, says, m_dwCurColour);
  OnRecMsg(message, kind);
  m_bLineBreaksAsBlanks = false;
  if (senderId != m_nOwnUserId) {
    CScreenUserMsg::GetInstance()->AddScreenMsg((head + name + to + target + says + message).c_str(), m_dwSlot[4]);
  }
}

void CDlgChatView::CutLineToRange() {
  for (CCtrlEdit& page : m_editPages) {
    // These are lines after wrapping, so one long message can use up several of the 20.
    const int lines = page.GetLineCount();
    if (lines > kMaxLines) {
      const int first = page.GetLineCharIndex(lines - kMaxLines);
      page.SetSel(0, first);
      page.Replace("", dlg_chat_view::kDefaultColour, 0, nullptr, 0);
    }
    dlg_chat_view::CaretToEnd(page);
    // Lines wrap: the page never stays scrolled sideways.
    if (page.GetViewPos().x != 0) page.SetViewPos({0, page.GetViewPos().y});
  }
}

// ---------------------------------------------------------------------------
// Announcements

void CDlgChatView::OnRecPacket_2302(const Json::Value& reply) {
  const Json::Value& list = jsonget::Member(reply, "announcements");
  if (!list.isArray()) return;
  bool written = false;
  CChatParse* parse = CreateChatParse();
  {
    // The strip lays all announcements out once.
    CCtrlEdit::Batch batch(m_editStrip);
    for (const Json::Value& element : list) {
      const Json::Value& content = jsonget::Member(element, "content");
      if (!content.isString() || content.asString().empty()) continue;
      // The old text is cleared only once a usable announcement turns up; a reply with none leaves
      // the running one scrolling.
      if (!written) {
        m_editStrip.Clear();
        m_bAnnounceActive = false;
        written = true;
      }
      parse->ParseWithUTF8(CutChatBody(content.asString()), dlg_chat_view::kDefaultColour);
      for (const structObj& run : parse->GetObjs()) {
        if (!run.text) continue;
        if (run.link && run.href && IsValidChatLinkTarget(*run.href)) {
          m_editStrip.ReplaceLink(run.text->c_str(), run.href->c_str(), run.colour, dlg_chat_view::kDefaultColour, 0,
                                  nullptr);
        } else {
          m_editStrip.Replace(run.text->c_str(), run.colour, 0, nullptr, 0);
        }
      }
      // Keeps neighbouring announcements apart on the single line.
      m_editStrip.Replace(" ", dlg_chat_view::kDefaultColour, 0, nullptr, 0);
    }
  }
  DeleteChatParse(parse);
  if (!written) return;
  // All announcements of the reply share one lifetime, which starts anew here.
  m_dwArrival = m_dwLastStep = TimeGetTime();
  m_bAnnounceActive = true;
  m_bAnnouncePaused = false;
  int h = 0;
  // The batch ended with its block above, so the strip is laid out by now and this measures the
  // width of the new text.
  m_editStrip.GetViewSize(m_nScrollEnd, h);
  const K5_RECT& rc = m_editStrip.GetClientRect();
  // Minus the strip's width: a strip 400 wide starts at -400, with the text just beyond its right
  // edge.
  m_ptScroll = {rc.left - rc.right, 0};
  m_editStrip.SetViewPos(m_ptScroll);
  getSoundCtroller()->playSound(dlg_chat_view::kChatSound);
}

void CDlgChatView::ScrollAnnouncement() {
  // A pause also holds off the expiry below, but the clock runs on: text that has outlived its
  // time goes at the first paint after the pause.
  if (!m_bAnnounceActive || m_bAnnouncePaused) return;
  const uint32_t now = TimeGetTime();
  // Unsigned subtraction stays correct when the 32-bit clock wraps round to 0. The text is cleared
  // once 180000 ms, three minutes, have passed.
  if (now - m_dwArrival > kAnnounceMs) {
    m_editStrip.Clear();
    m_bAnnounceActive = false;
    return;
  }
  // Moves one pixel per paint at most, at least 10 ms apart, and does not catch up after a slow
  // frame.
  if (now - m_dwLastStep > kStepMs) {
    m_ptScroll.x += 1;
    // With a width of 400 and a text of 900, x runs from -400 to 899 and then starts over at -400.
    if (m_ptScroll.x >= m_nScrollEnd) m_ptScroll.x = -m_editStrip.GetWidth();
    m_editStrip.SetViewPos(m_ptScroll);
    m_dwLastStep = now;
  }
}

// ---------------------------------------------------------------------------
// Links and the tooltip

void CDlgChatView::OnLinkClicked(CWndObject* wnd, const char* target) {
  // Links in the announcement strip are shown as links but do not react to clicks.
  if (!target || !wnd || wnd == &m_editStrip) return;
  ChatLinkTarget link;
  if (!ParseChatLinkTarget(target, link)) return;
  int dialog = 0;
  switch (link.kind) {
    case enCHATLINK_PLAYER: dialog = kDlgPlayer; break;
    case enCHATLINK_HERO: dialog = kDlgHero; break;
    case enCHATLINK_CORPS: dialog = kDlgCorps; break;
    case enCHATLINK_CITY: {
      // An unknown city has no name, and an empty name would find the first
      // city of the table.
      const std::string name = getSysResManager()->GetCityName(link.id);
      if (!name.empty()) NavigateTo_City(name.c_str());
      return;
    }
    // Item links open no window; their tooltip comes from the press, in ShowTip.
    default: return;
  }
  const int handle = GetUI()->CreateDialog(dialog, 0);
  if (handle <= 0) return;
  // The id is passed as a pointer value, and before the window is shown, so that it already knows
  // its subject when it appears.
  GetUI()->SetParam(handle, kOpenCode, reinterpret_cast<void*>(static_cast<intptr_t>(link.id)));
  GetUI()->SetShow(handle, true, true);
}

CCtrlEdit* CDlgChatView::GetVisibleEdit() {
  for (CCtrlEdit& page : m_editPages) {
    if (page.IsVisible()) return &page;
  }
  return nullptr;
}

void CDlgChatView::ShowTip(CWndObject* wnd, const K5_POS& pt) {
  // Any new press first removes the old tooltip, even if it hits no link.
  if (m_tip.IsVisible()) {
    m_tip.SetVisible(false);
    m_tip.Clear();
  }
  if (!wnd) return;
  CCtrlEdit* page = GetVisibleEdit();
  if (!page) return;
  bool inside = false;
  // The press may come from a child of the page, so the parents are searched as well.
  for (CWndObject* w = wnd; w && !inside; w = w->GetParent()) inside = w == page;
  if (!inside) return;
  // pt is in screen coordinates, while the page looks up characters in its own.
  const int index = page->GetCharIndexWithCntPoint(CWndObject::PointToCtrl(page, pt));
  const char* href = page->GetHref(index);
  if (!href) return;
  ChatLinkTarget link;
  // Only item links that carry a record have a tooltip.
  if (!ParseChatLinkTarget(href, link) || link.kind != enCHATLINK_ITEM || link.itemJson.empty()) return;
  char text[kTipTextBytes] = {};
  if (!page->GetLinkText(index, text, sizeof text) || !text[0]) return;
  ShowTipLogic(text, href);
}
