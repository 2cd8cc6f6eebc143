#pragma once

#include <optional>
#include <string>

#include "platform/HostServices.h"

namespace desktop {

// Stands in for the Java host: answers the channel id given with --channel (none: the game keeps
// its default) and writes the messages the game sends to the log.
class DesktopHost : public HostServices {
public:
    explicit DesktopHost(std::optional<int> channel) : channel_(channel) {}

    void sendMessage(const std::string& text) override;
    std::optional<int> getLoginType() override { return channel_; }

private:
    std::optional<int> channel_;
};

}  // namespace desktop
