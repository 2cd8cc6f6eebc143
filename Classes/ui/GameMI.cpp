/*
 * Supplies the game's own screens to the framework and puts the player's mute switches in front of
 * its audio calls. The switches are read from the profile at each call, and without a profile
 * everything plays.
 */
#include "ui/GameMI.h"

#include "data/Profile.h"
#include "ui/TamoConnectingLayer.h"
#include "ui/TamoLoadingLayer.h"
#include "ui/TamoMessageLayer.h"

MILoadingLayer* GameMI::createLoadingLayer()
{
    return new TamoLoadingLayer();
}

MIConnectingLayer* GameMI::createConnectingLayer()
{
    return new TamoConnectingLayer();
}

MIMessageLayer* GameMI::createMessageLayer()
{
    return new TamoMessageLayer();
}

std::string GameMI::getWritablePath()
{
    return MI::getWritablePath();
}

int GameMI::playSound(const std::string& file, bool loop)
{
    const Profile* profile = Profile::sharedProfile();
    // A muted sound never reaches the base class, so there is no playing sound behind the -1.
    if (profile && profile->getSoundMute()) return -1;
    return MI::playSound(file, loop);
}

void GameMI::playMusic(const std::string& file, bool loop)
{
    const Profile* profile = Profile::sharedProfile();
    if (profile && profile->getMusicMute()) {
        MI::playMusic("", loop);
        return;
    }
    MI::playMusic(file, loop);
}

void GameMI::sendProtocol(MIProtocol* protocol, MIMainLayer* owner)
{
    MI::sendProtocol(protocol, owner);
}
