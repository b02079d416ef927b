// The program's title and version: the one place they are written.
// Plain macros first, so that a Windows resource script can include this file too.
#pragma once

#define TAVRELIN_TITLE "Tavrelin"
#define TAVRELIN_VERSION_MAJOR 1
#define TAVRELIN_VERSION_MINOR 0
#define TAVRELIN_VERSION_REVISION 0

#ifndef RC_INVOKED
#include <QtGlobal>

// What the program reports of itself: its title and its three version numbers.
namespace App {
inline constexpr char Title[] = TAVRELIN_TITLE;
inline constexpr qint16 Major = TAVRELIN_VERSION_MAJOR;
inline constexpr qint16 Minor = TAVRELIN_VERSION_MINOR;
inline constexpr qint16 Revision = TAVRELIN_VERSION_REVISION;
} // namespace App
#endif
