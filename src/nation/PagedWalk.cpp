/*
 * Decides which pages a walk asks and takes, and matches replies to remembered requests.
 */
#include "nation/PagedWalk.h"

bool CPagedWalk::Next(int now, int max, int& page) {
  if (now <= 1) Begin();
  // With max 3, a reply for page 1 asks page 2 and one for page 2 asks page 3; the reply for page
  // 3 ends the walk.
  if (now >= max || now + 1 <= m_nHighest || m_nAsked >= kMaxPages) return false;
  page = now + 1;
  m_nHighest = page;
  ++m_nAsked;
  return true;
}

bool CPagedWalk::Takes(int now) {
  if (now <= 1) {
    m_nTaken = 1;
    return true;
  }
  // A second reply for page 2 is refused because m_nTaken is already 2.
  if (now > m_nHighest || now <= m_nTaken) return false;
  m_nTaken = now;
  return true;
}

void CAskedPages::Asked(int page) {
  m_pages.push_back(page);
  while (m_pages.size() > kKept) m_pages.pop_front();
}

bool CAskedPages::Take(int now) {
  for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
    // One reply uses up one request, the oldest that matches; a request for page 0 is met by a
    // reply for page 1.
    if (*it == now || (*it < 1 && now <= 1)) {
      m_pages.erase(it);
      return true;
    }
  }
  return false;
}
