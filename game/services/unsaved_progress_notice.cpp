/*
 * Turns a failed save into an on-screen notice, or does nothing without a skin manager.
 */
#include "game/services/unsaved_progress_notice.h"

#include "game/skins/skin_manager.h"

namespace tumble {

void noticeUnsavedProgress(bool saved) {
    if (saved) return;
    if (SkinManager* skins = SkinManager::Instance.get()) skins->showNotice(kUnsavedProgressText);
}

}  // namespace tumble
