#include "game/lines/MorphPointArray.h"

#include <algorithm>

#include "game/util/MyLib.h"

namespace game {

namespace {
// A closed polyline is matched in one pass around it: 101 candidates are more than any outline
// the game morphs has, and bound the cost for larger ones.
constexpr int kMaxCandidates = 101;
}  // namespace

std::vector<int> MorphPointArray::Match(const std::vector<Vector3>& from, const std::vector<Vector3>& to) {
    const int n = static_cast<int>(from.size()), m = static_cast<int>(to.size());
    std::vector<int> matched;
    if (n == 0 || m == 0) return matched;
    matched.reserve(n);
    std::vector<char> used(m, 0);
    for (int i = 0; i < n; ++i) {
        int candidate = i == 0 ? 0 : MyLib::LoopIndex(matched.back() + 1, m);
        // For i >= 1 the scan ends before the first candidate that would leave too few targets for
        // the points still to come.
        const int stop = i == 0 ? -1 : MyLib::LoopIndex(matched[0] + i + 1 - n, m);
        int best = -1;
        float bestDistance = Mathf::Infinity;
        for (int examined = 0; examined < kMaxCandidates; ++examined) {
            if (examined > 0 && candidate == stop) break;
            if (!used[candidate]) {
                float d = Vector3::Distance(from[i], to[candidate]);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = candidate;
                }
            }
            candidate = MyLib::LoopIndex(candidate + 1, m);
        }
        // Every candidate already taken (more points than targets and a full circle): reuse the
        // first one after the previous match rather than leaving the point unmatched.
        if (best < 0) best = i == 0 ? 0 : MyLib::LoopIndex(matched.back() + 1, m);
        used[best] = 1;
        matched.push_back(best);
    }
    return matched;
}

void MorphPointArray::MorphTo(const std::shared_ptr<MorphPointList>& currentArray,
                              const std::vector<Vector3>& target, float duration, float delay, Ease ease) {
    if (!currentArray) return;
    MorphPointList& current = *currentArray;
    const int n = static_cast<int>(current.size()), m = static_cast<int>(target.size());
    if (n == 0 || m == 0) return;

    std::vector<Vector3> present(n);
    for (int i = 0; i < n; ++i)
        present[i] = current[i]->value;

    if (n < m) {
        const std::vector<int> L = Match(present, target);
        for (int i = 0; i < n; ++i)
            current[i]->SetValue(target[L[i]], duration, delay, ease);
        // Filling: the targets between two matched ones get new points on the segment between the
        // two present points, inserted after the first of them.
        int c = 0;
        for (int j = 0; j < n; ++j) {
            const int size = static_cast<int>(current.size());
            const Vector3 a = current[MyLib::LoopIndex(j + c, size)]->value;
            const Vector3 b = current[MyLib::LoopIndex(j + c + 1, size)]->value;
            const int next = L[MyLib::LoopIndex(j + 1, n)];
            int between = MyLib::LoopIndex(next - L[j] - 1, m);
            if (next == L[j]) between = m - 1;
            for (int k = 1; k <= between; ++k) {
                const int t = MyLib::LoopIndex(L[j] + k, m);
                auto point = MorphPoint::Create(MyLib::NearestPointOnLine(a, b, target[t], true));
                current.insert(current.begin() + (j + c + 1), point);
                point->SetValue(target[t], duration, delay, ease);
                ++c;
            }
        }
        return;
    }

    const std::vector<int> L = Match(std::vector<Vector3>(target.begin(), target.end()), present);
    // Keep the points that stay and those that collapse before any of them moves in the list.
    MorphPointList snapshot = current;
    for (int i = 0; i < m; ++i)
        snapshot[L[i]]->SetValue(target[i], duration, delay, ease);
    for (int i = 0; i < m; ++i) {
        const int next = L[MyLib::LoopIndex(i + 1, m)];
        int between = MyLib::LoopIndex(next - L[i] - 1, n);
        if (m == 1) between = n - 1;
        const Vector3 a = target[i], b = target[MyLib::LoopIndex(i + 1, m)];
        for (int k = 1; k <= between; ++k) {
            const std::shared_ptr<MorphPoint>& dying = snapshot[MyLib::LoopIndex(L[i] + k, n)];
            dying->SetValue(MyLib::NearestPointOnLine(a, b, dying->value, true), duration, delay, ease, true,
                            currentArray);
        }
    }
}

}  // namespace game
