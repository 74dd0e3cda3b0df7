#include "core/scenes/LoginReplies.h"

#include "core/GameRecords.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "platform/JsonGet.h"

namespace {

// "玩家不存在" (player does not exist) in the two encodings servers use; a
// server that speaks the player's language says the language file's words.
constexpr int kTextMissingPlayer = 57000130;
// not a language text: the server's own words, looked for in its reply
const char kMissingPlayerUtf8[] = "\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xB8\x8D\xE5\xAD\x98\xE5\x9C\xA8";
// not a language text: the same in GB18030
const char kMissingPlayerGb18030[] = "\xCD\xE6\xBC\xD2\xB2\xBB\xB4\xE6\xD4\xDA";

// Finds a GB18030 text only at character starts: a byte-wise match could
// begin on the second byte of a two-byte character.
bool ContainsGb18030(const std::string& text, const std::string& needle) {
  size_t i = 0;
  while (i + needle.size() <= text.size()) {
    if (text.compare(i, needle.size(), needle) == 0) return true;
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      i += 1;
    } else if (i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x30 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x39) {
      i += 4;  // four-byte sequence
    } else {
      i += 2;
    }
  }
  return false;
}

}  // namespace

void ReadOwnUserRecord(const Json::Value& reply, USER_INFO& user) {
  ReadOwnUserFields(reply, user);
  user.bCanSkipTask = jsonget::Int(reply, "canSkipTask") == 1;
  user.bLoginHaveLotGold = user.bHaveLotGold;
  user.bLoginMark = false;
  user.iAccountType = jsonget::Int(reply, "accountType");
  user.bRefreshType = jsonget::Bool(reply, "refreshType");
  user.iHeroNumMax = jsonget::Int(reply, "heroNumMax");
}

bool IsMissingPlayerError(const std::string& errstr) {
  if (errstr.find(kMissingPlayerUtf8) != std::string::npos || ContainsGb18030(errstr, kMissingPlayerGb18030))
    return true;
  const char* local = getIMultLangController()->get_SysResStringByID(kTextMissingPlayer);
  return local && *local && errstr.find(local) != std::string::npos;
}

bool IsRoleCreationRoad(const Json::Value& reply) {
  return jsonget::Int(reply, "op") == 104 && jsonget::Int(reply, "ret") == 1 && jsonget::Int(reply, "c_op") == 201 &&
         IsMissingPlayerError(jsonget::String(reply, "errstr"));
}

CGameMapLocalCache* getGameMapLocalCache() {
  static CGameMapLocalCache cache;
  return &cache;
}
