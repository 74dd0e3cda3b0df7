/*
 * Keeps the single dialog manager and its map from window handle to dialog, through which touches,
 * server replies and show or hide requests reach the dialogs. A touch is first tested against the
 * window application. One it does not accept there is offered to the dialogs' own Process from the
 * highest handle down. Two flags set at a finger's down decide where its moves and lift go. Calls
 * by handle resolve it through GetDlg and do nothing for one that is not a dialog.
 */
#include "ui/UI.h"

#include <algorithm>

#include "ui/DlgRegistry.h"
#include "ui/MyDialog.h"
#include "ui/WndApp.h"

namespace {

CUI* s_UI = nullptr;

// Touch types of Process.
enum { kTouchDown = 1, kTouchMove = 2, kTouchUp = 3 };

}  // namespace

IUI* GetUI() {
  if (!s_UI) s_UI = new CUI;
  return s_UI;
}

void UIForgetDialog(CMyDialog* dlg) {
  if (s_UI) s_UI->ForgetDialog(dlg);
}

CMyDialog* CreateNewDialog(int dialogId, CMyDialog* parent) {
  const std::map<int, CMyDialogBuilder*>& builders = get_DlgBuilderMap();
  auto it = builders.find(dialogId);
  if (it == builders.end() || !it->second) return nullptr;
  return it->second->CreateDialog(parent);
}

// The map holds plain pointers: each dialog is told to Destroy, but none is deleted here.
CUI::~CUI() {
  Destroy();
  m_mapDlg.clear();
}

// A copy in ascending order, so a loop over it survives dialogs that are created or forgotten by
// the calls it makes. Callers look each handle up again before using it.
std::vector<int> CUI::Handles() const {
  std::vector<int> handles;
  for (const auto& entry : m_mapDlg) handles.push_back(entry.first);
  return handles;
}

// Asks the window application, not the map; the cast turns a window that is not a dialog into
// null.
CMyDialog* CUI::GetDlg(int handle) {
  if (handle == 0) return nullptr;
  return dynamic_cast<CMyDialog*>(CWndApp::GetApp()->GetWnd(handle));
}

// Matches by pointer, so every entry for the dialog goes, whatever its key.
void CUI::ForgetDialog(CMyDialog* dlg) {
  if (!dlg) return;
  for (auto it = m_mapDlg.begin(); it != m_mapDlg.end();) {
    it = it->second == dlg ? m_mapDlg.erase(it) : std::next(it);
  }
  if (m_nModalDlg == dlg->GetHandle()) m_nModalDlg = 0;
}

bool CUI::Process(int type, int x, int y) {
  if (!m_bEnable || m_mapDlg.empty()) return false;
  CWndApp* app = CWndApp::GetApp();
  if (type <= 4) {
    const K5_POS pt = {x, y};
    // A move is checked where the finger is now, not at its offset.
    K5_POS at = pt;
    // A move carries an offset: with the last point at (100, 50), a move of (5, -3) is checked at
    // (105, 47), while MouseMove still gets (5, -3).
    if (type == kTouchMove) at = {app->GetLastPoint().x + x, app->GetLastPoint().y + y};
    // A touch belongs to whoever took its down: a down that no window took
    // went to the scene, and so do its moves and its lift, even when a dialog
    // has come under the finger meanwhile (a panel folding out).
    if (m_bDownToScene && (type == kTouchMove || type == kTouchUp)) {
      if (type == kTouchUp) m_bDownToScene = false;
      return false;
    }
    // Once a down was accepted, its moves and lift skip ChkMessageLoop, so a drag is not dropped
    // when the finger leaves the window.
    const bool follows = m_bDownTaken && (type == kTouchMove || type == kTouchUp);
    const bool accepted = type >= kTouchDown && type <= kTouchUp && (follows || app->ChkMessageLoop(at));
    if (type == kTouchDown) {
      m_bDownTaken = accepted;
      m_bDownToScene = false;
    }
    if (accepted) {
      int result = 0;
      if (type == kTouchDown) {
        result = app->MouseDown(0, pt, nullptr);
        // An accepted down that no window handled: m_bDownTaken stays set, but the scene test
        // above comes first and returns, and the next down sets both flags afresh.
        m_bDownToScene = result == 0;
      } else if (type == kTouchMove) {
        result = app->MouseMove(1, pt, nullptr);
      } else {
        result = app->MouseUp(2, pt, nullptr);
      }
      if (type == kTouchUp) m_bDownTaken = false;
      // The handler may just have hidden the modal dialog, so the mode is checked before
      // returning.
      ChkModalDlgStatus();
      return result != 0;
    }
    if (type == kTouchUp) m_bDownTaken = false;
    ChkModalDlgStatus();
  }
  // Offered from the newest dialog down; a dialog's Process takes it.
  const std::vector<int> handles = Handles();
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
    auto found = m_mapDlg.find(*it);
    if (found == m_mapDlg.end() || !found->second) continue;
    if (found->second->Process(type, x, y)) return true;
  }
  return false;
}

// Afterwards each other dialog is set back to the visibility saved here, which overrides what the
// touch itself did to it.
bool CUI::Process(int handle, int type, int x, int y) {
  struct Saved {
    CMyDialog* dlg;
    bool visible;
    bool slide;
  };
  std::vector<Saved> others;
  for (const auto& entry : m_mapDlg) {
    if (entry.first == handle || !entry.second) continue;
    CMyDialog* dlg = entry.second;
    others.push_back({dlg, dlg->isVisible(), dlg->m_bSlide});
    // No slide out now, and none back in afterwards.
    dlg->m_bSlide = false;
    dlg->SetShow(false);
  }
  const bool result = Process(type, x, y);
  for (const Saved& saved : others) {
    saved.dlg->SetShow(saved.visible);
    saved.dlg->m_bSlide = saved.slide;
  }
  return result;
}

void CUI::newNetPackage(void* packet) {
  // A dialog created while this reply is handled is not in the copied list and does not get it;
  // one forgotten meanwhile is skipped.
  for (int handle : Handles()) {
    auto it = m_mapDlg.find(handle);
    if (it != m_mapDlg.end() && it->second) it->second->newNetPackage(packet);
  }
}

void CUI::newNetPackage(int handle, void* packet) {
  if (CMyDialog* dlg = GetDlg(handle)) dlg->newNetPackage(packet);
}

void CUI::Render() {
  if (m_bEnable) CWndApp::GetApp()->Paint();
}

void CUI::Destroy() {
  for (int handle : Handles()) {
    auto it = m_mapDlg.find(handle);
    if (it != m_mapDlg.end() && it->second) it->second->Destroy();
  }
}

int CUI::CreateDialog(int dialogId, int parentHandle) {
  CMyDialog* parent = nullptr;
  if (parentHandle != 0) {
    parent = GetDlg(parentHandle);
    // A parent that cannot be found fails the call instead of making a top-level dialog.
    if (!parent) return 0;
  }
  CMyDialog* dlg = CreateNewDialog(dialogId, parent);
  if (!dlg) return 0;
  // A window of its own starts hidden: code that creates a dialog only to
  // reach it puts nothing in front of the player, and the caller shows it.
  // A dialog made inside another one shows with it.
  const bool made = m_mapDlg.emplace(dlg->GetHandle(), dlg).second;
  // When the handle was already in the map, emplace changes nothing and the dialog keeps its
  // current visibility.
  if (made && CWndObject::IsRoot(dlg->GetParent())) dlg->SetVisible(false);
  return dlg->GetHandle();
}

bool CUI::GetClientRect(int handle, UITypes::RECT& rect) {
  CMyDialog* dlg = GetDlg(handle);
  if (!dlg) return false;
  const K5_RECT& r = dlg->GetClientRect();
  rect.left = r.left;
  rect.top = r.top;
  rect.right = r.right;
  rect.bottom = r.bottom;
  return true;
}

bool CUI::SetClientRect(int handle, UITypes::RECT& rect) {
  CMyDialog* dlg = GetDlg(handle);
  if (!dlg) return false;
  dlg->SetClientRect({rect.left, rect.top, rect.right, rect.bottom});
  return true;
}

void CUI::Render(int handle) {
  CMyDialog* dlg = GetDlg(handle);
  if (!dlg) return;
  dlg->SetShow(true);
  dlg->Render();
}

// True means the handle was found. Raising does not depend on show.
bool CUI::SetShow(int handle, bool show, bool toFront) {
  CMyDialog* dlg = GetDlg(handle);
  if (!dlg) return false;
  dlg->SetShow(show);
  if (toFront) dlg->BindToFront();
  return true;
}

bool CUI::SetParam(int handle, int code, void* data) {
  CMyDialog* dlg = GetDlg(handle);
  if (!dlg) return false;
  dlg->SetParam(code, data);
  return true;
}

bool CUI::isVisible(int handle) {
  CMyDialog* dlg = GetDlg(handle);
  return dlg && dlg->isVisible();
}

void CUI::MoveDlg(int handle, int x, int y) {
  if (CMyDialog* dlg = GetDlg(handle)) dlg->MoveTo(x, y);
}

void MoveDlgOnScreen(int handle, int x, int y) {
  UITypes::RECT rect{};
  if (!GetUI()->GetClientRect(handle, rect)) return;
  const int right = CWndObject::GetScreenWidth() - (rect.right - rect.left);
  const int bottom = CWndObject::GetScreenHeight() - (rect.bottom - rect.top);
  // The upper bound is applied before 0. On a screen 1024 wide, a dialog 300 wide asked to x 900
  // lands at 724; one 1100 wide has the bound -76 and ends at 0.
  GetUI()->MoveDlg(handle, std::max(0, std::min(x, right)), std::max(0, std::min(y, bottom)));
}

bool CUI::initSceneDialog(std::vector<int>& dialogIds) {
  UIDebugLog("initSceneDialog");
  closeAllDialog();
  // The scene's own dialogs lie behind every window the player opens over
  // them, however they are touched or raised.
  for (int id : dialogIds) {
    // An id that gives no dialog is skipped, and the call still returns true. CreateDialog leaves
    // a new window hidden, hence the SetShow.
    const int handle = CreateDialog(id, 0);
    if (handle == 0) continue;
    SetShow(handle, true, false);
    if (CMyDialog* dlg = GetDlg(handle)) dlg->SetPanel(true);
  }
  return true;
}

bool CUI::closeAllDialog() {
  m_bClosingAll = true;
  for (int handle : Handles()) {
    auto it = m_mapDlg.find(handle);
    if (it == m_mapDlg.end() || !it->second) continue;
    CMyDialog* dlg = it->second;
    // Dialogs inside another one are left alone, so their own shown state is kept for when the
    // outer one returns.
    if (!CWndObject::IsRoot(dlg->GetParent())) continue;
    // Undoes what ShowModalDlg and initSceneDialog set, so the dialog can later open as an
    // ordinary window.
    dlg->BindToTop(false);
    dlg->SetShow(false);
    dlg->SetPanel(false);
  }
  m_bClosingAll = false;
  return true;
}

bool CUI::releaseAllDialog() {
  Destroy();
  return true;
}

void CUI::ShowModalDlg(int handle) {
  CWndApp* app = CWndApp::GetApp();
  if (handle != 0 && m_mapDlg.count(handle)) {
    if (CMyDialog* dlg = GetDlg(handle)) {
      m_nModalDlg = handle;
      SetShow(handle, true, true);
      dlg->BindToTop(true);
      app->SetModalWnd(dlg);
      return;
    }
  }
  // Reached for 0 and also for an unknown handle: both end the mode, without hiding the dialog
  // that had it.
  m_nModalDlg = 0;
  app->SetModalWnd(nullptr);
}

// Catches a modal dialog that was closed by some way other than ShowModalDlg(0).
void CUI::ChkModalDlgStatus() {
  if (m_nModalDlg == 0) return;
  auto it = m_mapDlg.find(m_nModalDlg);
  if (it == m_mapDlg.end() || !it->second || !it->second->isVisible()) ShowModalDlg(0);
}

bool CUI::IsDlgVisible(int templateId) {
  for (const auto& entry : m_mapDlg) {
    // The lowest handle with this template id decides; later ones are not looked at.
    if (entry.second && entry.second->GetTemplateID() == templateId) return entry.second->isVisible();
  }
  return false;
}
