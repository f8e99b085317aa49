#pragma once
// Job control, as a shell's user expects of a full-screen program: a stop asked
// for from outside (on POSIX SIGTSTP, from kill or a shell), the program
// stopping itself as the shell stops a job, and its being continued (SIGCONT,
// after any stop, also one it could not see). A stop asked for and a continue
// each wake os::wait_for_wake when it watches job control.

namespace kx::os {

// Starts watching (once; later calls do nothing).
void watch_job_control();

// Whether a stop was asked for since the last call.
bool stop_requested();
// Whether the program was continued since the last call.
bool continued();

// Whether the program can be stopped: a shell (or the like) that can continue
// it has it as a job; not so for an orphaned process group, or a system
// without job control.
bool can_stop();
// Stops the program as a shell stops a job, and returns once it is continued.
void stop_now();

}  // namespace kx::os
