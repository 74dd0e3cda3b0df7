#pragma once
// The founding box (dialog 235): a corps name and a declaration, handed to
// the window that opened it through IInPutFinished. The box only says which
// field is still empty; the receiver decides whether the texts were taken.
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class IInPutFinished {
 public:
  // Texts are GB18030; non-zero: taken, the box may close.
  virtual int OnInPutFinished(const char* name, const char* declaration) = 0;

 protected:
  ~IInPutFinished() = default;
};

class CDlgcorpsbuild : public CMyDialog {
 public:
  enum {
    IDD = 235,
    IDC_STATIC_TITLE = 1001,
    IDC_IMG_BG = 1002,
    IDC_EDIT_NAME = 1003,
    IDC_STATIC_NAME = 1004,
    IDC_STATIC_DECLARATION = 1005,
    IDC_STATIC_HINT = 1006,
    IDC_IMG_TITLE = 1007,
    IDC_EDIT_DECLARATION = 1008,
    IDC_BTN_ESTABLISH = 1009,
    IDC_BTN_CANCEL = 1010,
    IDC_IMG_RULE = 1016,
    IDC_STATIC_NOTE = 1017,
  };

  // What Establish says of a field left empty.
  static constexpr int kTextNoName = 23500008;
  static constexpr int kTextNoDeclaration = 23500009;

  ~CDlgcorpsbuild() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void SetInputCallBack(IInPutFinished* callback) { m_pCallback = callback; }
  // The most characters the receiver takes: neither edit takes more, and
  // each says so when the player types past it. 0: no limit.
  void SetMostCharacters(int most);
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  IInPutFinished* InputCallBack() const { return m_pCallback; }

  void OnBtnEstablishClick();
  void OnBtnCancelClick() { SetShow(false); }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgTitle;
  CCtrlStatic m_stTitle;
  CCtrlStatic m_stName;
  CCtrlEdit m_editName;
  CCtrlStatic m_stDeclaration;
  CCtrlEdit m_editDeclaration;
  CCtrlStatic m_stHint;
  CMyUIButton m_btnEstablish;
  CMyUIButton m_btnCancel;
  CMyUIImage m_imgRule;
  CCtrlStatic m_stNote;

 private:
  IInPutFinished* m_pCallback = nullptr;  // not owned
  int m_nMost = 0;
};
