#pragma once
// The one native text field of the program, laid over the focused edit
// while the player types. The toolkit configures it with numbered messages
// (keyboard and return key types, secure entry, text, frame, maximum
// length, open and close); typed text, backspace and return come from the
// window's text input. The field reports the keyboard's appearance and
// disappearance, the return key, orientation changes and refused input
// back to the toolkit with the platform-to-toolkit messages.
//
// A desktop has no on-screen keyboard: it "shows" as a strip of no height
// at the bottom of the screen, so nothing needs to move out of its way.
#include <functional>
#include <string>

namespace platform {

class EditViewImpl {
 public:
  // Toolkit-to-platform messages.
  enum {
    kMsgKeyboardType = 0,
    kMsgBorderStyle = 1,
    kMsgKeyboardStyle = 3,  // ignored by the field
    kMsgReturnKeyType = 4,
    kMsgOpen = 5,
    kMsgClose = 6,
    kMsgSecure = 7,
    kMsgText = 8,  // object: the UTF-8 text
    kMsgFrame = 9,  // p1 = x | y << 16, p2 = width | height << 16
    kMsgMaxLen = 10,
    // p1 = font size in pixels | a wrapping text's line spacing << 16,
    // p2 = the text's margin inside the frame | its top margin << 16 (0: one
    // line centred in the frame's height)
    kMsgFont = 11,
  };
  // Platform-to-toolkit messages.
  enum {
    kKeyboardShowed = 13,  // p1 = left | top << 16, p2 = right | bottom << 16
    kKeyboardHidden = 14,
    kReturnKey = 15,
    kOrientation = 16,
    kBeyondMaxLen = 18,
  };
  // The orientation the game holds the device in.
  static constexpr int kLandscape = 3;

  EditViewImpl(int screenWidth, int screenHeight);

  // A toolkit-to-platform message; the answer is 0.
  int Skin2PlatNofify(void* object, unsigned message, unsigned p1, unsigned p2);
  // The field's text while it is open; null while it is closed.
  const char* GetEditText() const;
  // Its length in characters; 0 while closed.
  int GetEditLength() const;
  // The interface turned: the field closes and the toolkit reopens it.
  void SetKeyBoardOrg(int orientation);

  // Typed input; ignored while the field is closed. Text that would make
  // the field longer than its maximum length is refused as a whole.
  void InsertText(const std::string& utf8);
  void DeleteBackward();
  void PressReturn();
  // Once a frame: a keyboard asked for comes up.
  void Pump();

  bool IsOpen() const { return m_open; }
  const std::string& Text() const { return m_text; }
  bool IsSecure() const { return m_secure; }
  int FrameX() const { return m_x; }
  int FrameY() const { return m_y; }
  int FrameWidth() const { return m_width; }
  int FrameHeight() const { return m_height; }
  int KeyboardType() const { return m_keyboardType; }
  int BorderStyle() const { return m_borderStyle; }
  int ReturnKeyType() const { return m_returnKeyType; }
  int MaxLength() const { return m_iMaxLen; }
  // The size and margin the edit under the field writes its text with; 0
  // until the toolkit says.
  int FontSize() const { return m_fontSize; }
  int Margin() const { return m_margin; }
  // The top margin of a wrapping edit's text; 0 for a line centred in the
  // field's height.
  int TopMargin() const { return m_marginTop; }
  // The text wraps into lines, this far apart, as the edit under the field
  // wraps it.
  bool Wraps() const { return m_marginTop > 0; }
  int LineSpace() const { return m_lineSpace; }
  int Orientation() const { return m_keyBoardorg; }

  // Platform-to-toolkit callback (message, p1, p2); unset, nothing is told.
  std::function<int(unsigned, unsigned, unsigned)> notifySkin;

 private:
  void Notify(unsigned message, unsigned p1 = 0, unsigned p2 = 0);
  void Close();

  int m_screenWidth;
  int m_screenHeight;
  bool m_open = false;
  bool m_keyboardUp = false;
  bool m_showPending = false;
  std::string m_text;
  bool m_secure = false;
  int m_keyboardType = 0;
  int m_borderStyle = 0;
  int m_returnKeyType = 9;
  int m_iMaxLen = 0;  // 0: none
  int m_fontSize = 0;
  int m_margin = 0;
  int m_marginTop = 0;
  int m_lineSpace = 0;
  int m_keyBoardorg = kLandscape;
  int m_x = -1, m_y = -1, m_width = 0, m_height = 0;
};

// Characters of a UTF-8 text (continuation bytes are not counted).
int Utf8Length(const std::string& utf8);

}  // namespace platform
