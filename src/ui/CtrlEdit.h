#pragma once
// The rich text control: a sequence of items, each one GB18030 character or
// an inline child window, with shared text attributes and links. It wraps
// the items into lines, scrolls, draws the visible runs, a caret and a
// selection block, and reports link clicks. Read-only it shows chat lines,
// mails and tips; editable, a touch opens the native text field (or the
// number pad for keyboard type 1004) and the typed text replaces its own.
#include <memory>
#include <string>
#include <vector>

#include "ui/CtrlView.h"
#include "ui/FocusEdit.h"

class CCtrlSlider;

// Font, size and colour shared by the items that use them.
struct tagTextAtt {
  std::string fontName;
  int size = 12;
  unsigned colour = kCaptionColor;
  int ref = 0;  // items using it
};

struct tagLinkAtt {
  int clicked = 0;  // non-zero: drawn in the clicked colour
  std::string href;
  int ref = 0;
  unsigned colour = kCaptionColor;
  unsigned clickedColour = kCaptionColor;
};

// One character or one inline window.
struct tagTextItem {
  bool isWindow = false;
  bool ownsWindow = false;  // the window is deleted with the item
  CWndObject* window = nullptr;
  tagLinkAtt* link = nullptr;
  char text[5] = {};  // the character's 1, 2 or 4 bytes
  int height = 0;
  int width = 0;  // 0 for "\n" and "\r"
  tagTextAtt* att = nullptr;
};

struct tagLineAtt {
  int first = 0;  // first item
  int end = 0;    // one past the last item
  int top = 0;    // in content coordinates
  int height = 0;
  int width = 0;
};

// A run of characters drawn with one call.
struct tagVisibleItem {
  K5_RECT rect = {0, 0, 0, 0};  // content coordinates
  K5_RECT selRect = {0, 0, 0, 0};
  std::string text;
  tagTextAtt* att = nullptr;
  tagLinkAtt* link = nullptr;
  int count = 0;
};

class CCtrlEdit : public CCtrlView, public IFocusEdit {
 public:
  CCtrlEdit();
  ~CCtrlEdit() override;

  int GetType() const override { return enWNDTYPE_EDIT; }
  void MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void DoCreated() override;
  void DoSized(const K5_RECT& rect) override;
  void DoViewPos(const K5_POS& view) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  // Events of inline windows leave the view's touch state alone.
  void RefWndPro(int, CWndObject*, const K5_POS&, const void*) override {}
  void GetViewRect(K5_RECT& rect) override { rect = m_rcView; }

  // The window application's keyboard link.
  CWndObject* GetEditWnd() override { return this; }
  CCtrlEdit* GetEdit() override { return this; }
  bool HasFocus() const override { return m_bFocus; }
  void SetFocus(bool focus) override;
  bool IsReadOnly() const override { return m_bReadOnly; }
  int GetKeyboardType() const override { return m_nKeyboardType; }
  // Each only sends its reference event with the edit as source.
  void KeyboardShowed(int left, int top, int right, int bottom) override;
  void KeyboardHidden() override;
  void EnterKey() override;
  void KeyBoardChanged(int orientation) override;
  void OnBeyongMaxLen() override;

  // Text in GB18030; the WithUTF8 forms convert first and do nothing for a
  // null text.
  void SetWindowText(const char* text);
  void SetWindowTextWithUTF8(const char* utf8);
  // Replaces the selection (or inserts at the caret) with text in the given
  // attribute (size 0, font null and the default colour: the edit's own).
  // Returns the number of items inserted; 0 for a null text and for exactly
  // "\n" in a single-line edit.
  int Replace(const char* text, unsigned colour, int size, const char* font, int breakLink);
  int ReplaceWithUTF8(const char* utf8, unsigned colour, int size, const char* font);
  // Replace, then the inserted items become one link; 0 when a text is null
  // or empty.
  int ReplaceLink(const char* text, const char* href, unsigned colour, unsigned clickedColour, int size,
                  const char* font);
  int ReplaceLinkWithUTF8(const char* utf8, const char* hrefUtf8, unsigned colour, unsigned clickedColour, int size,
                          const char* font);
  // Inserts w as an inline item at the caret; with owns the edit deletes it
  // when the item goes.
  int ReplaceWithObj(CWndObject* w, bool owns);
  // The text the native field returns: items that still match its start
  // (inline windows always match) are kept, the rest is replaced.
  void SetSpecialWindowText(const char* text);
  void SetSpecialWindowTextWithUTF8(const char* utf8);
  void Clear();
  // Releases items first..last inclusive; 0 for a bad range. The lines
  // and runs follow at once; the content size and the caret are left to
  // the caller, and no change is announced.
  int DeleteChar(int first, int last);
  void GetWindowText(std::string& out) const;
  const std::string& GetText() const { return m_strText; }
  const char* GetHref(int index) const;
  // The text of the link run holding item index, cut to len - 1 bytes.
  int GetLinkText(int index, char* buf, int len) const;
  // Items first..first + count - 1 become a new link of at least two items.
  int SetLinkAtt(int first, int count, const char* href, unsigned colour, unsigned clickedColour);
  void SetSel(int first, int last);

  void SetMaxLen(int n) { m_nMaxLen = n; }
  int GetMaxLen() const { return m_nMaxLen; }
  void SetInputLength(int n) { m_nInputLength = n; }
  int GetInputLength() const { return m_nInputLength; }
  void SetMinValue(int v) { m_nMinValue = v; }
  int GetMinValue() const { return m_nMinValue; }
  void SetMaxValue(int v) { m_nMaxValue = v; }
  int GetMaxValue() const { return m_nMaxValue; }
  void BindSlider(CCtrlSlider* slider) { m_pBindSlider = slider; }
  CCtrlSlider* GetBindSlider() const { return m_pBindSlider; }
  void GetContentSize(int& w, int& h) const {
    w = m_nContentWidth;
    h = m_nContentHeight;
  }
  void SetFontName(const char* name);
  int GetLineCharIndex(int line) const;
  int GetLineWithCharIndex(int index) const;
  // The caret index a touch at a window point would give.
  int GetCharIndexWithCntPoint(const K5_POS& pt);
  int GetItemCount() const { return static_cast<int>(m_vecItems.size()); }
  int GetLineCount() const { return static_cast<int>(m_vecLine.size()); }
  const tagLineAtt* GetLine(int line) const;
  const tagTextItem* GetItem(int index) const;
  const std::vector<tagVisibleItem>& GetVisibleItems() const { return m_vecVisible; }
  const K5_POS& GetCaretPos() const { return m_ptCaret; }
  // The size of the edit's own text.
  int GetFontSize() const { return m_attDefault.size; }
  bool IsMultiLine() const { return m_bMultiLine; }
  // Where the text starts in the frame: a field the player types into, or
  // one the player only reads that draws a frame of its own (its letters
  // would lie on the frame's rim), keeps a margin on the left and centres
  // its line in its height, or, wrapping, keeps the margin all round (read
  // only: at its sides); read-only text with no frame of its own starts at
  // the corner. The native field laid over the edit writes its text at the
  // same place.
  K5_POS TextInset() const;
  // Text the player only reads starts at the corner: where the outline
  // round the letters shown would be cut by the frame, the move that keeps
  // it in.
  K5_POS ReadOnlyNudge(const K5_POS& inset, const K5_POS& view) const;
  // How far the style of the edit's text draws past its letters on each
  // side (the outline); nothing where the edit draws plain letters.
  K5_RECT StyleReach() const;
  int GetCaretHeight() const { return m_nCaretHeight; }
  int GetCursor() const { return m_nCursor; }
  int GetSelLen() const { return m_nSelLen; }

  void RebuildLine(int from);
  void ResetViewSize();

  // Many insertions in a row, such as the runs of one parsed text: while a
  // batch is open the edit changes its items only, and its lines, content
  // size, caret, scroll position, runs and text follow once, when the
  // outermost batch closes, as after one Replace of them all (each insertion
  // would otherwise lay the whole edit out again). What is read in between
  // is that of before; nothing draws or touches the edit meanwhile.
  void BeginBatch() { ++m_nBatch; }
  void EndBatch();
  class Batch {
   public:
    explicit Batch(CCtrlEdit& edit) : m_edit(edit) { m_edit.BeginBatch(); }
    ~Batch() { m_edit.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    CCtrlEdit& m_edit;
  };

  FastDelegate0 m_OnTextChanged;
  FastDelegate0 m_OnEditEnd;  // the native field closed and its text came back
  int m_nKeyboardType = 0;    // 1004: the number pad
  bool m_bPassword = false;
  int m_nReturnKeyType = 9;
  int m_nKeyboardStyle = 1;
  bool m_bSpecialText = false;
  tagTextAtt m_attDefault;  // never released
  int m_nCharSpace = 0;
  int m_nLineSpace = 4;
  bool m_bReadOnly = false;
  bool m_bMultiLine = false;
  // A wrapped text the player reads that follows its newest line (a page
  // of chat lines) shows whole lines only: as it follows, it sets the
  // first line it shows against its top, and a line its edges would cut
  // (where a drag left it) is not drawn.
  bool m_bWholeLines = false;
  bool m_bUseFontSet = true;
  unsigned m_dwSelBgColor = 0xFF000000;

 private:
  using ItemList = std::vector<std::unique_ptr<tagTextItem>>;

  // Items of text in att, measured with att's font and size.
  ItemList SplitChinaStr(const char* text, tagTextAtt* att);
  int Append(int after, const char* text, int size, const char* font, unsigned colour);
  // Shared tail of the replacing operations: lines from line, caret, scroll.
  void AfterChange(int line);
  // In a batch: the text changed from this line on.
  void NoteBatchLine(int line);
  // The first line to lay out again after a change in line.
  int LineBeforeChange(int line) const;
  void AdjustDestoryLink(int index, bool force);
  // Items first to end (not included) let go: their windows destroyed, their
  // attributes and links freed where no other item holds them.
  void ReleaseItems(int first, int end);
  void ReleaseAtt(tagTextAtt* att);
  void ReleaseLink(tagLinkAtt* link);
  tagLineAtt RebuildSingleLine(int start, int top);
  bool IsBlank(int index) const;
  // The top of the first line that starts at or below content y; y itself
  // when none does.
  int LineTopFrom(int y) const;
  void CaluViewSize();
  // The width the text scrolls and wraps in: the frame's but for the
  // margins; the height a wrapping text scrolls in likewise.
  int TextBoxWidth() const;
  int TextBoxHeight() const;
  // Where the advance of the last letter of the items from first to end,
  // laid out as a line, ends when the outline beside that letter would
  // stick out of the edit's right side once the text moves in by the
  // outline on its left; 0 where it stays in, or the margins hold it.
  int LastLetterOutlineOut(int first, int end) const;
  void RebuildCursor();
  void RebuildVisible();
  // The text from line on follows the items; the text before it stands.
  void RefreshText(int line = 0);
  // Where line's text starts in the text (line may be the line count: the
  // text's end).
  size_t LineTextStart(int line) const;
  bool IsLineBreak(int index) const;
  // Content x of an item's left edge on its line.
  int ItemLeft(const tagLineAtt& line, int index) const;
  int LineOf(int index) const;
  int ItemWidth(const tagTextItem& item) const;
  int ItemHeight(const tagTextItem& item) const;
  // The item a content point hits (see the caret rule), with its box.
  int GetCharIndexWithPoint(const K5_POS& p, K5_RECT& box, bool& pastLine);

  K5_RECT m_rcView = {0, 0, 0, 0};
  int m_nContentWidth = 0;
  int m_nContentHeight = 0;
  ItemList m_vecItems;
  std::vector<std::unique_ptr<tagTextAtt>> m_vecAtt;
  std::vector<tagLineAtt> m_vecLine;
  // Beside each line, what an append would otherwise count over all the
  // lines before it: where its text starts in m_strText, and the widest of
  // the lines up to it.
  struct LineSums {
    size_t textStart = 0;
    int widest = 0;
  };
  std::vector<LineSums> m_vecLineSums;
  std::vector<std::unique_ptr<tagLinkAtt>> m_vecLink;
  int m_nSelLen = 0;
  int m_nCursor = -1;  // the caret stands after this item; first selected item
  bool m_bFocus = false;
  uint32_t m_dwCaretTime = 0;
  bool m_bCaretOn = false;
  K5_POS m_ptCaret = {0, 0};
  int m_nCaretHeight;
  int m_nFirstVisLine = 0;
  int m_nLastVisLine = 0;
  K5_RECT m_rcVisBand = {0, 0, 0, 0};
  std::vector<tagVisibleItem> m_vecVisible;
  // The box of the letters of m_vecVisible's runs, once measured.
  mutable bool m_bVisibleInkMade = false;
  mutable K5_RECT m_rcVisibleInk = {0, 0, 0, 0};
  std::string m_strText;
  int m_nMaxLen = 0;
  int m_nInputLength = 0;
  int m_nMinValue = 0;
  int m_nMaxValue = 0;
  CCtrlSlider* m_pBindSlider = nullptr;
  int m_nBatch = 0;          // open batches
  int m_nBatchLine = -1;     // first line to lay out again when they close; -1: text unchanged
  bool m_bBatchView = false;  // caret and runs to rebuild when they close
};
