#pragma once
// The corps mail dialog (dialog 340): the corps master writes one mail, a
// title and a content, that the server delivers to every member. An empty
// title is asked about first; an empty content is refused.
#include <json/json.h>

#include <string>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCorpsMail : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 340,
    IDC_STATIC_TITLE = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_IMG_BG = 1003,
    IDC_STATIC_LABEL1 = 1004,
    IDC_STATIC_LABEL2 = 1005,
    IDC_STATIC_LABEL3 = 1006,
    IDC_STATIC_LABEL4 = 1007,
    IDC_IMG_TITLE_EDIT = 1008,
    IDC_IMG_CONTENT_EDIT = 1009,
    IDC_EDIT_TITLE = 1010,
    IDC_EDIT_CONTENT = 1011,
    IDC_BTN_SEND = 1012,
  };
  enum { kOpCorpsMail = 1713 };
  enum { kNothingReady = 0, kNoTitle = 1, kReady = 2 };
  static constexpr int kTextNoContent = 53014001;
  static constexpr int kTextNoTitleAsk = 53014201;
  static constexpr int kTextSent = 53013901;
  // The most that may be typed: at three bytes a character a mail of
  // ordinary text stays within one request.
  static constexpr int kTitleMost = 24;
  static constexpr int kContentMost = 280;

  ~CDlgCorpsMail() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 233: empty both edits.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int messageId, int button) override;

  void Reset();
  void CreateSendContent();
  int SendState() const { return m_nState; }

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnSendClick();

  CCtrlStatic m_stLabels[5];  // 1001, 1004-1007
  CMyUIButton m_btnClose;
  CMyUIImage m_imgDeco[3];  // 1003, 1008, 1009
  CCtrlEdit m_editTitle;
  CCtrlEdit m_editContent;
  CMyUIButton m_btnSend;

 private:
  int m_nState = kNothingReady;
  std::string m_strRequest;
};
