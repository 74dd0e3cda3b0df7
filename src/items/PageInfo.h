#pragma once
// The page state of a paged list reply (bag, shop, market): how many pages
// there are, the page on show, entries per page and in all, and the tab and
// sub-tab the page belongs to. Page numbers count from 1.
#include <json/json.h>

struct page_info {
  int max = 0;       // number of pages
  int now = 1;       // page on show
  int perpage = 0;
  int total = 0;
  int tabID = 0;
  int subTabID = 0;
};

// Reads the reply's "pageInfo" object ("max", "now", "perpage", "total")
// and its top-level "tabID" and "subTabID"; each field is replaced only
// when the reply holds an integer for it. False, and nothing read, when
// "pageInfo" is not an object.
bool ReadPageInfo(const Json::Value& reply, page_info& info);
