#pragma once
// Paged lists that walk themselves: a reply whose page is below the last
// asks the next one at once and its rows are appended. A walk asks a page
// only above the highest it has already asked, and at most kMaxPages pages,
// so a server whose "now" does not advance, or whose "max" is huge, cannot
// make the client ask forever. A reply for page 1 (or below) starts a new
// walk. A later page's rows are taken once, and only when the walk asked
// for it: a reply that comes twice, or one to a request of an earlier walk,
// adds no rows.
//
// CAskedPages keeps the pages a dialog asked and not yet got, so that two
// dialogs sending the same list request each take only the replies to their
// own requests.
#include <cstddef>
#include <deque>

class CPagedWalk {
 public:
  static constexpr int kMaxPages = 200;

  // A new walk whose first request (page 1) is being sent.
  void Begin() {
    m_nHighest = 1;
    m_nAsked = 1;
  }
  // Given a reply's "now" and "max": true with the page to ask next.
  bool Next(int now, int max, int& page);
  // Whether the rows of a reply of page "now" go into the list: always for
  // page 1 (or below), which fills the list anew; for a later page only
  // when this walk asked it and has not had it yet.
  bool Takes(int now);

  int Highest() const { return m_nHighest; }
  int Asked() const { return m_nAsked; }

 private:
  int m_nHighest = 0;
  int m_nAsked = 0;
  int m_nTaken = 0;  // the highest page whose rows the walk has taken
};

class CAskedPages {
 public:
  // Not more than this many requests are remembered; older ones are
  // dropped (their replies are then not taken).
  static constexpr size_t kKept = 32;

  void Asked(int page);
  // True, forgetting the request, when the reply of page "now" answers a
  // page asked: the same page, or page 1 for a request below 1 (the server
  // answers the first page for it).
  bool Take(int now);
  void Clear() { m_pages.clear(); }
  bool Empty() const { return m_pages.empty(); }

 private:
  std::deque<int> m_pages;
};
