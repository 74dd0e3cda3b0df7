#pragma once
// The second text input box (dialog 341): an explanatory text in chat
// markup above one input line; the entered text goes to a callback.
#include <functional>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class IEditInput {
 public:
  // text is GB18030; true closes the box.
  virtual bool OnInputFinished(const char* text) = 0;

 protected:
  ~IEditInput() = default;
};

class CDlgEditInput2 : public CMyDialog {
 public:
  enum {
    IDD = 341,
    IDC_STATIC_TITLE = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_IMG_1 = 1003,
    IDC_EDIT_INTRO = 1004,
    IDC_IMG_2 = 1005,
    IDC_EDIT_INPUT = 1006,
    IDC_BTN_CONFIRM = 1007,
    IDC_BTN_CANCEL = 1008,
  };
  static constexpr unsigned kIntroColour = 0xD2C2B2;

  // Fills an edit from a UTF-8 text in chat markup: the chat markup parser
  // (WriteChatMarkupToEdit). Empty, the text is shown as it stands.
  static std::function<void(CCtrlEdit&, const char* utf8, unsigned colour)> s_introWriter;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}

  void SetInputCallBack(IEditInput* callback) { m_pCallback = callback; }
  void SetIntroContent(const char* utf8);

  void OnBtnCloseBtnClick() { SetShow(false); }
  void OnBtnConfirmBtnClick();
  void OnBtnCancelBtnClick() { SetShow(false); }

  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_img1;
  CCtrlEdit m_editIntro;
  CMyUIImage m_img2;
  CCtrlEdit m_editInput;
  CMyUIButton m_btnConfirm;
  CMyUIButton m_btnCancel;

 private:
  IEditInput* m_pCallback = nullptr;  // not owned
};
