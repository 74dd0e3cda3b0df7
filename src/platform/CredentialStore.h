#pragma once
// Keeps account passwords out of the player's files: a secret is stored
// under the account name in the desktop's keyring. Where no keyring runs the
// store is unavailable, keeps nothing and every look-up fails, so callers
// behave as if no password was ever saved.
#include <string>

class ICredentialStore {
 public:
  virtual ~ICredentialStore() = default;
  // A keyring answers; false means Lookup always fails and Store keeps
  // nothing.
  virtual bool Available() = 0;
  // The secret kept for the account; false when there is none.
  virtual bool Lookup(const std::string& account, std::string& secret) = 0;
  // Replaces the account's secret; false when it could not be kept.
  virtual bool Store(const std::string& account, const std::string& secret) = 0;
  virtual void Remove(const std::string& account) = 0;
};

// The process's store: the Secret Service one unless a test installed its
// own.
ICredentialStore* GetCredentialStore();
// Null puts the Secret Service store back. The store must outlive its use.
void SetCredentialStore(ICredentialStore* store);
