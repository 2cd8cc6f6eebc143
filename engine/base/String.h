#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A reference-counted string, for the places where the game passes text as an engine object.
class String : public Ref {
public:
    static String* create(const std::string& text);

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    int intValue() const;
    float floatValue() const;
    bool isEqual(const String* other) const { return other && other->text_ == text_; }

protected:
    explicit String(std::string text) : text_(std::move(text)) {}

private:
    std::string text_;
};

}  // namespace engine
