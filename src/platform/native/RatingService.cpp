/*
 * Gives each report fixed words. The switch has no default, so compilers can warn of an unnamed
 * enumerator; a value cast from outside the enum gives "unknown".
 */
#include "platform/native/RatingService.h"

namespace platform {

const char* ratingReportName(RatingReport report) {
    switch (report) {
    case RatingReport::Rated: return "rated";
    case RatingReport::Declined: return "declined";
    case RatingReport::RemindLater: return "remind later";
    case RatingReport::Error: return "error";
    case RatingReport::StoreOpened: return "store opened";
    case RatingReport::DialogShown: return "dialog shown";
    }
    return "unknown";
}

} // namespace platform
