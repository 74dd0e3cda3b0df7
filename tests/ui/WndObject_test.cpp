/*
 * Checks the window tree on its own: handles and lookup, the order of siblings, anchoring, hit
 * testing, painting and destruction. Most tests place stack objects under a LoggingDlg and compare
 * the resulting child ids, rectangles or log entries. The child list runs from rear to front, and
 * paint and hit results follow from each window's rectangle, its parent's position and the
 * parent's scroll offset. Parents and children are destroyed in either order here, so each side
 * has to drop its link to the other.
 */
#include "ui/WndObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "SharedProcess.h"
#include "UITestSupport.h"
#include "ui/CtrlButton.h"

namespace wndobject_test {

using namespace uitest;

class WndObjectTest : public ::testing::Test {
 protected:
  testsupport::RecordingUIRenderer m_renderer;
};

SHARES_A_PROCESS(WndObjectTest);

TEST_F(WndObjectTest, HandlesCountUpAndLookupsByHandleAndIdFindTheWindow) {
  CWndObject a, b;
  // Handles are given out on construction, so two windows built one after the other differ by
  // exactly 1.
  EXPECT_EQ(b.GetHandle(), a.GetHandle() + 1);
  LoggingDlg dlg;
  Place(dlg, 7, {0, 0, 100, 100}, nullptr);
  Place(a, 3, {0, 0, 10, 10}, &dlg);
  Place(b, 3, {0, 0, 10, 10}, &dlg);
  EXPECT_EQ(dlg.GetDlgItem(3), &a);  // the first child with the id
  EXPECT_EQ(dlg.GetDlgItem(4), nullptr);
  EXPECT_EQ(CWndApp::GetApp()->GetWnd(b.GetHandle()), &b);
  EXPECT_EQ(CWndApp::GetApp()->GetWnd(dlg.GetHandle()), &dlg);
  EXPECT_EQ(CWndApp::GetApp()->GetWnd(999999), nullptr);
}

TEST_F(WndObjectTest, PinnedChildrenStayInFront) {
  LoggingDlg parent;
  Place(parent, 1, {0, 0, 100, 100}, nullptr);
  CWndObject a, b, c;
  a.SetTemplateID(1);
  b.SetTemplateID(2);
  c.SetTemplateID(3);
  // Set before SetParent, so that the insertion already sees the pin. Window 3 joins later and yet
  // lands behind the pinned window 2.
  b.m_bTopMost = true;
  a.SetParent(&parent);
  b.SetParent(&parent);
  c.SetParent(&parent);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{1, 3, 2}));
  parent.AddCld(&a);  // already a child: nothing moves
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{1, 3, 2}));
  parent.BindToFront(&a);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{3, 1, 2}));
  parent.BindToBack(&b);  // pinned: stays
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{3, 1, 2}));
  parent.BindToBack(&a);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{1, 3, 2}));
  parent.BindToTop(&c, false);  // not pinned: nothing
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{1, 3, 2}));
  // Pinning also raises: window 1 passes the already pinned window 2 and becomes frontmost.
  parent.BindToTop(&a, true);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{3, 2, 1}));
  parent.BindToTop(&b, false);  // unpinned: just in front of the unpinned ones
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{3, 2, 1}));
  // The list looks the same before and after unpinning, since the place in front of window 3 and
  // behind pinned window 1 is the one window 2 already had. Only the flag shows that the call
  // worked.
  EXPECT_FALSE(b.IsTopMost());
}

// The panels a scene shows by itself (its menu, bars and chat) and the
// windows the player opens over them: however a panel is raised, it comes
// in front of the other panels only, never of a window, nor of a pinned
// one; a window raised comes in front of every panel; marking a window a
// panel sends it behind the windows, and unmarking brings it among them.
TEST_F(WndObjectTest, PanelsRiseAmongPanelsAndStayBehindEveryWindow) {
  LoggingDlg parent;
  Place(parent, 1, {0, 0, 100, 100}, nullptr);
  CWndObject menu, chat, window, other, pinned;
  menu.SetTemplateID(100);
  chat.SetTemplateID(153);
  window.SetTemplateID(303);
  other.SetTemplateID(304);
  pinned.SetTemplateID(235);
  for (CWndObject* w : {&menu, &chat, &window, &other}) w->SetParent(&parent);
  pinned.m_bTopMost = true;
  pinned.SetParent(&parent);
  // From rear to front the list holds three groups: panels, windows, pinned ones. The two panels
  // were added first, so marking them moves nothing.
  menu.SetPanel(true);
  chat.SetPanel(true);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{100, 153, 303, 304, 235}));
  parent.BindToFront(&menu);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{153, 100, 303, 304, 235}));
  parent.BindToFront(&chat);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{100, 153, 303, 304, 235}));
  // Raising a window takes it to the front of its own group, still behind the pinned 235.
  parent.BindToFront(&window);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{100, 153, 304, 303, 235}));
  parent.BindToTop(&menu, true);  // pinned, a panel comes in front of all
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{153, 304, 303, 235, 100}));
  parent.BindToTop(&menu, false);  // unpinned, back among the panels
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{153, 100, 304, 303, 235}));
  // 304 is the rearmost window, right at the border to the panels, so it changes group without
  // changing place. The same holds for 303 afterwards.
  other.SetPanel(true);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{153, 100, 304, 303, 235}));
  window.SetPanel(true);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{153, 100, 304, 303, 235}));
  // 153 leaves the rear and becomes the only unpinned window, in front of the panels 100, 304 and
  // 303.
  chat.SetPanel(false);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{100, 304, 303, 153, 235}));
  // 303 is a panel by now and already the frontmost of them, so raising it must not carry it past
  // window 153.
  parent.BindToFront(&window);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{100, 304, 303, 153, 235}));
  // A panel added to a parent lies behind its windows.
  CWndObject bar;
  bar.SetTemplateID(103);
  // Marked before it has a parent, so the insertion itself must pick the place: after panel 303,
  // before window 153.
  bar.SetPanel(true);
  bar.SetParent(&parent);
  EXPECT_EQ(ChildIds(parent), (std::vector<int>{100, 304, 303, 103, 153, 235}));
}

TEST_F(WndObjectTest, ZOrderCallsSendTheirReferenceEvents) {
  Log log;
  LoggingDlg dlg(&log);
  Place(dlg, 1, {0, 0, 100, 100}, nullptr);
  CWndObject child;
  Place(child, 5, {0, 0, 10, 10}, &dlg);
  child.BindToFront();
  child.BindToBack();
  child.BindToTop(false);  // changes nothing, still reports
  // The dialog hears about its child: the number after the colon is the child's id 5, not the
  // dialog's 1. Placing the child logged nothing.
  EXPECT_EQ(log, (Log{"ref12:5", "ref13:5", "ref15:5"}));
}

TEST_F(WndObjectTest, ADialogWithoutParentBecomesTopLevelInFrontOfUnpinnedOnes) {
  CAppWnd& root = CWndApp::GetApp()->GetRootWnd();
  LoggingDlg pinned, first, second;
  pinned.m_bTopMost = true;
  // The pinned dialog is placed first, so the two later ones have to be inserted behind it rather
  // than appended.
  Place(pinned, 30, {0, 0, 10, 10}, nullptr);
  Place(first, 10, {0, 0, 10, 10}, nullptr);
  Place(second, 20, {0, 0, 10, 10}, nullptr);
  EXPECT_EQ(ChildIds(root), (std::vector<int>{10, 20, 30}));
  // Top-level does not mean a null parent: the dialog hangs below the root window.
  EXPECT_TRUE(CWndObject::IsRoot(second.GetParent()));
  CWndObject plain;
  plain.SetParent(nullptr);  // not a dialog: stays parentless
  EXPECT_EQ(plain.GetParent(), nullptr);
}

struct LayerCase {
  int layerType;
  K5_RECT expected;
};

class LayerTypeTest : public WndObjectTest, public ::testing::WithParamInterface<LayerCase> {};

SHARES_A_PROCESS(LayerTypeTest);

// A 31 x 21 window inside a 200 x 101 parent; odd differences show the
// truncating half.
TEST_P(LayerTypeTest, AnchorsInsideTheParent) {
  LoggingDlg parent;
  Place(parent, 1, {0, 0, 200, 101}, nullptr);
  CWndObject child;
  Place(child, 2, {5, 6, 36, 27}, &parent, GetParam().layerType);
  const K5_RECT r = child.GetClientRect();
  const K5_RECT e = GetParam().expected;
  // Compared as vectors, so that a failure prints all four edges at once.
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{e.left, e.top, e.right, e.bottom}));
}

// Type 0 keeps the given position, the others anchor to corners, edge centres or the middle. The
// free space is 200 - 31 = 169 across and 101 - 21 = 80 down; centred that gives left 84, half of
// 169 cut down, and top 40.
INSTANTIATE_TEST_SUITE_P(AllTypes, LayerTypeTest,
                         ::testing::Values(LayerCase{0, {5, 6, 36, 27}}, LayerCase{1, {0, 0, 31, 21}},
                                           LayerCase{2, {169, 0, 200, 21}}, LayerCase{3, {169, 80, 200, 101}},
                                           LayerCase{4, {0, 80, 31, 101}}, LayerCase{5, {84, 0, 115, 21}},
                                           LayerCase{6, {169, 40, 200, 61}}, LayerCase{7, {84, 80, 115, 101}},
                                           LayerCase{8, {0, 40, 31, 61}}, LayerCase{9, {84, 40, 115, 61}}));

TEST_F(WndObjectTest, TopLevelWindowsAnchorToTheScreenAndFollowParentResizes) {
  LoggingDlg dlg;
  Place(dlg, 1, {0, 0, 100, 50}, nullptr, 9);
  // Centred on the 1024 x 768 screen: (1024 - 100) / 2 = 462 and (768 - 50) / 2 = 359.
  EXPECT_EQ(dlg.GetClientRect().left, 462);
  EXPECT_EQ(dlg.GetClientRect().top, 359);
  CWndObject corner;
  Place(corner, 2, {0, 0, 10, 10}, &dlg, 3);
  EXPECT_EQ(corner.GetClientRect().left, 90);
  // Resizing the dialog must place the anchored child anew without a call on the child: 300 - 10 =
  // 290 and 200 - 10 = 190.
  dlg.SetClientRect({0, 0, 300, 200});
  EXPECT_EQ(corner.GetClientRect().left, 290);
  EXPECT_EQ(corner.GetClientRect().top, 190);
}

TEST_F(WndObjectTest, ViewRectBoundsVisibleChildren) {
  LoggingDlg dlg;
  Place(dlg, 1, {0, 0, 100, 100}, nullptr);
  K5_RECT v;
  dlg.GetViewRect(v);
  int w, h;
  dlg.GetViewSize(w, h);
  // Without children the rectangle is 0, 0, -1, -1. The size is the plain difference, so it is -1
  // as well, and callers must expect a negative size.
  EXPECT_EQ((std::vector<int>{v.left, v.top, v.right, v.bottom, w, h}), (std::vector<int>{0, 0, -1, -1, -1, -1}));
  CWndObject a, b, hidden;
  Place(a, 2, {10, 20, 50, 300}, &dlg);
  Place(b, 3, {-5, 0, 40, 60}, &dlg);
  Place(hidden, 4, {0, 0, 900, 900}, &dlg);
  hidden.SetVisible(false);
  dlg.GetViewRect(v);
  // The smallest left and top and the largest right and bottom of the two visible children, not
  // clipped to the dialog's 100 x 100. The hidden one would have given 900.
  EXPECT_EQ((std::vector<int>{v.left, v.top, v.right, v.bottom}), (std::vector<int>{-5, 0, 50, 300}));
}

TEST_F(WndObjectTest, HitTestingIncludesEdgesAndHonoursScrollingAndTransparency) {
  LoggingDlg dlg;
  Place(dlg, 1, {100, 100, 300, 300}, nullptr);
  CWndObject child;
  Place(child, 2, {10, 40, 60, 90}, &dlg);
  const K5_RECT screen = {0, 0, 1024, 768};
  CAppWnd& root = CWndApp::GetApp()->GetRootWnd();
  // The child covers 110..160 by 140..190 on the screen, with both end values included, so 161
  // already belongs to the dialog.
  EXPECT_EQ(root.PointInCtrl({160, 190}, screen, screen), &child);  // bottom-right corner
  EXPECT_EQ(root.PointInCtrl({161, 190}, screen, screen), &dlg);
  EXPECT_EQ(root.PointInCtrl({99, 150}, screen, screen), nullptr);
  dlg.SetViewPos({0, 30});  // the content moves up by 30
  // Scrolled by 30, the child covers y 110..160: 115 now hits it and 165 falls below it.
  EXPECT_EQ(root.PointInCtrl({115, 115}, screen, screen), &child);
  EXPECT_EQ(root.PointInCtrl({115, 165}, screen, screen), &dlg);
  child.SetMsgTransparent(true);
  EXPECT_EQ(root.PointInCtrl({115, 115}, screen, screen), &dlg);
  // The child is still transparent at this point, so with the dialog transparent too nothing is
  // left to hit.
  dlg.SetMsgTransparent(true);
  EXPECT_EQ(root.PointInCtrl({115, 115}, screen, screen), nullptr);
}

TEST_F(WndObjectTest, PaintingStopsBeyondTheScreenEdge) {
  m_renderer.AddImage("bg", {{8, 8}});
  LoggingDlg atEdge, beyond;
  atEdge.SetBgAni("bg", 0, 0);
  beyond.SetBgAni("bg", 0, 0);
  // The left edge 1024 equals the screen width and still counts as inside; 1025 is the first
  // position that is skipped.
  Place(atEdge, 1, {1024, 0, 1100, 10}, nullptr);
  Place(beyond, 2, {1025, 20, 1100, 30}, nullptr);
  // The clip is wider than the screen, as a scrolled parent could give.
  atEdge.Paint({0, 0}, {0, 0, 2000, 2000});
  EXPECT_FALSE(m_renderer.Take().empty());  // nothing visible on the screen, but painted
  beyond.Paint({0, 0}, {0, 0, 2000, 2000});
  // Relies on the earlier Take having emptied the recorder; otherwise the first dialog's output
  // would still be there.
  EXPECT_TRUE(m_renderer.Take().empty());
}

TEST_F(WndObjectTest, PaintOrderIsBackgroundForegroundChildrenThenSlider) {
  // Replaces the three paint hooks by log entries. The background entry also records the origin
  // and the clip, to show how both are handed down.
  struct Painter : CWndObject {
    Log* log = nullptr;
    std::string name;
    void DoPaintBackground(const K5_POS& o, const K5_RECT& c, const K5_RECT&, const K5_POS&) override {
      log->push_back(name + " bg at " + std::to_string(o.x) + "," + std::to_string(o.y) + " clip " +
                     std::to_string(c.left) + "," + std::to_string(c.top) + "," + std::to_string(c.right) + "," +
                     std::to_string(c.bottom));
    }
    void DoPaintForeground(const K5_POS&, const K5_RECT&, const K5_RECT&, const K5_POS&) override {
      log->push_back(name + " fg");
    }
    void DoPaintSlider(const K5_POS&, const K5_RECT&, const K5_RECT&, const K5_POS&) override {
      log->push_back(name + " slider");
    }
  };
  Log log;
  LoggingDlg dlg;
  Place(dlg, 1, {100, 100, 200, 200}, nullptr);
  Painter outer, inner;
  outer.log = inner.log = &log;
  outer.name = "outer";
  inner.name = "inner";
  Place(outer, 2, {50, 50, 150, 150}, &dlg);  // sticks out of the dialog
  Place(inner, 3, {10, 40, 20, 60}, &outer);
  outer.SetViewPos({0, 30});
  CWndApp::GetApp()->Paint();
  // The outer window starts at 100 + 50 = 150 and the dialog ends at 200, so 50 of its 100 units
  // stay visible, counted from its own corner. The inner one starts at 150 + 40 - 30 = 160 down,
  // because the outer view is scrolled by 30. Sliders come after the children, so a window's
  // slider lies over its content.
  EXPECT_EQ(log, (Log{"outer bg at 150,150 clip 0,0,50,50", "outer fg", "inner bg at 160,160 clip 0,0,10,20",
                      "inner fg", "inner slider", "outer slider"}));
}

TEST_F(WndObjectTest, BackgroundImagesCanBeSavedAndExchanged) {
  CWndObject w;
  w.SetBgAni("normal", 2, 4);
  w.SetBgAni2("lit");
  w.PushAni();
  w.ExchangeAni();
  EXPECT_STREQ(w.GetBgAni(), "lit");
  EXPECT_EQ(w.m_nBgMode, 1);  // any non-zero mode becomes nine-square
  // Exchanging is its own inverse: the second call brings the first image back.
  w.ExchangeAni();
  EXPECT_STREQ(w.GetBgAni(), "normal");
  w.SetBgAni(nullptr, 0, 0);
  // A null name clears the image, and the getter then returns null rather than an empty string, so
  // callers must check before reading the text.
  EXPECT_EQ(w.GetBgAni(), nullptr);
}

TEST_F(WndObjectTest, DestroyedParentLeavesNoDanglingPointerInItsChildren) {
  // Declared outside the block, so the child outlives its parent.
  CWndObject child;
  {
    LoggingDlg dlg;
    Place(dlg, 1, {0, 0, 10, 10}, nullptr);
    Place(child, 2, {0, 0, 5, 5}, &dlg);
    EXPECT_EQ(child.GetParent(), &dlg);
  }
  EXPECT_EQ(child.GetParent(), nullptr);
  child.BindToFront();  // walks the (now empty) parent chain
  // Must also work for a window that no longer has a parent to be detached from.
  child.DestroyWindow();
}

TEST_F(WndObjectTest, DestroyWindowDetachesButKeepsTheObject) {
  struct Counting : CWndObject {
    int destroyed = 0;
    // Counts the hook calls, to show that DestroyWindow runs it exactly once.
    void DoDestroy() override { ++destroyed; }
  };
  LoggingDlg dlg;
  Place(dlg, 1, {0, 0, 10, 10}, nullptr);
  Counting w;
  Place(w, 2, {0, 0, 5, 5}, &dlg);
  w.DestroyWindow();
  EXPECT_EQ(w.destroyed, 1);
  // DestroyWindow only unlinks, on both sides. The memory stays with the owner, here the stack, so
  // the object can still be read.
  EXPECT_EQ(w.GetParent(), nullptr);
  EXPECT_TRUE(dlg.GetChildren().empty());
}

}  // namespace wndobject_test
