// Built without the window host: nothing of it to test.
