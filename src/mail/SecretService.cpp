/*
 * Keeps and looks up the mail password in the desktop's Secret Service through libsecret's
 * blocking calls. Each entry is keyed by one string attribute, "installation", under a single
 * schema. Both calls turn any GError into the text they hand back through error.
 */
#include "mail/SecretService.h"

#include <libsecret/secret.h>

#include <memory>

namespace qorvane::mail {
namespace {

SecretSchema MakeSchema() {
  SecretSchema schema{};
  schema.name = "org.qorvane.MailPassword";
  schema.flags = SECRET_SCHEMA_NONE;
  schema.attributes[0] = {"installation", SECRET_SCHEMA_ATTRIBUTE_STRING};
  return schema;
}

// The schema is built on first use and kept for the process, so every call passes libsecret the
// same address.
const SecretSchema& MailSchema() {
  static const SecretSchema schema = MakeSchema();
  return schema;
}

// Frees the error and returns its message. A null error gives an empty string, so error is cleared
// after a call that succeeded.
std::string TakeError(GError* error) {
  std::string text = error != nullptr && error->message != nullptr ? error->message : "";
  if (error != nullptr) {
    g_error_free(error);
  }
  return text;
}

}  // namespace

bool StoreInSecretService(const std::string& installation, const std::string& password,
                          std::string& error) {
  GError* failure = nullptr;
  const gboolean stored = secret_password_store_sync(
      &MailSchema(), SECRET_COLLECTION_DEFAULT, "Qorvane mail password", password.c_str(), nullptr,
      &failure, "installation", installation.c_str(), nullptr);
  error = TakeError(failure);
  return stored != FALSE;
}

std::optional<std::string> LookUpInSecretService(const std::string& installation,
                                                 std::string& error) {
  GError* failure = nullptr;
  // The unique_ptr releases the looked-up password with secret_password_free when the function
  // returns, after it has been copied into the result.
  const std::unique_ptr<gchar, decltype(&secret_password_free)> found(
      secret_password_lookup_sync(&MailSchema(), nullptr, &failure, "installation",
                                  installation.c_str(), nullptr),
      &secret_password_free);
  error = TakeError(failure);
  // Null means either no matching entry or a failure; error is empty in the first case.
  if (!found) {
    return std::nullopt;
  }
  return std::string(found.get());
}

}  // namespace qorvane::mail
