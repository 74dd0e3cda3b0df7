/*
 * Builds the product window and fills it from an asynchronous store request. viewDidLoad creates
 * the controls, reads the identifiers and starts the request; the reply is copied to m_products,
 * turned into table rows, and the loading text hidden. m_request holds the number of the request
 * being waited for, 0 for none, and m_shown tells whether the window exists. Both dismiss and the
 * destructor use these two to decide what is left to cancel or destroy.
 */
#include "core/Store.h"

#include <fstream>

#include "core/LangText.h"
#include "engine/BaseFunc.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kProductList = "ini/products.txt";
constexpr int kBarHeight = 64;
constexpr int kRowHeight = 48;
constexpr int kMargin = 16;
enum { IDC_TITLE = 1, IDC_CANCEL = 2, IDC_TABLE = 3, IDC_LOADING = 4 };
constexpr unsigned kDetailColour = 0xA0A0A0;
constexpr int kTextCancel = 60000203;
constexpr int kTextTitle = 60000204;
constexpr int kTextLoading = 60000205;

}  // namespace

Store::~Store() {
  // The service was given this object as its delegate, so a waiting request must be cancelled
  // before the object goes.
  if (m_request) platform::GetStoreService().CancelProductsRequest(m_request);
  if (m_shown) m_view.DestroyWindow();
}

std::vector<std::string> Store::ReadProductIdentifiers() {
  std::vector<std::string> ids;
  std::ifstream lines(platform::BundleDir() + "/" + kProductList);
  if (!lines) {
    LogMsg("store: no product list %s", kProductList);
    return ids;
  }
  std::string line;
  while (std::getline(lines, line)) {
    const size_t begin = line.find_first_not_of(" \t\r");
    // The blank-line test has to come first, since compare throws when its start position is npos.
    // The carriage return counts as blank, so lists with Windows line ends read the same.
    if (begin == std::string::npos || line.compare(begin, 2, "//") == 0) continue;
    const size_t end = line.find_last_not_of(" \t\r");
    ids.push_back(line.substr(begin, end - begin + 1));
  }
  return ids;
}

void Store::viewDidLoad() {
  if (m_shown) return;
  const int w = CWndObject::GetScreenWidth();
  const int h = CWndObject::GetScreenHeight();
  m_view.SetTemplateID(0);
  m_view.Create({0, 0, w, h}, 0, nullptr);
  m_view.SetBgAni("panel", enBGMODE_NINESQUARE, 0);

  // The navigation bar: cancel on the left, the title in the middle.
  m_cancelButton.SetTemplateID(IDC_CANCEL);
  m_cancelButton.Create({kMargin, 8, kMargin + 140, kBarHeight - 8}, 0, &m_view);
  m_cancelButton.SetBgAni("button", enBGMODE_STRETCH, 0);
  m_cancelButton.SetWindowTextWithUTF8(HudText(kTextCancel));
  m_cancelButton.m_OnClick.bind(this, &Store::dismiss);
  m_title.SetTemplateID(IDC_TITLE);
  m_title.Create({w / 4, 0, w - w / 4, kBarHeight}, 0, &m_view);
  m_title.m_nHerAlign = 1;
  m_title.SetWindowTextWithUTF8(HudText(kTextTitle));

  // One section: title on the left, price on the right (value and detail).
  m_tableView.SetTemplateID(IDC_TABLE);
  m_tableView.Create({kMargin, kBarHeight, w - kMargin, h - kMargin}, 0, &m_view);
  // The title takes two thirds and the price whatever remains, so rounding leaves no gap: a width
  // of 320 gives 288 inside the margins, split 192 and 96.
  const int titleWidth = (w - 2 * kMargin) * 2 / 3;
  const int widths[] = {titleWidth, w - 2 * kMargin - titleWidth};
  m_tableView.SetColCount(2, widths, kRowHeight);
  m_tableView.SetContentAni("cell");
  m_tableView.SetValueHerAlign(0, 0);
  m_tableView.SetValueHerAlign(1, 2);
  m_tableView.SetValColor(1, kDetailColour);
  m_tableView.SetSelColor(1, kDetailColour);
  m_tableView.m_OnSelChange.bind(this, &Store::tableViewWillSelectRow);

  m_loadingView.SetTemplateID(IDC_LOADING);
  m_loadingView.Create({0, kBarHeight, w, h}, 0, &m_view);
  m_loadingView.m_nHerAlign = 1;
  m_loadingView.SetWindowTextWithUTF8(HudText(kTextLoading));
  // reloadData does nothing until this is set, so it comes before the request whose reply fills
  // the table.
  m_shown = true;

  m_request = platform::GetStoreService().StartProductsRequest(ReadProductIdentifiers(), this);
}

void Store::productsRequestDidReceiveResponse(int request, const std::vector<platform::StoreProduct>& products) {
  // A reply to a cancelled or earlier request carries another number and is ignored.
  if (request != m_request) return;
  // Cleared so that a finished request is not cancelled later by dismiss or the destructor.
  m_request = 0;
  m_products = products;
  reloadData();
  m_loadingView.SetVisible(false);
}

void Store::reloadData() {
  if (!m_shown) return;
  m_tableView.ClearAllItems();
  for (const platform::StoreProduct& product : m_products) {
    const int row = m_tableView.InsertRow();
    if (row < 0) return;
    m_tableView.SetColValueWithUTF8(row, 0, product.localizedTitle.c_str(), false);
    m_tableView.SetColValueWithUTF8(row, 1, platform::FormatCurrency(product.price, product.priceLocale).c_str(), false);
  }
}

void Store::tableViewWillSelectRow() {
  if (m_tableView.GetSelRow() >= 0 || m_tableView.GetSelCol() >= 0) m_tableView.SetSelRow(-1);
}

void Store::dismiss() {
  if (!m_shown) return;
  if (m_request) platform::GetStoreService().CancelProductsRequest(m_request);
  // Zeroing the number and the flag lets viewDidLoad open the window again with a new request, and
  // leaves the destructor nothing to repeat. m_products keeps the last list.
  m_request = 0;
  m_shown = false;
  m_view.DestroyWindow();
}
