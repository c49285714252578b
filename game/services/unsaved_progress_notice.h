#pragma once

namespace tumble {

/// The line the player sees when progress could not be written to the disk.
inline constexpr const char* kUnsavedProgressText = "Progress can't be saved: the disk is full or read-only";

/// Listener for a watched store: after a failed save, tells the player on screen (the skin
/// manager's notice) that what they just won is not on the disk yet. The store keeps the
/// changes and writes them at the next save that succeeds.
void noticeUnsavedProgress(bool saved);

}  // namespace tumble
