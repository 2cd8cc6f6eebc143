#pragma once

// What the progress animations drive: something showing a percentage from 0 to 100.
class MIProgressTimerExProtocol {
public:
    virtual ~MIProgressTimerExProtocol() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percentage) = 0;
};
