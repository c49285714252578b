/*
 * Passes preference calls through to a wrapped store and hands each save's result to a callback
 * before returning it to the caller.
 */
#include "engine/platform/watched_preferences.h"

#include <cassert>

namespace tumble {

WatchedPreferences::WatchedPreferences(std::unique_ptr<Preferences> inner, std::function<void(bool)> onSave)
    : inner_(std::move(inner)), onSave_(std::move(onSave)) {
    // Tests the members, since the parameters of nearly the same name have already been moved
    // from.
    assert(inner_ && onSave_ && "WatchedPreferences needs a store and a listener");
}

int WatchedPreferences::getInt(std::string_view key, int defaultValue) const { return inner_->getInt(key, defaultValue); }

std::string WatchedPreferences::getString(std::string_view key, std::string_view defaultValue) const {
    return inner_->getString(key, defaultValue);
}

bool WatchedPreferences::hasKey(std::string_view key) const { return inner_->hasKey(key); }
void WatchedPreferences::setInt(std::string_view key, int value) { inner_->setInt(key, value); }
void WatchedPreferences::setString(std::string_view key, std::string_view value) { inner_->setString(key, value); }
void WatchedPreferences::deleteKey(std::string_view key) { inner_->deleteKey(key); }

bool WatchedPreferences::save() {
    const bool saved = inner_->save();
    // Runs inside save() on success and failure alike, so a slow listener delays the caller.
    onSave_(saved);
    return saved;
}

}  // namespace tumble
