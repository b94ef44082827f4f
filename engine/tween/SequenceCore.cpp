#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void SequenceCore::AddTween(double start, std::shared_ptr<TweenCore> tween) {
    tween->nested = true;
    Item item;
    item.start = start;
    item.span = tween->Span();
    item.tween = std::move(tween);
    items_.push_back(std::move(item));
}

void SequenceCore::AddCallback(double start, std::function<void()> callback) {
    Item item;
    item.start = start;
    item.callback = std::move(callback);
    items_.push_back(std::move(item));
}

void SequenceCore::ShiftAll(double seconds) {
    for (auto& item : items_)
        item.start += seconds;
    length += seconds;
    lastStart += seconds;
}

double SequenceCore::CycleDuration() const {
    return length;
}

bool SequenceCore::HasTarget(const void* key) const {
    if (TweenCore::HasTarget(key)) return true;
    for (auto& item : items_)
        if (item.tween && !item.tween->killed && item.tween->HasTarget(key)) return true;
    return false;
}

void SequenceCore::KillNow() {
    if (killed) return;
    killed = true;
    for (auto& item : items_)
        if (item.tween) item.tween->KillNow();
    Fire(onKill);
}

void SequenceCore::Release() {
    for (auto& item : items_)
        if (item.tween) item.tween->Release();
    items_.clear();
    TweenCore::Release();
}

void SequenceCore::Begin() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

bool SequenceCore::ChildDied(Item& item) {
    if (!item.tween->targetDied) return false;
    targetDied = true;
    KillNow();
    return true;
}

void SequenceCore::Position(double p) {
    if (p >= position_) {
        for (auto& item : items_) {
            if (item.start > p) break;
            if (item.callback) {
                if (!item.fired) {
                    item.fired = true;
                    Fire(item.callback);
                    if (killed) return;
                }
                continue;
            }
            if (item.atEnd) continue;
            TweenCore& t = *item.tween;
            if (t.killed) {
                if (ChildDied(item)) return;
                item.atEnd = true;  // killed through its own handle: it just stops
                continue;
            }
            t.SetTime(std::min(p - item.start, item.span));
            if (killed) return;
            if (t.killed && ChildDied(item)) return;
            item.atStart = false;
            item.atEnd = p - item.start >= item.span;
        }
    } else {
        for (size_t i = items_.size(); i-- > 0;) {
            Item& item = items_[i];
            if (item.callback) {
                if (p < item.start) item.fired = false;
                continue;
            }
            if (item.atStart || p > item.start + item.span) continue;
            TweenCore& t = *item.tween;
            if (t.killed) {
                if (ChildDied(item)) return;
                item.atStart = true;
                continue;
            }
            // A zero-length item cannot be rewound; let the next forward pass apply it again.
            if (item.span <= 0.0) t.atEndWritten = false;
            t.SetTime(std::max(p - item.start, 0.0));
            if (killed) return;
            if (t.killed && ChildDied(item)) return;
            item.atEnd = false;
            item.atStart = p <= item.start;
        }
    }
    position_ = p;
}

void SequenceCore::Rearm() {
    for (auto& item : items_)
        if (item.callback) item.fired = false;
}

// Finishes every cycle before `cycle`, so a long frame still runs each loop's callbacks.
void SequenceCore::WalkTo(long long cycle) {
    if (cycle < cycle_) {
        cycle_ = cycle;
        return;
    }
    while (cycle_ < cycle) {
        Position(Forward(cycle_) ? length : 0.0);
        if (killed) return;
        ++cycle_;
        if (loopType == LoopType::Restart) {
            Position(0.0);
            if (killed) return;
            Rearm();
        } else if (Forward(cycle_)) {
            Rearm();
        }
    }
}

void SequenceCore::Write(double seconds, long long cycle) {
    WalkTo(cycle);
    if (killed) return;
    Position(Forward(cycle) ? seconds : length - seconds);
}

void SequenceCore::WriteFinal() {
    if (!(length > 0.0)) {
        Position(0.0);
        return;
    }
    long long last = loops < 1 ? 0 : loops - 1;
    WalkTo(last);
    if (killed) return;
    Position(Forward(last) ? length : 0.0);
}

// Completing a sequence that never ends: finish the running cycle, or, on an endless timeline
// (an infinite interval), everything before the endless part.
void SequenceCore::WriteForcedEnd() {
    if (length < kInfinity) {
        Position(Forward(cycle_) ? length : 0.0);
        return;
    }
    double end = 0.0;
    for (auto& item : items_) {
        double itemEnd = item.start + item.span;
        if (itemEnd < kInfinity)
            end = std::max(end, itemEnd);
        else if (item.start < kInfinity)
            end = std::max(end, item.start);
    }
    Position(end);
}

}  // namespace engine
