#pragma once

namespace engine::ease {

// The easing curves shared by the ease actions and the skeletal animation's tweens; t in 0..1.
float bounceOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);

}  // namespace engine::ease
