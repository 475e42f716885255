#pragma once

namespace engine {
class Object;
}

namespace game {
class ResultScreenPresenter;
}

namespace content {

/// Builds the result screen, inactive, under the game's context, and puts its presenter on the context's object.
game::ResultScreenPresenter& addResultScreen(engine::Object& contextRoot);

} // namespace content
