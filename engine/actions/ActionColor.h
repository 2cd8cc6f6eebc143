#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

class ColorOpacity;

// Colour and opacity actions work on targets with ColorOpacity; on other nodes they only take
// time (one log line says so).

// Opacity from 0 to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    explicit FadeIn(float duration) : ActionInterval(duration) {}

private:
    ColorOpacity* color_ = nullptr;
};

// Opacity from 255 to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    explicit FadeOut(float duration) : ActionInterval(duration) {}

private:
    ColorOpacity* color_ = nullptr;
};

// From the current opacity to a given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

private:
    ColorOpacity* color_ = nullptr;
    std::uint8_t from_ = 255;
    std::uint8_t to_;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override { return nullptr; }

protected:
    TintTo(float duration, Color3B to) : ActionInterval(duration), to_(to) {}

private:
    ColorOpacity* color_ = nullptr;
    Color3B from_;
    Color3B to_;
};

// Adds signed amounts to the channels (clamped to 0..255 on the way).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    TintBy(float duration, std::int16_t r, std::int16_t g, std::int16_t b)
        : ActionInterval(duration), deltaR_(r), deltaG_(g), deltaB_(b)
    {
    }

private:
    ColorOpacity* color_ = nullptr;
    Color3B from_;
    std::int16_t deltaR_, deltaG_, deltaB_;
};

// Shows and hides the target `blinks` times; the visibility it had comes back at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned int blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;
    Blink* reverse() const override;

protected:
    Blink(float duration, unsigned int blinks) : ActionInterval(duration), blinks_(blinks) {}

private:
    unsigned int blinks_;
    bool originalVisible_ = true;
};

}  // namespace engine
