#pragma once
// `--autorun SPEED`: the development run in which a marker stands in for the knife and rides the
// track at SPEED units per second (the scene is game::BuildAutorunScene), in a window, headless
// or into a screenshot like any other run.
#include <functional>
#include <string>

#include "app/Options.h"
#include "game/track/AutorunScene.h"

// Takes "--autorun SPEED"; false for any other argument. A bad speed goes to out.errors.
bool ParseAutorunOption(const std::string& arg, const std::function<std::string(const char*)>& value,
                        Options& out);
