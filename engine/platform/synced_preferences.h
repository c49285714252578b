#pragma once
#include <functional>
#include <memory>

#include "engine/platform/preferences.h"

namespace tumble {

/// A store whose saves only count once they are copied on somewhere else: in the browser the
/// store's file lives in memory and `flush` carries it to IndexedDB. Reads and changes go
/// straight to the inner store; every save the inner store completes is followed by one
/// `flush`, and a save it fails is not (its changes stay pending there, as usual).
class SyncedPreferences : public Preferences {
public:
    SyncedPreferences(std::unique_ptr<Preferences> inner, std::function<void()> flush);

    int getInt(std::string_view key, int defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    bool save() override;

private:
    std::unique_ptr<Preferences> inner_;
    std::function<void()> flush_;
};

}  // namespace tumble
