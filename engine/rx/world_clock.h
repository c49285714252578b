#pragma once
#include <functional>

namespace tumble {
class World;
}

namespace tumble::rx {

/// The world's scaled clock in seconds (World::time().time()), as operators such as
/// throttleFirst take it. The world must outlive the function.
std::function<double()> worldClock(const World& world);

}  // namespace tumble::rx
