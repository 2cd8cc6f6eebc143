#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/HostServices.h"

namespace desktop {

// Stands in for the Java host: answers the channel id given with --channel (none: the game keeps
// its default), writes the messages the game sends to the log and hands them to a listener (the
// on-screen pointer), and gives the key guide the desktop's keyboard and controller maps.
class DesktopHost : public HostServices {
public:
    using Listener = std::function<void(const std::string& text)>;

    explicit DesktopHost(std::optional<int> channel) : channel_(channel) {}

    void sendMessage(const std::string& text) override;
    std::optional<int> getLoginType() override { return channel_; }
    std::string keyGuideText() override;

    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    std::optional<int> channel_;
    Listener listener_;
};

}  // namespace desktop
