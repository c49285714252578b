#pragma once
#include <functional>
#include <memory>

#include "engine/platform/preferences.h"

namespace tumble {

/// A store that tells someone how each save went, so that a save the disk refused (full,
/// read-only) can be shown to the player rather than only logged. Reads and changes go
/// straight to the inner store; after every save `onSave` hears whether it was written.
class WatchedPreferences : public Preferences {
public:
    WatchedPreferences(std::unique_ptr<Preferences> inner, std::function<void(bool saved)> onSave);

    int getInt(std::string_view key, int defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    bool save() override;

private:
    std::unique_ptr<Preferences> inner_;
    std::function<void(bool)> onSave_;
};

}  // namespace tumble
