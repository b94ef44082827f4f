#pragma once
// `--autorun SPEED`: the development run in which a marker stands in for the knife and rides the
// track at SPEED units per second, in a window (or headless with --headless).
#include "app/Options.h"

// Runs the autorun scene until the window closes or --frames frames have run; the exit code.
int RunAutorun(const Options& options);
// Takes "--autorun SPEED"; false for any other argument.
bool ParseAutorunOption(const std::string& arg, const std::function<std::string(const char*)>& value,
                        Options& out);
