#pragma once
// The calls from the program into its page: JavaScript functions of page_bridge.js,
// which hand over to the page's own script (web/kestrix-page.js, Module.page).
// The two waits suspend the program (ASYNCIFY) and give the browser its thread
// back until they return.

#include <cstddef>
#include <cstdint>

extern "C" {

// Draws a width x height RGBA image on the canvas.
void kx_page_show(const std::uint8_t* rgba, int width, int height);
// Returns after `ms` milliseconds (none: ms < 0), or sooner when a key or a
// button press has come.
void kx_page_wait_for_event(double ms);
// Returns at the next frame the display shows, or after `ms` milliseconds at most.
void kx_page_wait_for_frame(double ms);
// Suspends the program for good: the run has ended.
void kx_page_stop();
// The time between two frames of the display, in milliseconds, as measured.
double kx_page_refresh_period();
// Console output in UTF-8 (the closing instructions, a failure report).
void kx_page_console_write(const char* utf8);
// Offers the bytes as a file to download under the name.
void kx_page_download(const char* name, const char* bytes, std::size_t size);
// What the screen says, for the page's text mirror (UTF-8): the page's name, the
// field's label and its answer, all empty where the screen shows no field; and 1
// where the field is full (its editor takes no more characters), else 0.
void kx_page_describe(const char* page, const char* label, const char* answer, int full);
// Whether the page's address asks to start at page 1 (?skip-intro): 1 or 0.
int kx_page_skip_intro();
// The program has ended with this exit status.
void kx_page_program_ended(int status);
}
