#include "engine/tween/tween_manager.h"

namespace tumble {

void TweenManager::advance(float) { (void)world_; }

}  // namespace tumble
