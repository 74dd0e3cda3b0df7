#pragma once
// The platform store's product list: a window titled "Store" with a cancel
// button that lists, one row per product, its title and its price as
// currency of its locale. The products are those of the bundle's list
// "ini/products.txt" that the platform store knows. Nothing in the game
// opens it: the game's own shop is a dialog.
#include <memory>
#include <string>
#include <vector>

#include "platform/StoreService.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/CtrlView.h"

class Store : public platform::ProductsRequestDelegate {
 public:
  Store() = default;
  // Cancels a request still waiting.
  ~Store() override;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Shows the window (its loading text until the products come) and asks
  // the platform store for the products of the list.
  void viewDidLoad();
  // Closes the window.
  void dismiss();

  void productsRequestDidReceiveResponse(int request, const std::vector<platform::StoreProduct>& products) override;

  // The product identifiers of the bundle's list: one a line; blank lines
  // and lines starting with "//" are skipped.
  static std::vector<std::string> ReadProductIdentifiers();

  bool isShown() const { return m_shown; }
  const std::vector<platform::StoreProduct>& products() const { return m_products; }
  CCtrlDlg& view() { return m_view; }
  CCtrlList& tableView() { return m_tableView; }
  CCtrlStatic& loadingView() { return m_loadingView; }
  CCtrlButton& cancelButton() { return m_cancelButton; }

 private:
  void reloadData();
  // Rows cannot be selected: a selection is taken back at once.
  void tableViewWillSelectRow();

  CCtrlDlg m_view;
  CCtrlStatic m_title;
  CCtrlButton m_cancelButton;
  CCtrlList m_tableView;
  CCtrlStatic m_loadingView;
  int m_request = 0;
  bool m_shown = false;
  std::vector<platform::StoreProduct> m_products;
};
