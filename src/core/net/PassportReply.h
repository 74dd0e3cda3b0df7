#pragma once
// Whether a passport reply grants a passport. The request itself, the
// account box and the login scene all read a reply by this one rule, so
// that none of them takes for a login what another shows as a refusal.
#include <json/json.h>

#include <string>

// True when the reply's member key ("passportId" of a reply by account,
// "user_id" of one by platform id) is a text of two or more characters: a
// shorter id, a number or a missing member is a refusal. The id goes to
// out when given.
bool PassportIdGranted(const Json::Value& reply, const char* key, std::string* out = nullptr);
