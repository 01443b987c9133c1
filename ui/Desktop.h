#pragma once

namespace ttt {

// Tells the desktop whose windows these are, so that its dock, task switcher and window list show
// the game's name and icon from its desktop entry: Wayland matches the entry by the desktop file
// name, X11 by the window class the entry names; the icon is built into the program.
void identifyToDesktop();

} // namespace ttt
