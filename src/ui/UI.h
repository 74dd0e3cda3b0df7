#pragma once
// The dialog manager: all code opens, shows, hides, feeds and draws dialogs
// through it by dialog handle (the dialog's window handle, which
// CreateDialog returns for a dialog id). It creates each dialog once through
// the registry, passes every server reply to every created dialog, lets the
// window application dispatch touches to the dialog layer, keeps at most one
// modal dialog, and switches the visible set when a scene becomes active.
#include <map>
#include <vector>

#include "ui/UITypes.h"

class CMyDialog;

class IUI {
 public:
  virtual ~IUI() = default;
  // Touch input: type 1 down at (x, y), 2 move by (x, y), 3 up at (x, y).
  // False lets the touch go on to the scene.
  virtual bool Process(int type, int x, int y) = 0;
  // A reply for every created dialog, in ascending handle order.
  virtual void newNetPackage(void* packet) = 0;
  virtual void newNetPackage(int handle, void* packet) = 0;
  virtual void Init() = 0;
  virtual void Render() = 0;
  // Hides every created dialog.
  virtual void Destroy() = 0;
  // The dialog's handle, 0 for an unknown id or parent. The dialog is made
  // and laid out once; it is not shown: a window of its own (no parent)
  // starts hidden until its caller shows it, so code that only reaches a
  // dialog never puts it in front of the player. One made inside another
  // dialog shows with it.
  virtual int CreateDialog(int dialogId, int parentHandle) = 0;
  virtual bool GetClientRect(int handle, UITypes::RECT& rect) = 0;
  virtual bool SetClientRect(int handle, UITypes::RECT& rect) = 0;
  // Shows the dialog and paints its top-level window at once.
  virtual void Render(int handle) = 0;
  // Touch input for one dialog alone: the others are hidden meanwhile.
  virtual bool Process(int handle, int type, int x, int y) = 0;
  virtual bool SetShow(int handle, bool show, bool toFront) = 0;
  virtual bool SetParam(int handle, int code, void* data) = 0;
  // False for a handle no created dialog has.
  virtual bool isVisible(int handle) = 0;
  virtual void MoveDlg(int handle, int x, int y) = 0;
  // Hides every top-level dialog, then creates and shows each id.
  virtual bool initSceneDialog(std::vector<int>& dialogIds) = 0;
  virtual bool closeAllDialog() = 0;
  virtual bool releaseAllDialog() = 0;
  // Shows the dialog on top as the only one touches reach; 0 ends the mode.
  virtual void ShowModalDlg(int handle) = 0;
  virtual bool IsDlgVisible(int templateId) = 0;
};

class CUI : public IUI {
 public:
  CUI() = default;
  ~CUI() override;

  bool Process(int type, int x, int y) override;
  void newNetPackage(void* packet) override;
  void newNetPackage(int handle, void* packet) override;
  void Init() override {}
  void Render() override;
  void Destroy() override;
  int CreateDialog(int dialogId, int parentHandle) override;
  bool GetClientRect(int handle, UITypes::RECT& rect) override;
  bool SetClientRect(int handle, UITypes::RECT& rect) override;
  void Render(int handle) override;
  bool Process(int handle, int type, int x, int y) override;
  bool SetShow(int handle, bool show, bool toFront) override;
  bool SetParam(int handle, int code, void* data) override;
  bool isVisible(int handle) override;
  void MoveDlg(int handle, int x, int y) override;
  bool initSceneDialog(std::vector<int>& dialogIds) override;
  bool closeAllDialog() override;
  // True while closeAllDialog hides the dialogs: a dialog that refuses other
  // hides (the chat view) goes with a scene change all the same.
  bool IsClosingAll() const { return m_bClosingAll; }
  bool releaseAllDialog() override;
  void ShowModalDlg(int handle) override;
  bool IsDlgVisible(int templateId) override;

  // The created dialog with that handle, null when there is none.
  CMyDialog* GetDlg(int handle);
  // Ends the modal mode once the modal dialog is gone or hidden.
  void ChkModalDlgStatus();
  // A dialog being destroyed leaves the manager.
  void ForgetDialog(CMyDialog* dlg);
  int GetModalDlg() const { return m_nModalDlg; }
  const std::map<int, CMyDialog*>& GetDialogs() const { return m_mapDlg; }

 private:
  std::vector<int> Handles() const;

  std::map<int, CMyDialog*> m_mapDlg;
  bool m_bEnable = true;
  bool m_bClosingAll = false;
  int m_nModalDlg = 0;
  // A down reached the toolkit: its moves and its up follow it there, even
  // outside a modal dialog.
  bool m_bDownTaken = false;
  bool m_bDownToScene = false;  // no window took the down: its touch is the scene's
};

IUI* GetUI();
// The registered builder's dialog for the id, null for an unknown id.
CMyDialog* CreateNewDialog(int dialogId, CMyDialog* parent);

// Moves a dialog placed next to a point the player touched (a menu, a tip)
// to (x, y), pulled back inside the screen where it would reach past an
// edge; a dialog larger than the screen keeps its left or top edge on it.
void MoveDlgOnScreen(int handle, int x, int y);
// Called by a dialog's destructor; creates no manager.
void UIForgetDialog(CMyDialog* dlg);
