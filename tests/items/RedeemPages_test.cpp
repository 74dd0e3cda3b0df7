// The redeem pages are laid out by the registry test; the page's close
// button hides it and its check button does nothing.
#include <gtest/gtest.h>

#include "../hud/HudTestSupport.h"
#include "SharedProcess.h"
#include "items/DlgRedeem.h"
#include "items/DlgRedeemInside.h"

namespace redeem_pages_test {

SHARES_A_PROCESS(RedeemPagesTest);

TEST(RedeemPagesTest, CloseHidesThePageAndCheckDoesNothing) {
  hudtest::Screen screen;
  auto* page = hudtest::Make<CDlgredeem>(CDlgredeem::IDD);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(hudtest::Make<CDlgredeeminside>(CDlgredeeminside::IDD), nullptr);
  GetUI()->SetShow(page->GetHandle(), true, true);
  EXPECT_TRUE(page->IsVisible());
  page->m_btnCheck.m_OnClick();
  EXPECT_TRUE(page->IsVisible());
  page->m_btnClose.m_OnClick();
  EXPECT_FALSE(page->isVisible());
}

}  // namespace redeem_pages_test
