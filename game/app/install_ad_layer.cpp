#include "game/app/install_ad_layer.h"

#include "engine/ads/ad_network.h"
#include "engine/ads/mobile_ads.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace tumble {

ads::MobileAds& installAdLayer(World& world, std::unique_ptr<ads::AdNetwork> network) {
    ads::MobileAds& layer = world.addService<ads::MobileAds>(std::make_unique<ads::MobileAds>(world, std::move(network)));
    World* w = &world;
    layer.fullScreenAdChanged().connect([w](bool up) {
        // Looked up at each change: a world may have no sound at all (tests, tools).
        Audio* audio = w->service<Audio>();
        if (!audio) return;
        if (up)
            audio->pauseAll("ad");
        else
            audio->resumeAll("ad");
    });
    return layer;
}

}  // namespace tumble
