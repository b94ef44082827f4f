#pragma once
// `knife-game --scene demo`: a small scene that shows what the renderer does before the game
// exists: lit rails and sleepers, a textured log with end-grain caps, fog toward the horizon
// under a gradient sky, a looping burst of wood chips and a spinning blade leaving a trail.
namespace demo {

// Builds the scene in the current runtime's active scene.
// scriptedTap: a tap on the demo button half a second in (for screenshots; a window keeps the
// real pointer).
void BuildDemoScene(bool scriptedTap);

}  // namespace demo
