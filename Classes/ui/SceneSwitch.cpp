/*
 * Gives the new layer to the service object, or releases the caller's reference itself when no
 * service object exists.
 */
#include "ui/SceneSwitch.h"

#include "engine/base/Log.h"
#include "mi/MI.h"
#include "ui/TamoMainLayer.h"

bool SceneSwitch::to(TamoMainLayer* next)
{
    if (!next) return false;
    MI* mi = MI::sharedMI();
    if (!mi) {
        engine::logError("scene switch: no service object");
        next->release();
        return false;
    }
    mi->replaceMainLayer(next, nullptr);
    return true;
}
