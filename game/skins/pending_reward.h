#pragma once

namespace tumble {

/// What a rewarded ad was shown for. The skin manager keeps one at a time: an earned reward
/// credits exactly this and nothing else, and only once.
struct PendingReward {
    enum class Kind {
        None,         ///< no ad under way: an earned reward credits nothing
        AnimalAd,     ///< one more watched ad towards animal `skinID`
        Offer,        ///< the offered character `skinID`
        UnlockPanel,  ///< the character `skinID` of the unlock panel
        FreeDraw,     ///< a free draw of a locked character
    };
    Kind kind = Kind::None;
    int skinID = -1;

    friend bool operator==(const PendingReward&, const PendingReward&) = default;
};

}  // namespace tumble
