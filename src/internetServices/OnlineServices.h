#pragma once

// Everything the game keeps and says to its backend, in one object for the game root to own:
// the file utilities over the private storage folder, the player record, the configurators and
// the Server. Build it once the platform services exist, hand the Server the features' start-up
// steps, and call start() when the GUI assets have loaded:
//
//   internetServices::OnlineServices online({app.storage().privateFolder(), app.http(), app.timers(),
//                                            app.log(), app.settings(), push}, options);
//   online.server.setSteps({&locationStep, &startUpScreens, &onlineFeatures});
//   online.start();
//
// Player ids are drawn from a random stream of this object's own, seeded from the system's
// entropy: a stream seeded like the board's (fixed in scripted runs) would make every device
// draw the same ids.

#include "records/Utilities.h"
#include "records/GameConfigurators.h"
#include "internetServices/Server.h"
#include "internetServices/UserData.h"
#include "platform/runtime/Random.h"

namespace platform {
class FileRoot;
}

namespace internetServices {

struct PlatformServices {
    const platform::FileRoot& privateFolder;
    platform::Http& http;
    platform::TimerQueue& timers;
    platform::Log& log;
    const platform::Settings& settings;
    platform::PushService& push;
};

class OnlineServices {
public:
    OnlineServices(PlatformServices services, ServerOptions options);
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    void start() { server.start(); }

    platform::Random idRandom;
    records::Utilities files;
    UserData user;
    records::GameConfigurators tables;
    Server server;
};

} // namespace internetServices
