/*
 * Forwards timeline edits from a weak handle to the SequenceCore behind it. Each edit first asks
 * for the live core and, when a tween is being added, for that tween's core as well. If either is
 * missing the edit is skipped and the handle is still returned, so a chain of calls carries on.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/sequence_core.h"

namespace tumble {

// The cast is unchecked, so the handle must have been built around a SequenceCore. Gives nullptr
// once the sequence has ended.
SequenceCore* Sequence::editable() const { return static_cast<SequenceCore*>(live()); }

TweenCore* Sequence::placeable(const Tween& t) {
    TweenCore* c = t.core_.get();
    return c && c->isActive() ? c : nullptr;
}

Sequence& Sequence::append(const Tween& t) {
    if (SequenceCore* s = editable())
        if (TweenCore* c = placeable(t)) s->append(*c);
    return *this;
}

Sequence& Sequence::join(const Tween& t) {
    if (SequenceCore* s = editable())
        if (TweenCore* c = placeable(t)) s->join(*c);
    return *this;
}

Sequence& Sequence::insert(float atTime, const Tween& t) {
    if (SequenceCore* s = editable())
        if (TweenCore* c = placeable(t)) s->insert(atTime, *c);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (SequenceCore* s = editable()) s->appendInterval(seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (SequenceCore* s = editable()) s->prependInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (SequenceCore* s = editable()) s->appendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float atTime, std::function<void()> fn) {
    if (SequenceCore* s = editable()) s->insertCallback(atTime, std::move(fn));
    return *this;
}

float Sequence::duration() const {
    SequenceCore* s = editable();
    return s ? static_cast<float>(s->loopDuration()) : 0.0f;
}

}  // namespace tumble
