#pragma once
// Common base of the configuration records the publisher may change per player cohort. The
// records are plain values: a freshly constructed record carries the built-in defaults, which is
// what the game plays with when the remote source has nothing for it.
namespace game {

struct RemoteConfigClass {};

}  // namespace game
