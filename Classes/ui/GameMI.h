#pragma once

#include "mi/MI.h"

// The game's service object: its own loading screen, message box and connecting popup, and audio
// that respects the player's mute switches.
class GameMI : public MI {
public:
    MILoadingLayer* createLoadingLayer() override;
    MIConnectingLayer* createConnectingLayer() override;
    MIMessageLayer* createMessageLayer() override;
    std::string getWritablePath() override;
    // -1 without a sound when sound is muted.
    int playSound(const std::string& file, bool loop) override;
    // With music muted the current music stops and nothing new starts.
    void playMusic(const std::string& file, bool loop) override;
    void sendProtocol(MIProtocol* protocol, MIMainLayer* owner) override;
};
