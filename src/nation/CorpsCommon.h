#pragma once
// What the corps dialogs share: their dialog ids, requests and texts, the
// corps card and another player's information opened by id, the join
// request and its answer, and the cell of a list that a click touched.
#include <json/json.h>

#include <string>

class CCtrlList;
class CWndObject;

namespace corps {

enum {
  kDlgList = 228,
  kDlgWindow = 229,
  kDlgInfo = 230,
  kDlgMembers = 231,
  kDlgAuditing = 232,
  kDlgPosts = 234,
  kDlgFound = 235,
  kDlgScience = 255,
  kDlgCard = 257,
  kDlgPlayer = 261,
  kDlgNationCorps = 272,
  kDlgMail = 340,
  kDlgEditInput2 = 341,
};

enum {
  kOpResult = 104,
  kOpMembers = 1803,
  kOpMembersReply = 1804,
  kOpFound = 1805,
  kOpFoundReply = 1806,
  kOpJoin = 1807,
  kOpApplications = 1809,
  kOpApplicationsReply = 1810,
  kOpApprove = 1811,
  kOpRefuse = 1813,
  kOpDisband = 1815,
  kOpList = 1825,
  kOpListReply = 1826,
  kOpCorps = 1827,
  kOpCorpsReply = 1828,
  kOpRemove = 1829,
  kOpJoined = 1831,
  kOpJoinedReply = 1832,
  kOpApproveAll = 1833,
  kOpRefuseAll = 1835,
  kOpLeave = 1839,
  kOpInvite = 1843,
};

constexpr int kCodeOpen = 233;
constexpr int kSpriteHeads = 33;
constexpr int kTextJoinCell = 57040021;
constexpr int kTextApplied = 53045001;
constexpr int kTextTooLong = 53025801;
// The most a request body may hold: a frame's body less its field length.
constexpr size_t kMaxRequest = 1022;

const char* Text(int id);
void Alert(int id);
// Alert 53025801 naming the most that may be typed.
void AlertTooLong(int most);
// An op 104 answering op with "ret" 0.
bool Succeeded(const Json::Value& reply, int op);
bool IsResultOf(const Json::Value& reply, int op);
int OwnUserId();
int OwnCorpsId();

// The card of a corps (257) and another player's information (261), shown
// in front on the record of that id.
void OpenCard(int corpsId);
void OpenPlayer(int userId);
void SendJoin(int corpsId);
void SendListPage(int page);
// True with the touched row and column when source is a cell of list.
bool TouchedCell(const CWndObject* source, CCtrlList& list, int& row, int& col);
// A dialog made by id, shown in front; 0 when none can be made.
int ShowInFront(int dialogId);

}  // namespace corps
