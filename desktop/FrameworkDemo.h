#pragma once

namespace desktop {

// `--demo framework`: a main layer with a popup over it and a two-button message box on top,
// all built with the framework's layers and screen-fraction layout, so they can be looked at
// and clicked. Sets up the framework's service object and switches to the demo scene.
void startFrameworkDemo();
// Drops the scenes, then the service object.
void finishFrameworkDemo();

}  // namespace desktop
