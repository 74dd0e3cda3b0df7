#pragma once
// The client's own settings: "ini/client.ini" in the bundle, overridden key
// by key by "client.ini" in the documents folder. Every value the program
// would otherwise carry built in (keys, addresses, protocol texts) is read
// from here; its default lives once, in the bundle's file. Values are never
// logged.
#include <string>

class ClientSettings {
 public:
  // The text of section/key: the documents folder's value when it has the
  // key, else the bundle's, else an empty text.
  std::string GetString(const std::string& section, const std::string& key) const;
  // Decimal or 0x-hex; 0 when missing or not a number.
  long long GetInt(const std::string& section, const std::string& key) const;
  bool Has(const std::string& section, const std::string& key) const;
  // The first key the client reads that neither file holds, as "[section]
  // Key"; empty when all are there.
  std::string MissingKey() const;

  // Reads both files again (the program reads them once at start; tests call
  // this after writing a documents-folder override).
  void Reload();

 private:
  friend ClientSettings& GetClientSettings();
  ClientSettings();
  struct Data;
  Data* m_data;  // owned; lives as long as the process
};

ClientSettings& GetClientSettings();
