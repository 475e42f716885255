/*
 * Looks up the car on enabling and on each update, and sets its preview sprite only when that
 * differs from the shown one.
 */
#include "content/screens/results/car_picture.hpp"

#include "engine/ui/graphics/sprite_image.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

namespace content {

void CarPicture::follow() {
    const game::carsData& catalogue = *game::GameContext::Instance->CarsData;
    const game::CarData* car = catalogue.findCarData(carId);
    // An unknown carId leaves the last picture standing.
    if (car && image && image->sprite() != car->PreviewSprite)
        image->setSprite(car->PreviewSprite);
}

} // namespace content
