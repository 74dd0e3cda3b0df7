#pragma once
// Chat markup, the one small markup of every rich text of the game (chat
// lines, mails, task and activity descriptions, notices, tips): GB18030
// text with colour runs "[<index>#text#]" (nesting), font tags with a
// colour, links "<a href='target'>text</a>", line breaks "<br>" and bold
// tags, which are dropped. The parser turns it into coloured runs and links,
// as a list or straight into a rich edit; the writer turns an edit's content
// back into markup. Texts from other players are outside input: the work is
// linear in the text's length and nothing recurses with its nesting.
#include <optional>
#include <string>
#include <vector>

class CCtrlEdit;

// One run of parsed text.
struct structObj {
  unsigned colour = 0;
  bool link = false;
  // Absent for text runs and for links whose href is missing or empty.
  std::optional<std::string> href;
  // Absent only for a link that received no text.
  std::optional<std::string> text;
};

class CChatParse {
 public:
  virtual ~CChatParse() = default;

  // Replaces the run list by the runs of a GB18030 text; text outside every
  // colour run takes defaultColour.
  virtual void Parse(const std::string& text, unsigned defaultColour) = 0;
  // The same for a UTF-8 text, converted to GB18030 first.
  virtual void ParseWithUTF8(const std::string& utf8, unsigned defaultColour) = 0;
  // The runs in text order, valid until the next parse.
  virtual const std::vector<structObj>& GetObjs() const = 0;
  // Parses, then inserts every run at the edit's caret (the edit is not
  // cleared first).
  virtual void ParseToEdit(const std::string& text, CCtrlEdit& edit, unsigned defaultColour) = 0;
  virtual void ParseToEditWithUTF8(const std::string& utf8, CCtrlEdit& edit, unsigned defaultColour) = 0;
  // Replaces out by the markup of the edit's whole content.
  virtual void GenFormatStrWithEdit(const CCtrlEdit& edit, std::string& out) = 0;
  // A link whose colour serves as both link colours.
  virtual void AppendLink(CCtrlEdit& edit, const std::string& text, const std::string& href, unsigned colour) = 0;
  virtual void AppendLinkWithUTF8(CCtrlEdit& edit, const std::string& utf8, const std::string& hrefUtf8,
                                  unsigned colour) = 0;
  virtual void AppendText(CCtrlEdit& edit, const std::string& text, unsigned colour, int size, const char* font) = 0;
  virtual void AppendTextWithUTF8(CCtrlEdit& edit, const std::string& utf8, unsigned colour, int size,
                                  const char* font) = 0;
};

class CChatHtml : public CChatParse {
 public:
  void Parse(const std::string& text, unsigned defaultColour) override;
  void ParseWithUTF8(const std::string& utf8, unsigned defaultColour) override;
  const std::vector<structObj>& GetObjs() const override { return m_vecObjs; }
  void ParseToEdit(const std::string& text, CCtrlEdit& edit, unsigned defaultColour) override;
  void ParseToEditWithUTF8(const std::string& utf8, CCtrlEdit& edit, unsigned defaultColour) override;
  void GenFormatStrWithEdit(const CCtrlEdit& edit, std::string& out) override;
  void AppendLink(CCtrlEdit& edit, const std::string& text, const std::string& href, unsigned colour) override;
  void AppendLinkWithUTF8(CCtrlEdit& edit, const std::string& utf8, const std::string& hrefUtf8,
                          unsigned colour) override;
  void AppendText(CCtrlEdit& edit, const std::string& text, unsigned colour, int size, const char* font) override;
  void AppendTextWithUTF8(CCtrlEdit& edit, const std::string& utf8, unsigned colour, int size,
                          const char* font) override;

 private:
  void InsertObjs(CCtrlEdit& edit) const;

  std::vector<structObj> m_vecObjs;
};

// A new parser, owned by the caller.
CChatParse* CreateChatParse();
// Destroys a parser and its runs; null is ignored.
void DeleteChatParse(CChatParse* parse);

// A UTF-8 text in chat markup into an edit, in colour outside every run:
// what the input boxes show as their explanation.
void WriteChatMarkupToEdit(CCtrlEdit& edit, const char* utf8, unsigned colour);
