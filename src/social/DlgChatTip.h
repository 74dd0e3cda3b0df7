#pragma once
// The item tooltip (dialog 319): a small floating window with a header (the
// item's picture, a name line and a second line) over a body of coloured
// text runs whose height follows its content. Windows that show tooltips
// hold their own instance, create it from template 319 without a parent,
// hide it, and fill it themselves: they write the name line, the second
// line, their colours and the picture directly, and append body runs.
#include <json/json.h>

#include <string>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// The tooltip's header, built by code: a panel with a header row and a rule
// under it; in the row the picture in its frame on the right and the two
// text lines on the left.
class CDlgTitle : public CMyDialog {
 public:
  static constexpr int kPanelHeight = 50;
  static constexpr int kRowHeight = 46;
  static constexpr int kFrameSize = 46;
  static constexpr int kPictureSize = 40;
  static constexpr int kLineHeight = 16;

  bool OnInitDialog() override;
  void newNetPackage(void*) override {}

  CMyUIImage m_imgPanel;
  CMyUIImage m_imgRow;
  CMyUIImage m_imgRule;
  CMyUIImage m_imgFrame;
  CMyUIImage m_imgPicture;
  CCtrlStatic m_stName;
  CCtrlStatic m_stSecond;
};

class CDlgChatTip : public CMyDialog {
 public:
  enum {
    IDD = 319,
    IDC_EDIT_BODY = 1001,
  };
  // The body's content height plus this is the tooltip's height.
  static constexpr int kChrome = 70;
  static constexpr int kMargin = 10;
  static constexpr int kHeaderBottom = 60;
  static constexpr unsigned kDefaultColour = 0xD2C2B2;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}
  void DoSized(const K5_RECT&) override { ResetSize(); }

  // Empties the name line, the second line and the body.
  void Clear();
  // Appends a run to the body in a 24-bit colour (GB18030 or UTF-8), then
  // fits the height; the number of characters appended. The flag and the
  // link target are kept for the chat view's links; a non-empty target
  // makes the run a link.
  int Replace(const char* text, unsigned colour, int flag, const char* link);
  int ReplaceWithUTF8(const char* utf8, unsigned colour, int flag, const char* link);
  // Height = body content height + kChrome, keeping left, top and right,
  // then placed by the tooltip's own layer type.
  void Resize();
  // Places the header and the body inside the tooltip.
  void ResetSize();

  // The chat view's fill from an item link: the link's text (GB18030) and
  // its target "event:item-" + the item's JSON record. A target without a
  // record, a record that does not parse or one without an integer
  // "itemID" shows nothing. Every text is appended as a plain run.
  void ShowTipLogic(const std::string& linkText, const std::string& target);
  // An ordinary item and an equipment piece from a parsed record.
  void ShowTool(const Json::Value& item, const std::string& linkText);
  void ShowEqu(const Json::Value& item, const std::string& linkText);
  // At most this many effect lines of an equipment piece are shown.
  static constexpr int kMaxEffectLines = 32;

  // The public parts the embedding windows write.
  CCtrlStatic& NameLine() { return m_title.m_stName; }
  CCtrlStatic& SecondLine() { return m_title.m_stSecond; }
  CMyUIImage& Picture() { return m_title.m_imgPicture; }

  CCtrlEdit m_editBody;
  CDlgTitle m_title;

 private:
  bool m_bTitleMade = false;
};
