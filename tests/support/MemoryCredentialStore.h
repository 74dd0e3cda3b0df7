/*
 * Keeps secrets in a plain map behind the credential store interface, with a switch fixed at
 * construction that makes Lookup and Store fail.
 */
#pragma once
// A credential store kept in memory, installed for the life of the object;
// available unless told otherwise.
#include <map>
#include <string>

#include "platform/CredentialStore.h"

namespace testsupport {

class MemoryCredentialStore : public ICredentialStore {
 public:
  explicit MemoryCredentialStore(bool available = true) : m_available(available) { SetCredentialStore(this); }
  ~MemoryCredentialStore() override { SetCredentialStore(nullptr); }

  bool Available() override { return m_available; }
  bool Lookup(const std::string& account, std::string& secret) override {
    auto it = secrets.find(account);
    // When unavailable, even an account present in the map is not found, and secret keeps its old
    // value.
    if (!m_available || it == secrets.end()) return false;
    secret = it->second;
    return true;
  }
  bool Store(const std::string& account, const std::string& secret) override {
    if (!m_available) return false;
    secrets[account] = secret;
    return true;
  }
  void Remove(const std::string& account) override { secrets.erase(account); }

  // Public, so a test can fill or inspect it whatever Available says.
  std::map<std::string, std::string> secrets;

 private:
  bool m_available;
};

}  // namespace testsupport
