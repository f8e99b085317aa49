// Built without the window host: nothing of it to test, and no window to run in.
