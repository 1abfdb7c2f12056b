/*
 * Builds the backend objects in the order the class declares them, which matters because later
 * ones take references to earlier ones: the user record needs the files and the id stream, and the
 * server needs files, user and tables.
 */
#include "internetServices/OnlineServices.h"

#include "platform/runtime/Settings.h"
#include "platform/runtime/TimerQueue.h"

#include <random>

namespace internetServices {

namespace {

uint64_t entropySeed() {
    std::random_device device;
    // One draw fills the upper 32 bits, the other the lower.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

} // namespace

OnlineServices::OnlineServices(PlatformServices services, ServerOptions options)
    : idRandom(entropySeed()),
      files(services.privateFolder, services.settings.localFileKey, services.log),
      user(files, services.timers.clock(), services.settings, idRandom, services.log),
      tables(services.settings.bucketUrl),
      server(ServerServices{services.http, services.timers, services.log, services.settings, services.push}, files,
             user, tables, std::move(options)) {}

} // namespace internetServices
