#include "core/GameGuide.h"

#include <json/json.h>

#include <algorithm>
#include <cstdlib>

#include "core/FrontWindow.h"
#include "core/GameAppHooks.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/ImageObj.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/Utf8Convert.h"
#include "engine/BaseFunc.h"
#include "engine/FileFault.h"
#include "engine/TextFileCheck.h"
#include "engine/MyBitmap.h"
#include "platform/CIniFile.h"
#include "platform/JsonGet.h"
#include "platform/NumberedSections.h"
#include "platform/Paths.h"
#include "ui/MyDialog.h"
#include "ui/RVLog.h"
#include "ui/TextLines.h"
#include "ui/UI.h"
#include "ui/UserActionRecorder.h"

namespace {

constexpr int kOpGuideStep = 2104;
constexpr int kOpGuideDone = 2101;
constexpr int kGuideOpResult = 104;
constexpr int kDlgGuide = 352;
constexpr unsigned kArrowAtlas = 62;
// Arrow frames in the order they are kept: right, left, down, up.
constexpr int kArrowFrames[4] = {11, 2, 8, 5};
constexpr int kFrameSizeIndex = 2;  // every arrow is drawn at frame 8's size
constexpr int kLineChars = 16;
constexpr int kMaxLines = 2;
constexpr int kLineStep = 16;
const char* const kHintFont = "fonts/simsun.ttc";
constexpr int kHintSize = 12;
// Room left of the panel's edge after the hint's longest line and its last.
constexpr int kBackMargin = 5;
constexpr unsigned kBobPeriodMs = 19;
// The farthest the bob moves an arrow from its place.
constexpr int kBobReach = 18;
// The screen the guide script's places are written for.
constexpr int kScriptScreenW = 1024;
constexpr int kScriptScreenH = 768;
// The gift notice: the beginner's gift waits in the mailbox.
constexpr int kTextGiftNotice = 57000129;

int GuideSceneId() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  return scene ? scene->getSceneID() : -1;
}

// The script's keys override the reset values only where they are present.
void ReadInt(CIniFile& ini, const std::string& section, const char* key, int& out) {
  if (ini.FindValue(section, key)) out = ini.GetValueI(section, key);
}

}  // namespace

CGameGuide::CGameGuide() {
  m_hGuideDlg = GetUI()->CreateDialog(kDlgGuide, 0);
  if (m_hGuideDlg > 0) GetUI()->SetShow(m_hGuideDlg, false, false);
  init(platform::BundleDir() + "/ini/guide.ini");
}

CGameGuide::~CGameGuide() { delete m_pMsgBack; }

std::set<int> CGameGuide::String2Set(const std::string& text) {
  std::set<int> ids;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type comma = text.find(',', start);
    ids.insert(std::atoi(text.substr(start, comma - start).c_str()));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

bool CGameGuide::init(const std::string& path) {
  m_steps.clear();
  m_bLoaded = false;
  // The script's faults are named, not only logged: a script cut short
  // reads without a word and the guide never shows its steps.
  const std::string bundle = platform::BundleDir() + "/";
  const std::string name = path.rfind(bundle, 0) == 0 ? path.substr(bundle.size()) : path;
  std::string text;
  const std::string fault = TextFileFault(path, text);
  if (!fault.empty()) ReportFileFault(name, fault, FaultScope::kFeature);
  CIniFile ini;
  if (!ini.ReadFile(path)) {
    LogMsg("guide script %s cannot be read", path.c_str());
    return false;
  }
  // No more steps than the script has sections, whatever its count says: a
  // count past them names the first step it lacks.
  const int count = ini.GetValueI("total", "StepCount");
  const int steps = platform::HeldEntryCount(ini.GetSections(), count);
  const std::vector<int> held = platform::NumberedSections(ini.GetSections(), "Step_%d", 0, steps - 1LL);
  for (int i = 0; i < steps; ++i) {
    const std::string section = "Step_" + std::to_string(i);
    if (!std::binary_search(held.begin(), held.end(), i))
      ReportFileFault(name, "cut short or damaged (no step " + std::to_string(i) + " of its " + std::to_string(count) + ")",
                      FaultScope::kFeature);
    GUIDE_ITEM item;
    if (ini.FindValue(section, "Msg")) {
      item.iMsgID = std::atoi(ini.GetValue(section, "Msg"));
      item.strMsg = Utf8ToWide(getIMultLangController()->get_SysResStringByID(item.iMsgID));
    }
    ReadInt(ini, section, "MsgPosX", item.iMsgX);
    ReadInt(ini, section, "MsgPosY", item.iMsgY);
    ReadInt(ini, section, "SmallMsgPosX", item.iSmallMsgX);
    ReadInt(ini, section, "SmallMsgPosY", item.iSmallMsgY);
    ReadInt(ini, section, "ArrowDirect", item.iArrowDirect);
    ReadInt(ini, section, "ArrowPosX", item.iArrowX);
    ReadInt(ini, section, "ArrowPosY", item.iArrowY);
    ReadInt(ini, section, "SceneId", item.iSceneID);
    ReadInt(ini, section, "DlgId", item.iDlgID);
    ReadInt(ini, section, "CloseConditionClass", item.iCloseClass);
    if (ini.FindValue(section, "CloseConditionId")) item.closeIds = String2Set(ini.GetValue(section, "CloseConditionId"));
    ReadInt(ini, section, "PriorStep", item.iPriorStep);
    item.bDone = false;
    m_steps.push_back(std::move(item));
  }
  m_bLoaded = true;
  return true;
}

void CGameGuide::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& value = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(value, "op");
  if (op.isNull()) return;
  const int code = jsonget::ToInt(op);
  if (code == kOpGuideStep) {
    const Json::Value& step = jsonget::Member(value, "guideStep");
    if (step.isNull()) {
      LogMsg("guide: op 2104 without \"guideStep\" ignored");
      return;
    }
    m_iCurStep = jsonget::ToInt(step);
  } else if (code == kGuideOpResult) {
    const Json::Value& ret = jsonget::Member(value, "ret");
    const Json::Value& cop = jsonget::Member(value, "c_op");
    if (ret.isNull() || cop.isNull()) return;
    if (jsonget::ToInt(ret) == 0 && jsonget::ToInt(cop) == kOpGuideDone && m_iCurStep == -1) {
      GetGameAppHooks().SysMessageBox(getIMultLangController()->get_SysResStringByID(kTextGiftNotice), 0, nullptr, nullptr, nullptr);
    }
  }
}

bool CGameGuide::GivesWayToNotice() const {
  const int box = SysMessageBoxDialogId();
  return box != 0 && GetUI()->IsDlgVisible(box);
}

bool CGameGuide::Process(TOUCH_EVENT_INFO& event) {
  if (m_iCurStep < 0 || event.iState != TOUCH_BEGAN || GivesWayToNotice()) return false;
  return Recv_SceneOpr(GuideSceneId(), -1);
}

void CGameGuide::CloseStep(GUIDE_ITEM& step) {
  step.bDone = true;
  SaveGuideStep();
}

bool CGameGuide::AllDone() const {
  for (const GUIDE_ITEM& step : m_steps) {
    if (!step.bDone) return false;
  }
  return true;
}

bool CGameGuide::Recv_SceneOpr(int sceneId, int objectId) {
  if (m_iCurStep < 0) return false;
  bool took = false;
  bool closedAny = false;
  for (GUIDE_ITEM& step : m_steps) {
    if (step.bDone) continue;
    if (objectId == -1 && step.closeIds.count(-1)) {
      CloseStep(step);
      took = closedAny = true;
    }
    if (step.iCloseClass == 0 && step.iSceneID == sceneId && step.closeIds.count(objectId)) {
      if (!step.bDone) CloseStep(step);
      took = closedAny = true;
    }
  }
  if (closedAny && AllDone()) EndGuide();
  return took;
}

void CGameGuide::Recv_DialogOpr(int dialogId, int controlId) {
  if (m_iCurStep < 0) return;
  bool closedAny = false;
  for (GUIDE_ITEM& step : m_steps) {
    if (step.bDone) continue;
    if (step.iCloseClass == 1 && step.iDlgID == dialogId && step.closeIds.count(controlId)) {
      CloseStep(step);
      closedAny = true;
    }
  }
  if (closedAny && AllDone()) EndGuide();
}

std::string CGameGuide::StepInfo() const {
  std::string info;
  for (const GUIDE_ITEM& step : m_steps) info += step.bDone ? '1' : '0';
  return info;
}

std::string CGameGuide::SectionName(const std::string& nickname) {
  std::string name = nickname;
  for (char& c : name) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == '[' || c == ']' || c == '=') c = '_';
  }
  return name;
}

void CGameGuide::SaveGuideStep() {
  const std::string path = platform::DocumentsDir() + "/GuideStepInfo.ini";
  CIniFile ini;
  ini.ReadFile(path);  // a missing file starts empty
  ini.SetPath(path);
  ini.SetValue(SectionName(Vela_GLOBAL_DATA::s_CurUser.strNickname), "StepInfo", StepInfo(), true);
  if (!ini.WriteFile()) LogMsg("guide: %s cannot be written", path.c_str());
}

void CGameGuide::StartGuide(int step) {
  (void)step;
  m_iCurStep = 0;
  EndGuide();
}

void CGameGuide::NoGuide() { m_iCurStep = -1; }

void CGameGuide::EndGuide() {
  if (m_iCurStep == -1) return;
  m_iCurStep = -1;
  if (CRVLog::Format("%s", "{\"guideStep\":1,\"jump\":1}")) getNetDataCenter()->SendOP(kOpGuideDone, CRVLog::tmpBuffer());
}

void CGameGuide::Bob() {
  const unsigned now = TimeGetTime();
  if (!m_bTickSet) {
    m_bTickSet = true;
    m_uTick = now;
  }
  if (now - m_uTick <= kBobPeriodMs) return;
  if (m_bAdd) {
    m_iOffset += 2;
    if (m_iOffset > 15) m_bAdd = false;
  } else {
    m_iOffset -= 2;
    if (m_iOffset < 0) m_bAdd = true;
  }
  m_uTick = now;
}

bool CGameGuide::IsShown(const GUIDE_ITEM& step, int sceneId) const {
  if (step.bDone || GivesWayToNotice()) return false;
  if (step.iSceneID != -1 && step.iSceneID != sceneId) return false;
  if (step.iDlgID != -1 && !GetUI()->IsDlgVisible(step.iDlgID)) return false;
  // A hint waits while a window the player opened lies in front of what it
  // points at (the scene, or a dialog of the scene's own under it); a step
  // that any touch closes still shows, since it takes the next touch.
  if (!step.closeIds.count(-1)) {
    CMyDialog* front = PlayerWindowInFront();
    if (front && front->GetTemplateID() != step.iDlgID) return false;
  }
  const int prior = step.iPriorStep;
  return prior < 0 || prior >= static_cast<int>(m_steps.size()) || m_steps[prior].bDone;
}

std::vector<GUIDE_DRAW> CGameGuide::Layout(int sceneId, K5_SIZE picture) const {
  if ((picture.width <= 0 || picture.height <= 0) && m_pMsgBack) m_pMsgBack->GetSize(picture.width, picture.height);
  const int screenW = getSysResManager()->getScreenWidth();
  const int screenH = getSysResManager()->getScreenHeight();
  // The controls a hint may not hide: those of every window shown with it.
  // While one the player opened is in front the hints that would hide it
  // wait (IsShown), so these are the scene's own bars and panels.
  // Where it can, a hint also keeps clear of what the scene shows the
  // player to look at (the world map's capital and chosen city, their
  // names and order bubbles), which it points at.
  std::vector<K5_RECT> controls;
  std::vector<K5_RECT> focus;
  bool anyShown = false;
  for (const GUIDE_ITEM& step : m_steps) anyShown = anyShown || IsShown(step, sceneId);
  if (anyShown) {
    controls = ShownControlBoxes();
    focus = controls;
    const std::vector<K5_RECT> seen = SceneFocusBoxes();
    focus.insert(focus.end(), seen.begin(), seen.end());
  }
  std::vector<GUIDE_DRAW> shown;
  for (size_t i = 0; i < m_steps.size(); ++i) {
    const GUIDE_ITEM& step = m_steps[i];
    if (!IsShown(step, sceneId)) continue;
    GUIDE_DRAW draw;
    draw.iStep = static_cast<int>(i);
    // The script places its hints for the 1024 x 768 screen; a smaller
    // screen takes the same places scaled, so a hint stays on it.
    const bool scaled = screenW > 0 && screenH > 0 && screenW < kScriptScreenW;
    auto sx = [&](int x) { return scaled ? x * screenW / kScriptScreenW : x; };
    auto sy = [&](int y) { return scaled ? y * screenH / kScriptScreenH : y; };
    draw.iArrowX = sx(step.iArrowX);
    draw.iArrowY = sy(step.iArrowY);
    switch (step.iArrowDirect) {
      case 0: draw.iArrowFrame = 8; draw.iArrowY += m_iOffset; break;
      case 1: draw.iArrowFrame = 5; draw.iArrowY -= m_iOffset; break;
      case 2: draw.iArrowFrame = 11; draw.iArrowX += m_iOffset; break;
      case 3: draw.iArrowFrame = 2; draw.iArrowX -= m_iOffset; break;
      default: break;
    }
    // A smaller screen's own place, where the script gives one, stands as
    // it is: its bars and panels lie otherwise than scaled.
    const bool own = scaled && step.iSmallMsgX >= 0 && step.iSmallMsgY >= 0;
    const int msgX = own ? step.iSmallMsgX : sx(step.iMsgX);
    const int msgY = own ? step.iSmallMsgY : sy(step.iMsgY);
    draw.iBackX = msgX - 5;
    draw.iBackY = msgY - 5;
    draw.iTextX = msgX + 50;
    draw.iTextY = msgY + 5;
    draw.lines = CutTextLines(step.strMsg, kLineChars);
    if (draw.lines.size() > static_cast<size_t>(kMaxLines)) draw.lines.resize(kMaxLines);
    // The panel is the game's own picture, made for the script's screen: a
    // smaller screen takes it scaled like the places, yet as large as its
    // lines need (their size and offsets stay as on every screen).
    int widest = 0;
    for (const std::wstring& line : draw.lines) {
      widest = std::max(widest, CMyBitmap::CalcuTextExtentW(line.c_str(), kHintFont, kHintSize, nullptr, 0).width);
    }
    const int lines = static_cast<int>(draw.lines.size());
    const int needW = draw.lines.empty() ? 0 : draw.iTextX - draw.iBackX + widest + kBackMargin;
    const int needH = draw.lines.empty() ? 0 : draw.iTextY - draw.iBackY + kLineStep * (lines - 1) + kHintSize + kBackMargin;
    if (scaled) {
      draw.iBackW = std::max(sx(picture.width), needW);
      draw.iBackH = std::max(sy(picture.height), needH);
    }
    const int boxW = scaled ? draw.iBackW : std::max(picture.width, needW);
    const int boxH = scaled ? draw.iBackH : std::max(picture.height, needH);
    draw.hintBox = {draw.iBackX, draw.iBackY, draw.iBackX + boxW, draw.iBackY + boxH};
    // The script's place, or the nearest one that hides none of the
    // controls; the arrow stays on what it points at.
    auto meets = [&draw](const K5_RECT& c) {
      const K5_RECT& b = draw.hintBox;
      return b.left < c.right && c.left < b.right && b.top < c.bottom && c.top < b.bottom;
    };
    K5_POS offset = {0, 0};
    const K5_RECT screen = {0, 0, screenW, screenH};
    if (boxW > 0 && boxH > 0 && screenW > 0 && screenH > 0 && std::any_of(focus.begin(), focus.end(), meets) &&
        (NearestClearPlace(draw.hintBox, focus, screen, offset) ||
         NearestClearPlace(draw.hintBox, controls, screen, offset))) {
      draw.iBackX += offset.x;
      draw.iTextX += offset.x;
      draw.iBackY += offset.y;
      draw.iTextY += offset.y;
      draw.hintBox = {draw.hintBox.left + offset.x, draw.hintBox.top + offset.y, draw.hintBox.right + offset.x,
                      draw.hintBox.bottom + offset.y};
    }
    shown.push_back(std::move(draw));
  }
  return shown;
}

std::vector<K5_RECT> CGameGuide::HintBoxes() {
  std::vector<K5_RECT> boxes;
  const int sceneId = GuideSceneId();
  if (m_iCurStep < 0 || sceneId == SCENE_LOGIN || sceneId == SCENE_LOADING) return boxes;
  if (!m_bArtLoaded) LoadArt();
  const tagRECT& size = m_rcArrows[kFrameSizeIndex];
  const int arrowW = size.right - size.left;
  const int arrowH = size.bottom - size.top;
  for (const GUIDE_DRAW& draw : Layout(sceneId)) {
    if (draw.hintBox.right > draw.hintBox.left && draw.hintBox.bottom > draw.hintBox.top) boxes.push_back(draw.hintBox);
    if (draw.iArrowFrame < 0 || arrowW <= 0 || arrowH <= 0) continue;
    // The arrow over the whole of its bob (a down arrow bobs down from its
    // place, an up arrow up), so that what keeps clear of it does not move
    // with it.
    const GUIDE_ITEM& step = m_steps[static_cast<size_t>(draw.iStep)];
    const int dir = step.iArrowDirect;
    const int x = draw.iArrowX - (dir == 2 ? m_iOffset : dir == 3 ? -m_iOffset : 0);
    const int y = draw.iArrowY - (dir == 0 ? m_iOffset : dir == 1 ? -m_iOffset : 0);
    const int left = x - (dir == 3 ? kBobReach : 0), right = x + arrowW + (dir == 2 ? kBobReach : 0);
    const int top = y - (dir == 1 ? kBobReach : 0), bottom = y + arrowH + (dir == 0 ? kBobReach : 0);
    boxes.push_back({left, top, right, bottom});
  }
  return boxes;
}

void CGameGuide::LoadArt() {
  m_bArtLoaded = true;
  m_pMsgBack = CreateImgObject("data/learn/msgback.png");
  for (int i = 0; i < 4; ++i) {
    if (!getSysResManager()->getSpriteAtlasFrame(kArrowAtlas, kArrowFrames[i], m_pArrows[i], m_rcArrows[i])) {
      m_pArrows[i] = nullptr;
    }
  }
}

void CGameGuide::Render() {
  const int sceneId = GuideSceneId();
  if (m_iCurStep < 0 || sceneId == SCENE_LOGIN || sceneId == SCENE_LOADING) return;
  if (!m_bArtLoaded) LoadArt();
  Bob();
  const tagRECT& size = m_rcArrows[kFrameSizeIndex];
  K5_SIZE picture = {0, 0};
  if (m_pMsgBack) m_pMsgBack->GetSize(picture.width, picture.height);
  for (const GUIDE_DRAW& draw : Layout(sceneId, picture)) {
    for (int i = 0; i < 4; ++i) {
      if (kArrowFrames[i] != draw.iArrowFrame || !m_pArrows[i]) continue;
      m_pArrows[i]->ShowEx(draw.iArrowX, draw.iArrowY, &m_rcArrows[i], static_cast<unsigned>(size.right - size.left),
                           static_cast<unsigned>(size.bottom - size.top), 255, 0, 0);
    }
    if (m_pMsgBack && draw.iBackW > 0 && draw.iBackH > 0) {
      m_pMsgBack->ShowEx(draw.iBackX, draw.iBackY, nullptr, static_cast<unsigned>(draw.iBackW),
                         static_cast<unsigned>(draw.iBackH), 255, 0, 0);
    } else if (m_pMsgBack) {
      m_pMsgBack->Show(draw.iBackX, draw.iBackY, 255, 0);
    }
    for (size_t line = 0; line < draw.lines.size(); ++line) {
      CMyBitmap::ShowStringW(draw.iTextX, draw.iTextY + kLineStep * static_cast<int>(line), 0xFFFFFF00u,
                             draw.lines[line].c_str(), kHintFont, kHintSize, false, 2, 0xFF000000u, K5_POS{1, 1});
    }
  }
}

CGameGuide* getCGameGuide() {
  static CGameGuide guide;
  static const bool wired = [] {
    CUserActionRecorder* recorder = getUserActionRecorder();
    recorder->onSceneOpr = [](int sceneId, int objectId) { return guide.Recv_SceneOpr(sceneId, objectId); };
    recorder->onDialogOpr = [](int dialogId, int controlId) { guide.Recv_DialogOpr(dialogId, controlId); };
    return true;
  }();
  (void)wired;
  return &guide;
}
