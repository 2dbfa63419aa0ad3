#pragma once

// Tells the main window how to create each screen that exists so far.
void registerScreens();
