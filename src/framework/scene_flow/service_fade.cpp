/*
 * Runs the fades and wipes of the screen cover as coroutines, and tells receivers when darkening
 * begins and when the screen is clear again. A fade first interrupts the running one through
 * idleCover, then prepares the visuals, and startJob records a Job and starts its routine. The
 * routine ends in endFade, which releases the job and calls its callback. `fadeJob` is thus the
 * one mark of a running fade, and it is cleared before a callback runs, so that callbacks may
 * start fades themselves. Plain fades and wipes use different parts of the prefab, and each
 * preparation undoes what the other left.
 */
#include "framework/scene_flow/service_fade.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "framework/services/catched_exception.hpp"
#include "framework/services/coroutine_handler.hpp"
#include "framework/services/qtx_debug.hpp"
#include "framework/services/qtx_settings.hpp"

namespace qtx {

using namespace engine;

namespace {

constexpr float darkAbove = 0.9f;    ///< A fade to more than this darkens the screen.
constexpr float clearBelow = 0.01f;  ///< One to less than this clears it.
constexpr float maxWipeStep = 0.02f; ///< Of the screen in one frame, so that a slow frame does not make it jump.
constexpr std::string_view callbackPlace = "Service Fade Callback";

struct FadeReceivers : System {
    std::vector<IFadeCallbackReceiver*> fade_receivers;
};

// Tests the squared length, so a colour counts as unset when its length is below 0.00001; this
// avoids an exact floating-point comparison.
bool isUnset(Color color) {
    return dot(color.toVector(), color.toVector()) < 1e-10f;
}

} // namespace

IFadeCallbackReceiver::~IFadeCallbackReceiver() {
    ServiceFade::RemoveReceiver(*this);
}

std::vector<IFadeCallbackReceiver*>& ServiceFade::receivers() {
    return engineSystem<FadeReceivers>().fade_receivers;
}

void ServiceFade::AddReceiver(IFadeCallbackReceiver& receiver) {
    if (std::ranges::count(receivers(), &receiver) == 0)
        receivers().push_back(&receiver);
}

// Also called from the receiver's destructor, so it looks the list up and does nothing if there is
// none.
void ServiceFade::RemoveReceiver(const IFadeCallbackReceiver& receiver) {
    if (FadeReceivers* list = findEngineSystem<FadeReceivers>())
        std::erase(list->fade_receivers, &receiver);
}

// Works on a copy but checks the live list before each call: a receiver removed during the round
// is not called, and one added during it waits for the next event.
void ServiceFade::tellReceivers(void (IFadeCallbackReceiver::*tell)()) {
    // A receiver may remove or destroy others.
    for (IFadeCallbackReceiver* receiver : std::vector(receivers()))
        if (std::ranges::count(receivers(), receiver) > 0)
            tryLogged("ServiceFade", [&] { (receiver->*tell)(); });
}

void ServiceFade::onAgentCreate() {
    fade_group = object().require<CanvasGroup>();
    background = object().require<Graphic>();
    default_color = background->color();
    // Child order in the prefab matters, since the first child is taken as the wipe image. Without
    // children, or without a sprite image on the first, `imageFillAmount` stays null.
    for (Transform* child : transform().children())
        children.emplace_back(child->object());
    if (!children.empty())
        imageFillAmount = children.front()->get<SpriteImage>();
    object().setActive(false);
}

void ServiceFade::onDestroy() {
    // Stops the routine without calling its callback, unlike FinishJob.
    if (fadeJob)
        fadeJob->routine.stop();
}

void ServiceFade::setLoadingVisible(bool visible) {
    // Does not create the cover: before the first fade there is nothing to toggle.
    if (!agent)
        return;
    for (const Ref<Object>& child : agent->children)
        if (child)
            child->setActive(visible);
}

// Creates the cover if needed and finishes any running fade, whose callback is therefore called
// before this returns.
ServiceFade* ServiceFade::idleCover() {
    CheckUIAgent(prefab_path, true);
    if (agent)
        agent->FinishJob();
    return agent.get();
}

// Stands in for a whole fade when there is no cover: receivers first, then the callback. A target
// between the two limits, such as 0.5, only calls the callback.
void ServiceFade::skipFade(float target, const Delegate<>& callback) {
    if (target > 0.99f)
        CallEventBeganToGetDark();
    else if (target < 0.1f)
        CallEventBecameFullyVisible();
    callLogged(callbackPlace, callback);
}

void ServiceFade::SetAlpha(float target_alpha) {
    if (ServiceFade* cover = idleCover())
        cover->fade_group->setAlpha(target_alpha);
}

RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, Delegate<> callback, Color background_color) {
    ServiceFade* cover = idleCover();
    if (!cover) {
        skipFade(target_alpha, callback);
        return {};
    }
    cover->prepareFade(target_alpha, background_color);
    return cover->startJob(cover->FadeJob(clamp01(target_alpha), duration), std::move(callback));
}

RoutineHandle ServiceFade::FadeScreenFillAmount(float target, float duration, Delegate<> callback,
                                                bool visible_loading_ui) {
    ServiceFade* cover = idleCover();
    if (!cover) {
        skipFade(target, callback);
        return {};
    }
    cover->prepareWipe(target);
    return cover->startJob(cover->FadeJobFillAmount(clamp01(target), duration, visible_loading_ui),
                           std::move(callback));
}

// Undoes a wipe by enabling the group and background again and hiding the image. The image is left
// full, so that a later wipe from 1 to 0 has something to uncover.
void ServiceFade::prepareFade(float target, Color color) {
    fade_group->setEnabled(true);
    background->setEnabled(true);
    background->setColor(isUnset(color) ? default_color : color);
    if (imageFillAmount) {
        imageFillAmount->setFillAmount(1);
        imageFillAmount->object().setActive(false);
    }
    // A fade to 0 does not activate the cover; it works on one that is already on, and endFade
    // turns it off.
    if (target > darkAbove) {
        CallEventBeganToGetDark();
        object().setActive(true);
    }
}

void ServiceFade::prepareWipe(float target) {
    object().setActive(true);
    fade_group->setEnabled(false);
    background->setEnabled(false);
    if (target > darkAbove) {
        CallEventBeganToGetDark();
        // Covering starts from the opposite end, so a target of 1 begins at a fill of 0.
        // Uncovering starts from the present fill.
        if (imageFillAmount)
            imageFillAmount->setFillAmount(1 - target);
    }
}

RoutineHandle ServiceFade::startJob(Routine routine, Delegate<> callback) {
    // A receiver may have started a fade on hearing of this one.
    FinishJob();
    // The job may end, and its callback start another, before the routine's first wait.
    const auto job = fadeJob = std::make_shared<Job>(std::move(callback));
    // The handle goes into the local `job`, because `fadeJob` may by now be null or belong to a
    // newer fade.
    job->routine = CoroutineHandler::Start(std::move(routine), false);
    return job->routine;
}

// Leaves alpha and fill where the interrupted fade had brought them, so the next one goes on from
// there. Taking the job out before its callback runs lets the loop catch a fade which that
// callback starts.
void ServiceFade::FinishJob() {
    // The callback may start a fade of its own.
    while (const auto job = std::exchange(fadeJob, nullptr)) {
        QTXDebugExtensions::Warning(QTXDebug::SceneLoader,
                                    "ServieFade ► The current dimming operation is interrupted to start a new one.");
        job->routine.stop();
        callLogged(callbackPlace, job->callback);
    }
}

Routine ServiceFade::FadeJob(float target, float duration) {
    // Speed comes from the distance left: from 0 to 1 in 0.5 seconds gives 2 per second, so a
    // frame of 0.1 seconds moves 0.2. With a duration of 0 the loop that uses it is skipped, and
    // the target is set directly below.
    const float multiplier = std::abs(target - fade_group->alpha()) / duration;
    while (duration > 0) {
        fade_group->setAlpha(moveTowards(fade_group->alpha(), target, Time::unscaledDelta() * multiplier));
        if (fade_group->alpha() == target)
            break;
        co_await nextFrame();
    }
    fade_group->setAlpha(target);
    endFade(target);
}

Routine ServiceFade::FadeJobFillAmount(float target, float duration, bool visible_loading_ui) {
    const float halfTime = duration / 2;
    if (imageFillAmount) {
        imageFillAmount->object().setActive(true);
        const float multiplier = std::abs(target - imageFillAmount->fillAmount()) / halfTime;
        while (duration > 0) {
            // With a duration of 1 the multiplier is 2, and a frame of 0.016 seconds would move
            // 0.032; the cap makes it 0.02, so a full wipe takes about 50 frames and outlasts its
            // half second.
            const float step = std::min(Time::unscaledDelta() * multiplier, maxWipeStep);
            imageFillAmount->setFillAmount(moveTowards(imageFillAmount->fillAmount(), target, step));
            if (imageFillAmount->fillAmount() == target)
                break;
            co_await nextFrame();
        }
        imageFillAmount->setFillAmount(target);
    }
    if (duration <= 0)
        fade_group->setAlpha(target);
    else if (visible_loading_ui && target > 0.5f)
        ShowLoadingUI();
    // Holds a covered screen for the second half, 0.5 seconds of a duration of 1. Uncovering has a
    // target of 0 and skips the wait.
    for (float held = 0; target > 0 && held < halfTime; held += Time::unscaledDelta())
        co_await nextFrame();
    endFade(target);
}

void ServiceFade::endFade(float target) {
    // Released before receivers and callback run, so a fade they start does not find this one
    // still running and interrupt it. The local pointer keeps the callback alive until it has been
    // called.
    const auto job = std::exchange(fadeJob, nullptr);
    if (target < clearBelow) {
        // Must come before the event: a receiver may start a new fade that activates the cover,
        // and hiding it afterwards would hide that fade.
        object().setActive(false);
        CallEventBecameFullyVisible();
    }
    callLogged(callbackPlace, job->callback);
}

void SplashMovie::Play() {
    if (const std::string& path = QTXSettings::settings().splash_video_path; !path.empty())
        Log::info("The splash video {} is skipped: videos cannot be played", path);
}

} // namespace qtx
