// Placeholder until the SQLite store lands.
#include "platform/store/SettingsStore.hpp"

struct SettingsStore::Statements {};
SettingsStore& SettingsStore::Instance() { static SettingsStore s; return s; }
SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;
bool SettingsStore::OpenFile(const std::string& path) { path_ = path; return true; }
