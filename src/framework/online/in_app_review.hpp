#pragma once

#include "engine/core/event.hpp"

namespace qtx {

/// Sends the player to the game's page in the store, where a review is written.
class InAppReview {
public:
    /// In the editor it only logs the address.
    static void OpenBrowser();
    static void Launch(engine::Delegate<> callback = {});
};

} // namespace qtx
