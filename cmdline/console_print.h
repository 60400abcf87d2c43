// The one way the console client writes to its user: every line of output goes through here, so
// that scripts reading standard output see each message as soon as it is made.
#pragma once

// Formats like printf onto standard output and flushes.
void console_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The interactive prompt text: written without the flush, so that the cursor stays after it on a
// terminal that buffers by line only until input is read.
void console_prompt(const char* text);
