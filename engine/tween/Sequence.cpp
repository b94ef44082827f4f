#include "engine/tween/Sequence.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Intervals and insertion times: NaN and negative values are errors that become 0; infinity is
// allowed (an endless wait).
double CheckedSeconds(float seconds, const char* what) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        Log::Error("A sequence ", what, " must not be negative");
        return 0.0;
    }
    return static_cast<double>(seconds);
}

}  // namespace

SequenceCore* Sequence::editable() const {
    TweenCore* c = live();
    if (!c) return nullptr;
    if (c->nested) {
        Log::Error("A sequence cannot change once it is inside another sequence");
        return nullptr;
    }
    if (c->started || c->time > 0.0) {
        Log::Error("A sequence cannot change once it runs");
        return nullptr;
    }
    return static_cast<SequenceCore*>(c);
}

std::shared_ptr<TweenCore> Sequence::adoptable(const Tween& tween) const {
    const auto& c = tween.core();
    if (!c || c->killed) {
        Log::Error("A dead tween cannot join a sequence");
        return nullptr;
    }
    if (c == core_) {
        Log::Error("A sequence cannot contain itself");
        return nullptr;
    }
    if (c->nested) {
        Log::Error("A tween can be in one sequence only");
        return nullptr;
    }
    if (c->started || c->time > 0.0) {
        Log::Error("A tween that already runs cannot join a sequence");
        return nullptr;
    }
    return c;
}

Sequence& Sequence::Append(const Tween& tween) {
    SequenceCore* s = editable();
    if (!s) return *this;
    auto child = adoptable(tween);
    if (!child) return *this;
    double start = s->length;
    double span = child->Span();
    s->AddTween(start, std::move(child));
    s->lastStart = start;
    s->length = start + span;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    SequenceCore* s = editable();
    if (!s) return *this;
    auto child = adoptable(tween);
    if (!child) return *this;
    double start = s->lastStart;
    double span = child->Span();
    s->AddTween(start, std::move(child));
    s->length = std::max(s->length, start + span);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    SequenceCore* s = editable();
    if (!s) return *this;
    auto child = adoptable(tween);
    if (!child) return *this;
    double start = CheckedSeconds(atSeconds, "insertion time");
    double span = child->Span();
    s->AddTween(start, std::move(child));
    s->lastStart = start;
    s->length = std::max(s->length, start + span);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    SequenceCore* s = editable();
    if (!s) return *this;
    auto child = adoptable(tween);
    if (!child) return *this;
    double span = child->Span();
    s->ShiftAll(span);
    s->AddTween(0.0, std::move(child));
    s->lastStart = 0.0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = editable()) s->length += CheckedSeconds(seconds, "interval");
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* s = editable()) s->ShiftAll(CheckedSeconds(seconds, "interval"));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* s = editable()) {
        s->AddCallback(s->length, std::move(callback));
        s->lastStart = s->length;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (SequenceCore* s = editable()) {
        double at = CheckedSeconds(atSeconds, "callback time");
        s->AddCallback(at, std::move(callback));
        s->lastStart = at;
        s->length = std::max(s->length, at);
    }
    return *this;
}

Sequence NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Get().Add(core);
    return Sequence(std::move(core));
}

}  // namespace engine
