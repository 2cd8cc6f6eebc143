#pragma once

class TamoMainLayer;

namespace SceneSwitch {

// Hands `next` (a newly constructed main layer, one reference from the caller) to the service
// object's scene switch, with no transition of its own. False when there is nothing to switch
// to or no service object (then `next` is released).
bool to(TamoMainLayer* next);

}  // namespace SceneSwitch
