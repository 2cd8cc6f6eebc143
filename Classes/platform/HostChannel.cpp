/*
 * Reads the channel id afresh from the profile at each call.
 */
#include "platform/HostChannel.h"

#include "data/Profile.h"

int HostChannel::current()
{
    const Profile* profile = Profile::sharedProfile();
    return profile ? profile->getLoginType() : Profile::kDefaultLoginType;
}
