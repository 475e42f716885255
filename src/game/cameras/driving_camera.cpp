#include "game/cameras/driving_camera.hpp"

#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

namespace game {

void QVL_Camera::GetTarget() {
    if (!playerCar)
        return;
    const CarData& record = GameContext::Instance->CarsData->GetCarData(GameContext::Instance->SessionData.CurCar);
    if (!fixedTPSDistanse)
        TPSDistance = record.distCam;
    TPSHeight = record.heightCam;
}

} // namespace game
