#pragma once
// Event streams for game code: one include for the whole library.
#include "engine/rx/every_update.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/timer.h"
#include "engine/rx/unit.h"
