#pragma once
// How Rigidbody::AddForce and AddTorque read their vector. Every mode is accumulated and applied
// once, at the start of the next physics step, before the solver.
//   Force           mass-dependent, over the step:   dv = F / m * dt,  dw = I^-1 * T * dt
//   Acceleration    mass-independent, over the step: dv = a * dt,      dw = alpha * dt
//   Impulse         mass-dependent, at once:         dv = J / m,       dw = I^-1 * L
//   VelocityChange  mass-independent, at once:       dv = v,           dw = w
// Torque in the Acceleration and VelocityChange modes ignores the inertia tensor too.
namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
