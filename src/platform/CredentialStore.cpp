/*
 * Stores, finds and removes account secrets through libsecret's synchronous calls, which block the
 * calling thread until the service answers. Each operation first passes through Available, whose
 * single probe decides for the rest of the process. A replaceable pointer lets another store take
 * over from the built-in one.
 */
#include "platform/CredentialStore.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace {

const SecretSchema* AccountSchema() {
  // The schema name and the "account" attribute together identify an entry, so changing either
  // would leave secrets already saved out of reach. The null name ends the attribute list.
  static const SecretSchema schema = {"org.vela.client.Account",
                                      SECRET_SCHEMA_NONE,
                                      {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// The desktop's Secret Service through libsecret. Without a session bus
// address nothing is tried: libsecret would otherwise try to start a bus.
class CSecretServiceStore : public ICredentialStore {
 public:
  bool Available() override {
    if (m_checked) return m_available;
    // Set before the probe so that a failure is remembered too: a keyring that starts later is not
    // noticed.
    m_checked = true;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return m_available = false;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (error) g_error_free(error);
    m_available = service != nullptr;
    if (service) g_object_unref(service);
    return m_available;
  }

  bool Lookup(const std::string& account, std::string& secret) override {
    if (!Available()) return false;
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(AccountSchema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (error) g_error_free(error);
    // A null result covers both an error and no matching entry; the caller's secret is left
    // unchanged.
    if (!found) return false;
    secret.assign(found);
    // libsecret's own release function wipes the text before freeing it.
    secret_password_free(found);
    return true;
  }

  bool Store(const std::string& account, const std::string& secret) override {
    if (!Available()) return false;
    GError* error = nullptr;
    const std::string label = "Vela account " + account;
    // The label is only for display; look-ups go by the attribute pairs, whose list must end with
    // a null.
    const gboolean ok = secret_password_store_sync(AccountSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                   secret.c_str(), nullptr, &error, "account", account.c_str(),
                                                   nullptr);
    if (error) g_error_free(error);
    return ok != FALSE;
  }

  void Remove(const std::string& account) override {
    if (!Available()) return;
    GError* error = nullptr;
    secret_password_clear_sync(AccountSchema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (error) g_error_free(error);
  }

 private:
  bool m_checked = false;
  bool m_available = false;
};

// Not owned: replacing the store never deletes the previous one.
ICredentialStore* g_store = nullptr;

}  // namespace

ICredentialStore* GetCredentialStore() {
  static CSecretServiceStore secretService;
  return g_store ? g_store : &secretService;
}

void SetCredentialStore(ICredentialStore* store) { g_store = store; }
