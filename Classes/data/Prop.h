#pragma once

#include <string>

#include "data/DataProperty.h"
#include "engine/base/Ref.h"

class TiXmlElement;

// A prop (power-up) kind of "props.xml". Entries 0 to 4 match the level's drop chances
// "prop_1" to "prop_5". Durations grow with the level of the plane.
class Prop : public engine::Ref {
public:
    static constexpr const char* XML_FILE_NAME = "props.xml";
    static int s_version;
    static engine::Array* s_pPropsArray;

    static bool initStatic(bool force);
    static bool initFromData(const std::string& data, bool force);
    static bool parseData(TiXmlElement* root);
    static void finalizeStatic();
    static Prop* getPropAt(int index);

    // What each level of a plane adds to every prop's duration.
    static constexpr float kSecondsPerPlaneLevel = 0.5f;

    // Base duration + 0.5 x the equipped plane's level (the base alone without a plane).
    float getDuationTime() const;
    float getDuationTimeByPlaneId(int id) const;
    // 0.5 x (level of plane `id` + 1): the bonus the plane grants.
    static float getGainDuationByPlaneId(int id);
    float getBaseDuationTime() const { return duationTime_; }
    void setBaseDuationTime(float seconds) { duationTime_ = seconds; }

    Prop() = default;
    virtual bool init(TiXmlElement* element);

    DATA_STRING_PROPERTY(name_, Name);
    DATA_STRING_PROPERTY(iconName_, IconName);
    DATA_PROPERTY(int, type_, Type) = 0;

private:
    float duationTime_ = 0.f;
};
