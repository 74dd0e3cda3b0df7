#pragma once
// The base of every window and control of the toolkit: the window tree
// (parent and back-to-front children), handle and template id, rectangle and
// anchoring inside the parent, view origin of the content, visibility,
// background image, touch handlers with their delegates, and the reference
// events every window passes up its parent chain. The drawing helpers the
// controls share are static members defined in K5Face.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/K5Types.h"
#include "ui/FastDelegate.h"
#include "ui/UITypes.h"

class CTextLayout;
class IImageObj;
class IUIImage;
struct tagRECT;

// Reference events, sent to every ancestor's RefWndPro.
enum {
  enREFEVENT_MOUSEENTER = 1,
  enREFEVENT_MOUSELEAVE = 2,
  enREFEVENT_MOUSEMOVE = 3,
  enREFEVENT_MOUSEDOWN = 4,
  enREFEVENT_MOUSEUP = 5,
  enREFEVENT_ACTIVE = 6,
  enREFEVENT_INACTIVE = 7,
  enREFEVENT_KEYBOARDSHOWED = 8,
  enREFEVENT_KEYBOARDHIDDEN = 9,
  enREFEVENT_KEYBOARDCHANGED = 10,
  enREFEVENT_ENTERKEY = 11,
  enREFEVENT_BINDTOFRONT = 12,
  enREFEVENT_BINDTOBACK = 13,
  enREFEVENT_LINKCLICKED = 14,
  enREFEVENT_BINDTOTOP = 15,
  enREFEVENT_MOUSECLICKED = 16,
  enREFEVENT_BEYONDMAXLEN = 17,
};

// Control types (GetType).
enum {
  enWNDTYPE_WINDOW = 0,
  enWNDTYPE_STATIC = 1,
  enWNDTYPE_IMAGE = 2,
  enWNDTYPE_BUTTON = 3,
  enWNDTYPE_SLIDER = 4,
  enWNDTYPE_CHECKBOX = 5,
  enWNDTYPE_PROGRESS = 6,
  enWNDTYPE_LIST = 7,
  enWNDTYPE_DIALOG = 8,
  enWNDTYPE_EDIT = 9,
  enWNDTYPE_COMBOBOX = 10,
  enWNDTYPE_COMBOLIST = 12,
};

// Background draw modes.
enum {
  enBGMODE_FIX = 0,
  enBGMODE_NINESQUARE = 1,
  enBGMODE_NINESPLIT = 2,
  enBGMODE_STRETCH = 3,
  enBGMODE_TILE = 4,
};

// Control statuses; for images, buttons and check boxes also the frame of
// the background image.
enum {
  enSTATUS_NORMAL = 0,
  enSTATUS_PRESSED = 1,
  enSTATUS_DISABLED = 2,
  enSTATUS_HOVER = 3,
};

// Default caption colour and the colour of a disabled caption (0xRRGGBB).
constexpr unsigned kCaptionColor = 0xD2C2B2;
constexpr unsigned kDisabledCaptionColor = 0x828282;

class CWndObject {
 public:
  CWndObject();
  virtual ~CWndObject();
  CWndObject(const CWndObject&) = delete;
  CWndObject& operator=(const CWndObject&) = delete;

  // Painting with the screen position of the parent's content origin and
  // the clip in the parent's content coordinates.
  virtual void Paint(const K5_POS& screenOrigin, const K5_RECT& clip);
  virtual int GetTemplateID() { return m_nTemplateID; }
  virtual void GetViewSize(int& w, int& h);

  // Touch handlers; pt is the touch point the window application received.
  // Drags return 0 when consumed; a down returns 0 when the toolkit keeps
  // the touch.
  virtual int MouseDragHandler(CWndObject* wnd, int dx, int dy, const void* data);
  virtual void MouseEnterHandler(CWndObject* wnd, const K5_POS& pt, const void* data);
  virtual void MouseLeaveHandler(CWndObject* wnd, const K5_POS& pt, const void* data);
  virtual void MouseMoveHandler(CWndObject* wnd, const K5_POS& pt, const void* data);
  virtual int MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data);
  virtual void MouseUpHandler(CWndObject* wnd, const K5_POS& pt, const void* data);
  virtual void MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data);
  virtual void MouseActive(CWndObject* oldWnd, CWndObject* newWnd, const K5_POS& pt, const void* data);

  virtual int GetType() const { return enWNDTYPE_WINDOW; }
  // True while the window slides onto or off the screen; it takes no tap
  // then, nor does anything inside it.
  virtual bool IsSlidingInOrOut() const { return false; }
  virtual void DoCreated() {}
  // May change the rectangle; false vetoes the resize.
  virtual bool DoSizing(K5_RECT& newRect) {
    (void)newRect;
    return true;
  }
  virtual void DoSized(const K5_RECT& rect) { (void)rect; }
  virtual void DoActive(CWndObject* previous) { (void)previous; }
  virtual void DoInActive(CWndObject* next) { (void)next; }
  virtual void DoShow(bool shown) { (void)shown; }
  virtual void DoViewPos(const K5_POS& view) { (void)view; }
  virtual void DoDestroy() {}
  // Paint hooks: screenOrigin is the window's top-left on the screen, clip
  // the visible part in the window's own coordinates, rect the window in its
  // parent's content coordinates and view the window's view origin.
  virtual void DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                 const K5_POS& view);
  virtual void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                 const K5_POS& view);
  virtual void DoPaintSlider(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                             const K5_POS& view);
  virtual void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data);
  virtual bool WndProc(unsigned message, unsigned wParam, long lParam);
  // Content rectangle: the bounding box of the visible children, starting
  // from (0, 0, -1, -1).
  virtual void GetViewRect(K5_RECT& rect);

  void Create(const K5_RECT& rect, int layerType, CWndObject* parent);
  void SetParent(CWndObject* parent);
  CWndObject* GetParent() const { return m_pParent; }
  void AddCld(CWndObject* child);
  void RemoveCld(CWndObject* child);
  const std::vector<CWndObject*>& GetChildren() const { return m_lstChild; }
  // Runs DoDestroy and detaches the window from its parent; the object
  // itself stays.
  void DestroyWindow();

  void SetVisible(bool visible);
  bool IsVisible() const { return m_bVisible; }
  void SetMsgTransparent(bool transparent) { m_bMsgTransparent = transparent; }
  bool IsMsgTransparent() const { return m_bMsgTransparent; }
  void SetClientRect(const K5_RECT& rect);
  const K5_RECT& GetClientRect() const { return m_rcClient; }
  int GetWidth() const { return m_rcClient.right - m_rcClient.left; }
  int GetHeight() const { return m_rcClient.bottom - m_rcClient.top; }
  void SetClientRectWithLayerType(bool apply);
  void SetPosLayerType(int layerType);
  void SetViewPos(const K5_POS& view);
  const K5_POS& GetViewPos() const { return m_ptView; }
  int GetHandle() const { return m_nHandle; }
  void SetTemplateID(int id) { m_nTemplateID = id; }
  bool IsActive() const { return m_bActive; }
  bool IsTopMost() const { return m_bTopMost; }
  // A panel the screen shows by itself (a scene's menu, bars and chat): its
  // own raising puts it in front of the other panels only, so it never hides
  // a window the player opened. Setting it moves the window behind its
  // siblings that are not panels.
  void SetPanel(bool panel);
  bool IsPanel() const { return m_bPanel; }

  CWndObject* GetDlgItem(int id);
  CWndObject* GetDlgWithHandle(int handle);
  // The front-most visible, touchable window under pt; pt and clip are in
  // the parent's content coordinates.
  CWndObject* PointInCtrl(const K5_POS& pt, const K5_RECT& clip, const K5_RECT& ignored);
  void DispatchRef(int event, CWndObject* source, const K5_POS& pt, const void* data);

  static bool IsRoot(const CWndObject* wnd);
  // The window whose own drawing (background, foreground, slider) runs now;
  // null outside painting. A renderer that watches what is drawn tells by it
  // which window drew each picture and text.
  static CWndObject* PaintingNow();
  // Window positions summed up the parent chain (view origins not applied).
  static K5_POS PointToScreen(const CWndObject* wnd, const K5_POS& pt);
  static K5_POS PointToCtrl(const CWndObject* wnd, const K5_POS& pt);
  static K5_RECT RectToScreen(const CWndObject* wnd, const K5_RECT& rect);
  // out is the intersection; true when it is not empty (touching edges
  // count).
  static bool RectIntersect(const K5_RECT& a, const K5_RECT& b, K5_RECT& out);
  // The intersection of a and b moved by offset; true only with a positive
  // width and height.
  static bool GetCutRect(const K5_RECT& a, const K5_RECT& b, const K5_RECT& ignored, const K5_POS& offset,
                         K5_RECT& out);

  // Background image (a section of the UI image file; null clears it).
  void SetBgAni(const char* name, int mode, int border);
  void SetBgAni2(const char* name);
  const char* GetBgAni() const { return m_pBgAni.empty() ? nullptr : m_pBgAni.c_str(); }
  void PushAni();
  void PopAni();
  void ExchangeAni();

  // Z-order among siblings; the child list is back to front, pinned windows
  // stay at its front end and panels behind the other unpinned ones.
  void BindToFront(CWndObject* child);
  void BindToFrontEx();
  void BindToFront();
  void BindToBack(CWndObject* child);
  void BindToBackEx();
  void BindToBack();
  void BindToTop(CWndObject* child, bool pin);
  void BindToTopEx(bool pin);
  void BindToTop(bool pin);

  int GetFontSize() const { return m_nFontSize; }
  // Expires when the window is destroyed: a handler checks it after calling
  // a delegate, which may have destroyed the window (a row's delete button
  // deleting its own row); CWndWatch keeps one.
  std::weak_ptr<char> LifeToken() const { return m_life; }

  // Drawing helpers shared by every control. pos is the window's screen
  // position, clip the visible part in the window's coordinates, rect the
  // window in its parent's content coordinates, org an offset added to the
  // clip and dst a destination in the window's coordinates (the forms
  // without Ex draw over the whole window).
  static void DrawImgFix(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& org);
  static void DrawImgFixEx(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                           const K5_POS& org, const K5_RECT& dst);
  static void DrawImgStretch(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                             const K5_RECT& rect, const K5_POS& org);
  static void DrawImgStretchEx(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                               const K5_RECT& rect, const K5_POS& org, const K5_RECT& dst);
  static void DrawImgPlat(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                          const K5_POS& org);
  static void DrawImgPlatEx(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                            const K5_RECT& rect, const K5_POS& org, const K5_RECT& dst);
  static void DrawImgPlatEx2(IUIImage* image, int frame, const K5_RECT& src, const K5_POS& pos, const K5_POS& org,
                             const K5_RECT& dst, const K5_RECT& clip, const K5_RECT& rect);
  static void DrawImgNineSplitSquare(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                                     const K5_RECT& rect, const K5_POS& org, int border);
  static void DrawImgNineSplitSquareEx(const char* name, int frame, const K5_POS& pos, const K5_RECT& clip,
                                       const K5_RECT& rect, const K5_POS& org, const K5_RECT& dst, int border);
  static void DrawImgNineSquare(const char* name, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                                const K5_POS& org);
  static void DrawImgNineSquareEx(const char* name, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                                  const K5_POS& org, const K5_RECT& dst);
  static void DrawImgWithImageInterface(IImageObj* image, const tagRECT& src, const K5_POS& pos,
                                        const K5_RECT& clip, const K5_RECT& rect, const K5_POS& org, bool stretch);
  static void DrawImgWithImageInterfaceEx(IImageObj* image, const tagRECT& src, const K5_POS& pos,
                                          const K5_RECT& clip, const K5_RECT& rect, const K5_POS& org,
                                          const K5_RECT& dst, bool stretch);
  // vAlign 0 top, 1 middle, 2 bottom; hAlign 0 left, 1 centre, 2 right.
  // Only the part of the text the window's box can show is drawn. A control
  // that draws its text every frame hands in its layout, which keeps what
  // was measured until the text, its font or the box changes; without one
  // the text is measured anew.
  static void DrawText(const char* text, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                       const K5_POS& org, int vAlign, int hAlign, int x, int y, bool useFontSet, unsigned colour,
                       int size, int textWidth, bool underline, bool unused, CTextLayout* layout = nullptr);
  static void DrawMuliText(const char* text, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                           const K5_POS& org, int vAlign, int hAlign, int x, int y, bool useFontSet,
                           unsigned colour, int size, bool indent, CTextLayout* layout = nullptr);
  static void GetImageSize(const char* name, int frame, int& w, int& h);
  static void GetStringWidth(const char* text, int size, int& w, int& h, const char* font = nullptr);
  static void ShowRect(int left, int top, int right, int bottom, unsigned colour);
  static void PlayClickSound();
  static int GetScreenWidth();
  static int GetScreenHeight();

  FastDelegate2<unsigned, UITypes::CPoint> m_OnMouseMove;
  FastDelegate0 m_OnClick;
  FastDelegate2<unsigned, UITypes::CPoint> m_OnMouseDown;
  FastDelegate2<unsigned, UITypes::CPoint> m_OnMouseUp;
  FastDelegate0 m_OnMouseEnter;
  FastDelegate0 m_OnMouseLeave;
  FastDelegate0 m_OnDrag;

  bool m_bVisible = true;
  K5_RECT m_rcClient = {0, 0, -1, -1};  // in the parent's content coordinates
  int m_nLayerType = 0;                  // anchoring rule 0-9
  K5_POS m_ptView = {0, 0};              // content point shown at the top-left
  CWndObject* m_pParent = nullptr;
  // Its click delegate fires too when this window is clicked.
  CWndObject* m_pNotifyWnd = nullptr;
  bool m_bActive = false;
  std::vector<CWndObject*> m_lstChild;  // back to front; not owned
  int m_nHandle;
  std::string m_pBgAni;  // empty: no background image
  int m_nBgMode = enBGMODE_FIX;
  int m_nBgFrame = 0;
  int m_nTemplateID = 0;
  int m_nBgBorder = 0;
  bool m_bMsgTransparent = false;  // hit testing skips the whole subtree
  std::string m_pSavedAni;
  std::string m_pBgAni2;
  bool m_bAniExchanged = false;
  bool m_bTopMost = false;
  bool m_bPanel = false;
  int m_nFontSize;

 protected:
  // The window's rectangle with the parent's view origin taken off.
  K5_RECT RectInParentView() const;

 private:
  std::shared_ptr<char> m_life = std::make_shared<char>(0);

  void Detach();
  void InsertUnpinned(CWndObject* child);
  CWndObject* TopLevelAncestor();
};

// A window held by something that does not own it and may outlive it (a
// tab control's page, the number pad's edit): the window while it lives,
// null once it has been destroyed.
template <typename T>
class CWndWatch {
 public:
  CWndWatch() = default;
  CWndWatch(T* wnd) : m_wnd(wnd), m_life(wnd ? wnd->LifeToken() : std::weak_ptr<char>()) {}
  T* Get() const { return m_life.expired() ? nullptr : m_wnd; }
  // A window was given and has been destroyed since.
  bool Ended() const { return m_wnd && m_life.expired(); }

 private:
  T* m_wnd = nullptr;
  std::weak_ptr<char> m_life;
};

// Debug lines of the toolkit (touch dispatch traces and the like).
void UIDebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
