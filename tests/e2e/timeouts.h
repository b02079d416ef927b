#pragma once

// Bounds of every wait, in milliseconds. Generous enough for a sanitizer build on a busy
// machine; a healthy run takes a small part of each.
namespace Timeouts {
inline constexpr int Start = 20000;  // from starting the program to its window being shown
inline constexpr int Screen = 5000;  // for the screen to show what an action should bring
inline constexpr int Window = 5000;  // for a dialog to open or close
inline constexpr int Exit = 5000;    // for the program to end
inline constexpr int Settle = 500;   // to be sure that an action which must change nothing has changed nothing
} // namespace Timeouts
