#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// What the program shows until the game's first scene is wired in: the name on a dark field.
engine::Scene* createDefaultScene();

}  // namespace desktop
