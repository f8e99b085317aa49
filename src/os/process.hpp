#pragma once
// Starting another of the program's executables (the window has one of its
// own) in place of this one: the exit status it ends with is the run's.

#include <filesystem>
#include <string>
#include <vector>

namespace kx::os {

// The folder this executable is in; empty when the system does not say.
std::filesystem::path own_executable_folder();

// Whether `path` is a file this user may run.
bool is_executable(const std::filesystem::path& path);

// Marks this process as a run of the program for as long as it lives, so that
// an installer can wait for it to end before it replaces the files (Windows: a
// named mutex, "kestrix-appgen"); nothing where no installer asks.
void mark_running();

// Runs `path` with `arguments` (the first is its own name) in place of this
// program, with the same standard streams, and ends with its exit status (on
// POSIX this process becomes it; elsewhere it waits for it). Returns only when
// it could not be started, with the system's reason.
std::string run_instead(const std::filesystem::path& path,
                        const std::vector<std::string>& arguments);

}  // namespace kx::os
