// The process-wide font resources of the library: the installed-font
// table, the temporary font files and the Type 1 rasteriser.
#pragma once

// Builds the installed-font table; with rebuildOnly 0 also starts the
// rasteriser. 0 when the rasteriser cannot be started.
int LoadFontResources(int rebuildOnly);
// Frees the installed-font table; with freeOnly 0 also removes and deletes
// the temporary font files and closes the rasteriser.
void ReleaseFontResources(int freeOnly);
// Closes and restarts the rasteriser (its fonts are found again by path);
// 1 when it is ready.
int ReinitType1Library();
