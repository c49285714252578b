/*
 * Maps ad formats and tracked events to fixed lowercase words, such as Rewarded to "rewarded"; a
 * value outside the enum falls past the switch to the first word, so the result is never null.
 */
#include "engine/ads/ad_network.h"
#include "engine/ads/ad_types.h"

namespace tumble::ads {

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "banner";
}

const char* trackName(AdTrack t) {
    switch (t) {
        case AdTrack::Impression: return "impression";
        case AdTrack::Click: return "click";
        case AdTrack::Reward: return "reward";
    }
    return "impression";
}

}  // namespace tumble::ads
