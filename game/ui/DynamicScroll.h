#pragma once
// A recycling list: shows a long list of data items (T) in rows (T1, a DynamicScrollObject<T>)
// on a DynamicScrollRect, with only about two viewports of rows: a row that scrolls out on one
// side is reused on the other side for the next item. One direction, vertical or horizontal.
//
// Layout: the content is stretched over the viewport and the rows are placed inside it one after
// another with `spacing` between them, top down (vertical: each row stretched across, its top edge
// on its place) or left to right (horizontal: stretched top to bottom, its left edge on its place).
// Positions along the scroll axis are measured here as distances from the list's start, and the
// content's scroll as how far it has moved along the list, so both directions share one code path.
// Scroll handling runs when the view reports a move (after all updates). Content coordinates are
// kept within +-1000 by shifting content and rows together, so a long scroll never loses precision.
//
// Errors: Initiate without a view or a row template fails (returns false and logs which);
// MoveToIndex without a time fails the same way; both directions enabled keeps vertical only.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "game/ui/DynamicScrollObject.h"
#include "game/ui/DynamicScrollRect.h"
#include "game/ui/ScrollDirection.h"
#include "game/util/Pooling.h"

namespace game::dynamicscroll {

template <class T, class T1>
class DynamicScroll {
public:
    static constexpr float CONTENT_OFFSET_FIXER_LIMIT = 1000.0f;

    float spacing = 15.0f;
    pooling::Pooling<T1> objectPool;
    bool centralizeOnStop = false;
    Event<Vector2> OnDragEvent;
    Event<const PointerEventData&> OnBeginDragEvent;
    Event<const PointerEventData&> OnEndDragEvent;

    ~DynamicScroll() { forceMoveTween.Kill(); }

    T1* CentralizedObject() const { return m_Centralized.get(); }
    DynamicScrollRect* ScrollArea() const { return m_ScrollRect.get(); }
    const std::vector<T>& data() const { return infoList; }
    bool isVertical() const { return mIsVertical; }
    ScrollDirection lastLimits() const { return mLastInvalidDirections; }

    bool Initiate(DynamicScrollRect* scrollRect, std::vector<T> list, int startIndex,
                  GameObject* objReference, bool createMoreIfNeeded = true,
                  std::optional<int> forceAmount = std::nullopt) {
        if (!scrollRect) {
            Log::Error("DynamicScroll needs a scroll view (DynamicScrollRect) to run on");
            return false;
        }
        if (!objReference) {
            Log::Error("DynamicScroll needs a row template to make its rows from");
            return false;
        }
        m_ScrollRect = scrollRect;
        infoList = std::move(list);
        m_Subscriptions.Clear();
        m_Subscriptions.Add(scrollRect->onValueChanged.Subscribe([this](Vector2) { OnScroll(); }));
        m_Subscriptions.Add(
            scrollRect->onBeginDrag.Subscribe([this](const PointerEventData& d) { OnBeginDrag(d); }));
        m_Subscriptions.Add(
            scrollRect->onEndDrag.Subscribe([this](const PointerEventData& d) { OnEndDrag(d); }));
        m_Subscriptions.Add(
            scrollRect->onStopMoving.Subscribe([this](const PointerEventData&) { OnStop(); }));
        mMovementType = scrollRect->movementType;
        if (mMovementType == ScrollRect::MovementType::Unrestricted &&
            scrollRect->realMovementType != ScrollRect::MovementType::Unrestricted)
            mMovementType = scrollRect->realMovementType;  // already set up once
        scrollRect->realMovementType = mMovementType;
        scrollRect->movementType = ScrollRect::MovementType::Unrestricted;

        RectTransform* content = scrollRect->content.get();
        if (content) {
            if (auto* group = content->gameObject()->GetComponent<HorizontalOrVerticalLayoutGroup>())
                group->spacing = spacing;
            m_Layout = content->gameObject()->GetComponent<HorizontalOrVerticalLayoutGroup>();
            m_Fitter = content->gameObject()->GetComponent<ContentSizeFitter>();
        }
        mIsVertical = scrollRect->vertical;
        mIsHorizontal = scrollRect->horizontal;
        if (mIsVertical && mIsHorizontal) {
            Log::Error(
                "DynamicScroll doesn't support scrolling in both directions, please choose one direction "
                "(horizontal or vertical)");
            mIsHorizontal = false;
            scrollRect->horizontal = false;
        }
        objectPool.createMoreIfNeeded = createMoreIfNeeded;
        objectPool.Initialize(forceAmount.value_or(0), objReference, content);

        CreateList(startIndex);
        for (T1* row : objectPool.All()) {
            row->SetRefreshListAction([this] { RefreshPosition(); });
            row->OnObjectIsNotCentralized();
        }
        UpdateCentralized();
        if (m_Layout) m_Layout->SetEnabled(false);
        if (m_Fitter) m_Fitter->SetEnabled(false);
        if (content) {
            content->SetAnchorMin({0, 0});
            content->SetAnchorMax({1, 1});
            content->SetOffsetMin({0, 0});
            content->SetOffsetMax({0, 0});
        }
        mLastPos = ContentPosition();
        scrollRect->RememberPosition();
        return true;
    }

    void ChangeList(std::vector<T> list, int startIndex = -1, bool resetContentPosition = false) {
        if (startIndex == -1) {
            T1* first = First();
            startIndex = first ? first->CurrentIndex() : 0;
        }
        forceMoveTween.Kill();
        if (m_ScrollRect) m_ScrollRect->StopMovement();
        SetContentPosition({0, 0});
        for (T1* row : objectPool.GetAllWithState(true))
            objectPool.Release(row);
        if (resetContentPosition) SetContentPosition(mIsVertical ? Vector2(0, spacing) : Vector2(spacing, 0));
        infoList = std::move(list);
        CreateList(startIndex);
        mLastPos = ContentPosition();
    }

    // Lays the rows out again, one after another from the first, after a row changed its size.
    void RefreshPosition() {
        std::vector<T1*> rows = Active();
        if (rows.empty()) return;
        float p = Start(rows.front());
        for (T1* row : rows) {
            Place(row, p);
            p += Size(row) + spacing;
        }
        ToggleScroll(p - Start(rows.front()) > ViewSize());
        UpdateCentralized();
        CheckLimits();
    }

    bool CanMove(ScrollDirection directions) const {
        for (ScrollDirection d :
             {ScrollDirection::LEFT, ScrollDirection::RIGHT, ScrollDirection::UP, ScrollDirection::DOWN})
            if (Has(directions, d) && Has(mLastInvalidDirections, d)) return false;
        return true;
    }

    void ToggleScroll(bool active) {
        if (!m_ScrollRect) return;
        m_ScrollRect->SetEnabled(active);
        if (RectTransform* view = m_ScrollRect->viewRect(); view && view != m_ScrollRect->transform()) {
            view->SetAnchorMin({0, 0});
            view->SetAnchorMax({1, 1});
            view->SetPivot({0.5f, 0.5f});
            view->SetOffsetMin({0, 0});
            view->SetOffsetMax({0, 0});
        }
        if (!active) SetContentPosition({0, 0});
    }

    // Moves so that row i is centred, over totalTime, or timePerElement per row from the
    // centred one. False (logged) with neither time.
    bool MoveToIndex(int i, std::optional<float> totalTime = std::nullopt,
                     std::optional<float> timePerElement = std::nullopt) {
        if (!totalTime && !timePerElement) {
            Log::Error("Either send totalTime or timePerElement to make MoveToIndex work.");
            return false;
        }
        forceMoveTween.Kill();
        if (m_ScrollRect) {
            m_ScrollRect->StopMovement();
            m_ScrollRect->needElasticReturn = false;
        }
        if (infoList.empty()) return true;
        i = std::clamp(i, 0, static_cast<int>(infoList.size()) - 1);
        const int from = m_Centralized ? m_Centralized->CurrentIndex() : 0;
        const float duration = totalTime ? *totalTime : *timePerElement * std::abs(from - i);
        const float target = TargetScroll(i);
        // The move runs in list coordinates (before any shift), so shifts along the way leave it be.
        forceMoveTween = To([this] { return Scroll() + m_Shift; },
                            [this](float s) { SetScroll(s - m_Shift); }, target + m_Shift, duration)
                             .SetEase(Ease::OutQuint);
        return true;
    }

    void ForceMoveToIndex(int i) {
        forceMoveTween.Kill();
        if (infoList.empty()) return;
        i = std::clamp(i, 0, static_cast<int>(infoList.size()) - 1);
        SetScroll(TargetScroll(i));
    }
    float moveDuration() const { return forceMoveTween.Duration(); }

    T1* GetCentralizedObject() const { return m_Centralized.get(); }
    // The row nearest the list's start / end.
    T1* GetLowest() const { return const_cast<DynamicScroll*>(this)->First(); }
    T1* GetHighest() const { return const_cast<DynamicScroll*>(this)->Last(); }
    // Rows in use, in list order.
    std::vector<T1*> Active() const {
        std::vector<T1*> rows = objectPool.GetAllWithState(true);
        std::sort(rows.begin(), rows.end(), [this](T1* a, T1* b) { return Start(a) < Start(b); });
        return rows;
    }

private:
    // ---- Geometry along the scroll axis ----
    float ViewSize() const {
        RectTransform* view = m_ScrollRect ? m_ScrollRect->viewRect() : nullptr;
        if (!view) return 0;
        return mIsVertical ? view->rect().height : view->rect().width;
    }
    Vector2 ContentPosition() const {
        RectTransform* c = m_ScrollRect ? m_ScrollRect->content.get() : nullptr;
        return c ? c->anchoredPosition() : Vector2::zero;
    }
    void SetContentPosition(Vector2 p) {
        if (RectTransform* c = m_ScrollRect ? m_ScrollRect->content.get() : nullptr) {
            c->SetAnchoredPosition(p);
            m_ScrollRect->UpdateBounds();
        }
    }
    // How far the content has moved along the list (vertical: up; horizontal: left).
    float Scroll() const { return mIsVertical ? ContentPosition().y : -ContentPosition().x; }
    void SetScroll(float s) {
        Vector2 p = ContentPosition();
        (mIsVertical ? p.y : p.x) = mIsVertical ? s : -s;
        SetContentPosition(p);
    }
    Vector2 ContentAt(float s) const {
        Vector2 p = ContentPosition();
        (mIsVertical ? p.y : p.x) = mIsVertical ? s : -s;
        return p;
    }
    float Start(T1* row) const {
        const Vector2 a = row->RowRect()->anchoredPosition();
        return mIsVertical ? -a.y : a.x;
    }
    float Size(T1* row) const { return mIsVertical ? row->CurrentHeight() : row->CurrentWidth(); }
    void Place(T1* row, float p) {
        RectTransform* r = row->RowRect();
        if (mIsVertical) {
            r->SetAnchorMin({0, 1});
            r->SetAnchorMax({1, 1});
            r->SetPivot({0.5f, 1});
            r->SetAnchoredPosition({0, -p});
        } else {
            r->SetAnchorMin({0, 0});
            r->SetAnchorMax({0, 1});
            r->SetPivot({0, 0.5f});
            r->SetAnchoredPosition({p, 0});
        }
    }
    T1* First() {
        std::vector<T1*> rows = Active();
        return rows.empty() ? nullptr : rows.front();
    }
    T1* Last() {
        std::vector<T1*> rows = Active();
        return rows.empty() ? nullptr : rows.back();
    }
    // The scroll that centres item i: measured from a row on screen, so it holds after shifts.
    float TargetScroll(int i) {
        T1* ref = First();
        if (!ref) return 0;
        const float size = Size(ref);
        const float p = Start(ref) + (size + spacing) * static_cast<float>(i - ref->CurrentIndex());
        return p - ViewSize() / 2 + size / 2;
    }

    // ---- Building ----
    T1* Fill(int index, float p) {
        T1* row = objectPool.Collect();
        if (!row) return nullptr;
        Place(row, p);
        if (mIsVertical)
            row->RowRect()->SetSizeDelta({0, row->RowRect()->sizeDelta().y});
        else
            row->RowRect()->SetSizeDelta({row->RowRect()->sizeDelta().x, 0});
        row->UpdateScrollObject(infoList[index], index);
        row->SetRefreshListAction([this] { RefreshPosition(); });
        return row;
    }

    void CreateList(int s) {
        if (s < 0) s = 0;
        const int count = static_cast<int>(infoList.size());
        if (count == 0) {
            ToggleScroll(false);
            return;
        }
        if (s >= count) s = count - 1;
        float total = 0;
        const float limit = 2 * ViewSize();
        for (int i = s; i < count; ++i) {
            T1* row = Fill(i, total);
            if (!row) break;
            total += Size(row) + spacing;
            if (total >= limit) break;
        }
        ToggleScroll(total > ViewSize());
    }

    // ---- Scrolling ----
    void OnScroll() {
        const Vector2 now = ContentPosition();
        const Vector2 velocity = now - mLastPos;
        OnDragEvent.Invoke(velocity);
        mLastPos = now;
        mScrollVelocity = velocity;
        const ScrollDirection limits = CheckLimits();
        if (limits != ScrollDirection::NONE) {
            m_ScrollRect->needElasticReturn = true;
            return;
        }
        if (mIsDragging) m_ScrollRect->needElasticReturn = false;
        UpdateCentralized();
        const float moved = mIsVertical ? velocity.y : -velocity.x;
        if (moved > 0) RecycleForward();
        if (moved < 0) RecycleBackward();
        ApplyOffsetIfNeeded();
        UpdateCentralized();
    }

    void RecycleForward() {
        const float view = ViewSize();
        (void)view;
        const int count = static_cast<int>(infoList.size());
        for (int guard = 0; guard < count; ++guard) {
            T1* first = First();
            T1* last = Last();
            if (!first || first == last) return;
            const float end = Start(first) - Scroll() + Size(first);
            const int next = last->CurrentIndex() + 1;
            if (!(end < -0.1f * Size(first)) || next >= count) return;
            const float p = Start(last) + Size(last) + spacing;
            first->RowRect()->SetAsLastSibling();
            first->UpdateScrollObject(infoList[next], next);
            Place(first, p);
        }
    }

    void RecycleBackward() {
        const float view = ViewSize();
        for (int guard = 0; guard < static_cast<int>(infoList.size()); ++guard) {
            T1* first = First();
            T1* last = Last();
            if (!first || first == last) return;
            const float start = Start(last) - Scroll();
            const int previous = first->CurrentIndex() - 1;
            if (!(start > view + 0.1f * Size(last)) || previous < 0) return;
            last->RowRect()->SetAsFirstSibling();
            last->UpdateScrollObject(infoList[previous], previous);
            Place(last, Start(first) - spacing - Size(last));
        }
    }

    ScrollDirection CheckLimits() {
        ScrollDirection result = ScrollDirection::NONE;
        T1* first = First();
        T1* last = Last();
        const float view = ViewSize();
        const float s = Scroll();
        bool clamped = false;
        float at = s;
        if (first && first->CurrentIndex() == 0 && Start(first) - s > spacing) {
            at = Start(first) - spacing;
            result = mIsVertical ? ScrollDirection::DOWN : ScrollDirection::LEFT;
            clamped = true;
        }
        if (last && last->CurrentIndex() == static_cast<int>(infoList.size()) - 1 &&
            Start(last) + Size(last) - s < view - spacing) {
            const ScrollDirection d = mIsVertical ? ScrollDirection::UP : ScrollDirection::RIGHT;
            if (!clamped) {
                at = Start(last) + Size(last) - view + spacing;
                result = d;
            } else {
                result = result | d;  // shorter than the view: the start keeps its place
            }
            clamped = true;
        }
        mLastInvalidDirections = result;
        if (clamped && m_ScrollRect) {
            mClampedPosition = ContentAt(at);
            m_ScrollRect->clampedPosition = mClampedPosition;
            m_ScrollRect->clampedDirections = result;
            if (mMovementType == ScrollRect::MovementType::Clamped) {
                m_ScrollRect->StopMovement();
                SetContentPosition(mClampedPosition);
                mLastPos = mClampedPosition;
            }
        }
        return result;
    }

    void ApplyOffsetIfNeeded() {
        const float s = Scroll();
        if (std::fabs(s) <= CONTENT_OFFSET_FIXER_LIMIT) return;
        // Back towards 0 in whole steps of the limit; the rows move the other way, so the view
        // does not change.
        const float shift = CONTENT_OFFSET_FIXER_LIMIT * std::trunc(s / CONTENT_OFFSET_FIXER_LIMIT);
        const Vector2 delta = mIsVertical ? Vector2(0, -shift) : Vector2(shift, 0);
        m_ScrollRect->ShiftContent(delta);
        for (T1* row : objectPool.GetAllWithState(true))
            Place(row, Start(row) - shift);
        m_Shift += shift;
        mLastPos = ContentPosition();
    }

    void UpdateCentralized() {
        const float view = ViewSize();
        const float s = Scroll();
        T1* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (T1* row : objectPool.GetAllWithState(true)) {
            const float centre = Start(row) - s + Size(row) / 2;
            const float d = centre - view / 2;
            const Vector2 inView = mIsVertical ? Vector2(0, -(Start(row) - s)) : Vector2(Start(row) - s, 0);
            const Vector2 fromCenter = mIsVertical ? Vector2(0, -d) : Vector2(d, 0);
            row->SetPositionInViewport(inView, fromCenter);
            if (std::fabs(d) <= bestDistance) {
                bestDistance = std::fabs(d);
                best = row;
            }
        }
        if (best == m_Centralized.get()) return;
        if (m_Centralized) m_Centralized->OnObjectIsNotCentralized();
        m_Centralized = best;
        if (best) best->OnObjectIsCentralized();
    }

    void OnBeginDrag(const PointerEventData& data) {
        mIsDragging = true;
        forceMoveTween.Kill();
        OnBeginDragEvent.Invoke(data);
    }
    void OnEndDrag(const PointerEventData& data) {
        mIsDragging = false;
        OnEndDragEvent.Invoke(data);
    }
    void OnStop() {
        if (centralizeOnStop && m_Centralized) MoveToIndex(m_Centralized->CurrentIndex(), 0.2f);
    }

    Ref<DynamicScrollRect> m_ScrollRect;
    Ref<HorizontalOrVerticalLayoutGroup> m_Layout;
    Ref<ContentSizeFitter> m_Fitter;
    Ref<T1> m_Centralized;
    Subscriptions m_Subscriptions;
    bool mIsVertical = true, mIsHorizontal = false, mIsDragging = false;
    ScrollDirection mLastInvalidDirections = ScrollDirection::NONE;
    ScrollRect::MovementType mMovementType = ScrollRect::MovementType::Elastic;
    Vector2 mNewAnchoredPosition, mScrollVelocity, mLastPos, mClampedPosition;
    std::vector<T> infoList;
    Tween forceMoveTween;
    float m_Shift = 0;  // how far content and rows were shifted back in all
};

}  // namespace game::dynamicscroll
