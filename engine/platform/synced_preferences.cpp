/*
 * Forwards preference calls to a wrapped store and chains a further copying step onto successful
 * saves, keeping no values of its own.
 */
#include "engine/platform/synced_preferences.h"

#include <cassert>

namespace tumble {

SyncedPreferences::SyncedPreferences(std::unique_ptr<Preferences> inner, std::function<void()> flush)
    : inner_(std::move(inner)), flush_(std::move(flush)) {
    assert(inner_ && flush_ && "SyncedPreferences needs a store and a flush step");
}

int SyncedPreferences::getInt(std::string_view key, int defaultValue) const { return inner_->getInt(key, defaultValue); }

std::string SyncedPreferences::getString(std::string_view key, std::string_view defaultValue) const {
    return inner_->getString(key, defaultValue);
}

bool SyncedPreferences::hasKey(std::string_view key) const { return inner_->hasKey(key); }
void SyncedPreferences::setInt(std::string_view key, int value) { inner_->setInt(key, value); }
void SyncedPreferences::setString(std::string_view key, std::string_view value) { inner_->setString(key, value); }
void SyncedPreferences::deleteKey(std::string_view key) { inner_->deleteKey(key); }

bool SyncedPreferences::save() {
    if (!inner_->save()) return false;
    // Also runs when the inner store had nothing to write but still returned true. The step
    // reports no result, so true here means only that the inner save worked.
    flush_();
    return true;
}

}  // namespace tumble
