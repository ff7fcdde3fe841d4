#pragma once
// Sets the X resources of a display's root window (the RESOURCE_MANAGER
// property, where a desktop puts "Xft.dpi"); false when the display cannot
// be opened. The server must run with -noreset to keep them after this
// client disconnects.
bool setXResources(const char *display, const char *resources);
