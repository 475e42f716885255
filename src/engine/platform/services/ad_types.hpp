/*
 * Defines the vocabulary of the ad services: kinds of ad, sets of kinds, banner placement, the
 * player's status and the record of an ad seen. A single kind is an `AdKind`, a set is an
 * `AdTypeFlags`, and `flagOf` leads from the first to the second. The `enumNames` overloads pair
 * values with their names; their argument only selects the overload, and its value is not used.
 */
#pragma once

#include "engine/text/enum_names.hpp"

#include <array>

namespace engine {

// The first four numbers are also bit positions in `AdTypeFlags`, so changing one here means
// changing the flag there.
enum class AdKind { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3, Native = 4, None = 5 };

constexpr auto enumNames(AdKind) {
    using enum AdKind;
    return std::to_array<EnumName<AdKind>>({{Banner, "Banner"},
                                            {Interstitial, "Interstitial"},
                                            {Rewarded, "Rewarded"},
                                            {AppOpen, "AppOpen"},
                                            {Native, "Native"},
                                            {None, "None"}});
}

/// A set of kinds, a bit each; `Small` is the banner.
enum class AdTypeFlags { None = 0, Small = 1, Interstitial = 2, Rewarded = 4, AppOpen = 8, Everything = 15 };

constexpr AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int>(a) | static_cast<int>(b));
}

// To test for a kind, compare the result with `None`, as a scoped enumeration does not convert to
// bool.
constexpr AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int>(a) & static_cast<int>(b));
}

constexpr AdTypeFlags operator~(AdTypeFlags flags) {
    // The mask drops bits that stand for no kind: `~Small` is -2 as an int, and -2 & 15 leaves 14,
    // the other three flags.
    return static_cast<AdTypeFlags>(~static_cast<int>(flags)) & AdTypeFlags::Everything;
}

/// `None` for a kind that has no bit.
constexpr AdTypeFlags flagOf(AdKind kind) {
    // `Banner` gives 1 << 0 = 1, which is `Small`, and `AppOpen` gives 1 << 3 = 8. `Native` gives
    // 16 and `None` 32, both of which the mask 15 turns into 0.
    return static_cast<AdTypeFlags>(1 << static_cast<int>(kind)) & AdTypeFlags::Everything;
}

constexpr auto enumNames(AdTypeFlags) {
    using enum AdTypeFlags;
    // Mixed sets have no entry of their own: `Small | Rewarded` is 5, which is not in this table.
    return std::to_array<EnumName<AdTypeFlags>>({{None, "None"},
                                                 {Small, "Small"},
                                                 {Interstitial, "Interstitial"},
                                                 {Rewarded, "Rewarded"},
                                                 {AppOpen, "AppOpen"},
                                                 {Everything, "Everything"}});
}

// The numbers run in threes, top, bottom, middle, and within each three centre, left, right. So 5
// is row 5 / 3 = 1 and column 5 % 3 = 2, the bottom right; `Undefined` lies beyond the pattern.
enum class BannerPosition {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    MiddleCenter = 6,
    MiddleLeft = 7,
    MiddleRight = 8,
    Undefined = 9,
};

constexpr auto enumNames(BannerPosition) {
    using enum BannerPosition;
    return std::to_array<EnumName<BannerPosition>>({{TopCenter, "TopCenter"},
                                                    {TopLeft, "TopLeft"},
                                                    {TopRight, "TopRight"},
                                                    {BottomCenter, "BottomCenter"},
                                                    {BottomLeft, "BottomLeft"},
                                                    {BottomRight, "BottomRight"},
                                                    {MiddleCenter, "MiddleCenter"},
                                                    {MiddleLeft, "MiddleLeft"},
                                                    {MiddleRight, "MiddleRight"},
                                                    {Undefined, "Undefined"}});
}

enum class BannerSize { NotChosen = 0, Standard = 1, Wide = 2 };

enum class AdAudience { Undefined, Children, NotChildren };

constexpr auto enumNames(AdAudience) {
    using enum AdAudience;
    return std::to_array<EnumName<AdAudience>>(
        {{Undefined, "Undefined"}, {Children, "Children"}, {NotChildren, "NotChildren"}});
}

// `Undefined` is not the same as `Denied`, so a test for one does not cover the other.
enum class AdConsent { Undefined, Accepted, Denied };

constexpr auto enumNames(AdConsent) {
    using enum AdConsent;
    return std::to_array<EnumName<AdConsent>>({{Undefined, "Undefined"}, {Accepted, "Accepted"}, {Denied, "Denied"}});
}

/// An ad that was seen.
struct AdImpression {
    // Set explicitly, because a zero would mean `Banner`.
    AdKind kind = AdKind::None;
    std::string network;    ///< Who served it.
    std::string creativeId; ///< May be empty.
    double revenue = 0;     ///< US dollars.
};

} // namespace engine
