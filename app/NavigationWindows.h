#pragma once

class Navigation;

// Registers every window that the menus and buttons open, one line per window kind.
void registerProgramWindows(Navigation &navigation);
