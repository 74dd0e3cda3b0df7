#pragma once
// What the nation's office pages share (prime minister, officials, members,
// cities, palace, king's command): the player's rights, the language texts
// and alerts, the confirmation box with the office captions, head icons,
// and the appointment callback that the appointment popup reports to.
#include <json/json.h>

#include <string>

class CCtrlImage;
class IMessageBoxDelegate;

// The receiver of the appointment popup: told the name typed (GB18030).
class IAppointedCallBack {
 public:
  virtual ~IAppointedCallBack() = default;
  virtual void OnAppointed(const char* userName) = 0;
};

namespace offices {

enum {
  kDlgCityInfo = 112,
  kDlgWeave = 168,
  kDlgPlayer = 261,
  kDlgAppoint = 288,
  kDlgPopedom = 290,
};

constexpr int kCodeOpen = 233;
constexpr int kCodeReset = 234;
constexpr int kSpriteHeads = 33;
constexpr unsigned kDefaultColour = 0xD2C2B2;
constexpr int kTextConfirm = 28000111;
constexpr int kTextCancel = 28000112;

int OwnUserId();
int OwnNationId();
int OwnDroit();
bool IsKing();
// The king's actions: appointing, recalling, setting rights.
bool MayAppoint();
// An official's actions: palace tasks and rights.
bool IsOfficial();
const std::string& OwnNickname();

// The UTF-8 text of a language id ("" when there is none).
std::string Text(int id);
// The language text with its placeholders {0}, {1}, ... filled in order.
std::string TextWith(int id, const std::string& first, const std::string& second = std::string());
void Alert(int id);
// The shared box with confirm and cancel under the office captions.
int Ask(const std::string& utf8, IMessageBoxDelegate* delegate);

// Sends op with a body, or with none for an empty body.
void Send(int op, const std::string& body);
// The body {"<key>":<id>}.
std::string IdBody(const char* key, int id);
// A typed name (GB18030) as a quoted JSON string of UTF-8, whole.
std::string QuotedName(const char* gb18030);

// Another window by id: told code 233 with an id and shown in front.
void OpenOnRecord(int dialogId, int id);
// Frame icon of the head sprite into an image, stretched.
void ShowHead(CCtrlImage& image, int icon);

// An op 104 answering op with "ret" 0.
bool Succeeded(const Json::Value& reply, int op);

}  // namespace offices
